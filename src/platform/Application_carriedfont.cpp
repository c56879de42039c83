// What Windows and the browser share: their one windowing system is built
// into the program, so there is nothing to choose, and the windows' font is
// carried inside the program, so that they show the same geometry and texts as
// on Linux whatever fonts the PC or the browser has.
#include "Application.h"
#include "DisplayCheck.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

// The names of the windowing systems built into the program.
static QStringList builtInPlatforms()
{
    QStringList names;
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins()) {
        const QJsonObject metaData = plugin.metaData();
        if (!metaData.value(QLatin1String("IID")).toString().startsWith(
                QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
            continue;
        const QJsonArray keys = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
        for (const QJsonValue &key : keys)
            names << key.toString();
    }
    return names;
}

// A QT_QPA_PLATFORM that names none of them is said by the program itself:
// Qt for Windows would first show a box of its own, in English, advising to
// reinstall the program.
QString Application::choosePlatform()
{
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (requested.isEmpty())
        return QString();
    const QStringList builtIn = builtInPlatforms();
    for (const QString &platform : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (builtIn.contains(platform.section(QLatin1Char(':'), 0, 0), Qt::CaseInsensitive))
            return QString();
    }
    return DisplayCheck::problem();
}

void Application::addOwnFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
}
