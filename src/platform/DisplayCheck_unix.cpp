// Why the display did not open on Linux: the X server or the Wayland
// compositor that the environment names is not there. Said on stderr.
#include "DisplayCheck.h"

#include <cstdio>

void DisplayCheck::say(const QString &problem)
{
    std::fprintf(stderr, "tmdemo: %s.\n", qPrintable(problem));
}

QString DisplayCheck::problem()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("cannot open the X display \"%1\" that DISPLAY names: no X server answers there. "
                              "Start tmdemo in a running desktop session, or set DISPLAY to a display that is open")
            .arg(qEnvironmentVariable("DISPLAY"));
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("cannot connect to the Wayland display \"%1\" that WAYLAND_DISPLAY names: no compositor "
                              "listens there. Start tmdemo in a running desktop session, or set WAYLAND_DISPLAY to "
                              "one that is running")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
    }
    return QStringLiteral("cannot open the windowing system \"%1\" that QT_QPA_PLATFORM names").arg(platform);
}
