// What Windows and the browser share: their windowing system is always there,
// so there is nothing to choose, and the windows' font is carried inside the
// program, so that they show the same geometry and texts as on Linux whatever
// fonts the PC or the browser has.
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
