#include "Application.h"

#include <QFileInfo>
#include <QFont>
#include <QMainWindow>
#include <QMessageBox>

#include <exception>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_title(titleFromFileName(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()))
{
    setApplicationName(m_title);
    setDesktopFileName(QStringLiteral("org.tmdemo.TMDemo")); // the Wayland app id and the taskbar's link to the icon
    addOwnFonts();
    setFont(windowFont());
}

QFont Application::windowFont()
{
    // The windows are laid out in pixels for MS Sans Serif 8 pt (11 pixels at
    // 96 dpi); Liberation Sans has close metrics, Cyrillic included, and
    // scales with the desktop's scale factor.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Russian and Latin text needs no shaping, and MS Sans Serif had neither
    // kerning nor ligatures: plain glyph lookup looks the same and is faster.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString Application::titleFromFileName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString stem = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    return stem.left(1) + stem.mid(1).toLower();
}

QString Application::errorText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > '.')
        return message + QLatin1Char('.');
    return message;
}

void Application::showError(const QString &message)
{
    // Shown from the event loop rather than from inside the failed handler,
    // and without waiting in a loop of its own for the box to close: a timer
    // whose handler failed must go on ticking while the box is open (Qt does
    // not fire a timer again before its last tick has returned), and in the
    // browser there is no loop to wait in. One box at a time: a handler that
    // fails on every tick of a running timer would otherwise open a new box
    // over the last one each time.
    if (m_errorShown)
        return;
    m_errorShown = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            auto *box = new QMessageBox(QMessageBox::Critical, m_title, errorText(message), QMessageBox::Ok,
                                        errorBoxOwner());
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::ApplicationModal);
            // Closed, or gone with its window (the frame closed under it).
            connect(box, &QDialog::finished, this, [this] { m_errorShown = false; });
            connect(box, &QObject::destroyed, this, [this] { m_errorShown = false; });
            box->show();
        },
        Qt::QueuedConnection);
}

QWidget *Application::errorBoxOwner() const
{
    // The box belongs to a window of the program, so that it opens over it,
    // stays in front of it and has no task-bar entry of its own: the window
    // the user works in, or, when the program is not active (a timed step
    // failed while another program had the focus), the frame.
    if (QWidget *active = activeWindow())
        return active;
    const QWidgetList windows = topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

void Application::showCurrentError()
{
    auto *application = qobject_cast<Application *>(QCoreApplication::instance());
    if (!application)
        return;
    try {
        throw;
    } catch (const std::exception &error) {
        application->showError(QString::fromUtf8(error.what()));
    } catch (...) {
        application->showError(QStringLiteral("Неизвестная ошибка"));
    }
}
