// The application object, whose title comes from the program file's name and
// which shows an error that escapes an event handler in the standard error box
// and goes on.
#pragma once

#include <QApplication>

class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // Chooses the windowing system before the application object exists and
    // returns, in one line, why the program cannot start, or nothing. On
    // Windows and in the browser there is nothing to choose: the one
    // windowing system is built in, and a QT_QPA_PLATFORM naming another is
    // the reason. On Linux, unless the user chose one
    // (QT_QPA_PLATFORM): top-level windows can only be placed on the screen
    // under X11, so in a Wayland session the program runs through XWayland
    // where there is one, and as a native Wayland client where there is not;
    // no display, or the Wayland plug-in missing, is the reason it cannot.
    static QString choosePlatform();
#ifdef Q_OS_UNIX
    // Why `platform` (QT_QPA_PLATFORM's syntax) cannot load from the Qt
    // plug-in folders `pluginDirs`, or nothing.
    static QString platformProblem(const QString &platform, const QStringList &pluginDirs);
#endif

    // The program file's name up to its first full stop, its first letter
    // unchanged and the rest in lower case.
    static QString titleFromFileName(const QString &fileName);
    // The error text with a full stop appended unless its last character has
    // a code of 46 ('.') or less.
    static QString errorText(const QString &message);

    // The windows' own font, every attribute explicit. Each top-level window
    // sets it on itself: a font set only on the application gives way to a
    // platform theme's fonts (qt6ct's general font, KDE's and GNOME's
    // per-class fonts), and the layout in pixels would no longer fit.
    static QFont windowFont();

    QString title() const { return m_title; }
    void showError(const QString &message);
    // Shows the exception being handled in the error box; for catch blocks.
    static void showCurrentError();

private:
    QWidget *errorBoxOwner() const;
    // Makes the windows' font available where the system may lack it.
    static void addOwnFonts();

    QString m_title;
    bool m_errorShown = false;
};

// Wraps an event handler for connect(): an error that escapes it is shown in
// the standard error box and the program goes on. The error is caught here,
// before it could unwind through Qt's own frames.
template <typename Function>
auto reportErrors(Function handler)
{
    return [handler] {
        try {
            handler();
        } catch (...) {
            Application::showCurrentError();
        }
    };
}
