// What only Linux and the other Unix desktops need: the choice between X11
// and Wayland, and the Wayland plug-in looked up by the platforms plug-ins
// declare. The windows' font comes from the system (fontconfig finds Debian's
// fonts-liberation2, which the package depends on).
#include "Application.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>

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

void Application::addOwnFonts()
{
}
