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

    // Top-level windows can only be placed on the screen under X11, so in a
    // Wayland session the program runs through XWayland where there is one,
    // unless the user chose a platform (QT_QPA_PLATFORM). Call before the
    // application object exists.
    static void preferX11();

    // The program file's name up to its first full stop, its first letter
    // unchanged and the rest in lower case.
    static QString titleFromFileName(const QString &fileName);
    // The error text with a full stop appended unless its last character has
    // a code of 46 ('.') or less.
    static QString errorText(const QString &message);

    QString title() const { return m_title; }
    void showError(const QString &message);
    // Shows the exception being handled in the error box; for catch blocks.
    static void showCurrentError();

private:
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
