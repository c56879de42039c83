#include "Application.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPluginLoader>

#include <algorithm>
#include <exception>

namespace {

// Whether a platform plug-in in one of `pluginDirs` offers `name`. Qt matches
// QT_QPA_PLATFORM against the keys each plug-in declares in its metadata, not
// against file names, which change between Qt versions; the metadata is read
// without loading the plug-in.
bool PlatformPluginThere(const QString &name, const QStringList &pluginDirs)
{
    for (const QString &dir : pluginDirs) {
        const QFileInfoList files = QDir(dir + QStringLiteral("/platforms")).entryInfoList(QDir::Files);
        for (const QFileInfo &file : files) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!metaData.value(QLatin1String("IID")).toString().contains(QLatin1String("QPA.QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray keys = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
            for (const QJsonValue &key : keys) {
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_title(titleFromFileName(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString()))
{
    setApplicationName(m_title);
    setDesktopFileName(QStringLiteral("org.tmdemo.TMDemo")); // the Wayland app id and the taskbar's link to the icon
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

QString Application::choosePlatform()
{
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platform = QStringLiteral("xcb");
        else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platform = QStringLiteral("wayland");
        else
            return QStringLiteral("no display to show the windows on: start it in a desktop session (X11 or Wayland)");
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
    }
    QStringList pluginDirs = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    pluginDirs << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    return platformProblem(platform, pluginDirs);
}

QString Application::platformProblem(const QString &platform, const QStringList &pluginDirs)
{
    // Qt tries the platforms of a list in turn; only a list of nothing but
    // Wayland fails for want of Debian's qt6-wayland.
    const QStringList choices = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool onlyWayland = !choices.isEmpty() && std::all_of(choices.begin(), choices.end(), [](const QString &choice) {
        return choice.startsWith(QLatin1String("wayland"));
    });
    if (!onlyWayland)
        return QString();
    for (const QString &choice : choices) {
        if (PlatformPluginThere(choice.section(QLatin1Char(':'), 0, 0), pluginDirs))
            return QString();
    }
    return QStringLiteral("the Wayland platform plug-in is missing: install the Debian package qt6-wayland");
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
    // Shown from the event loop rather than from inside the failed handler:
    // a timer whose handler failed must go on ticking while the box is open,
    // and Qt does not fire a timer again before its last tick has returned.
    // One box at a time: a handler that fails on every tick of a running
    // timer would otherwise open a new box inside the last one each time.
    if (m_errorShown)
        return;
    m_errorShown = true;
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            QMessageBox::critical(activeWindow(), m_title, errorText(message));
            m_errorShown = false;
        },
        Qt::QueuedConnection);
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
