// What only Windows needs: its own windowing system is always there, and the
// windows' font is carried inside the program, so that they show the same
// geometry and texts as on Linux whatever fonts the PC has.
#include "Application.h"

#include <QFontDatabase>

QString Application::choosePlatform()
{
    return QString();
}

void Application::addOwnFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
}
