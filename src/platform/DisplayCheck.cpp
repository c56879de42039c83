#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

QList<DisplayCheck::Message> DisplayCheck::s_held;

DisplayCheck::DisplayCheck()
    : m_previous(qInstallMessageHandler(hold))
{
}

DisplayCheck::~DisplayCheck()
{
    done();
}

void DisplayCheck::done()
{
    if (m_done)
        return;
    m_done = true;
    qInstallMessageHandler(m_previous);
    for (const Message &message : std::as_const(s_held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        m_previous(message.type, context, message.text);
    }
    s_held.clear();
}

void DisplayCheck::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tmdemo: %s.\n", qPrintable(problem()));
        std::_Exit(1); // Qt would abort and leave a core dump
    }
    s_held.append({type, QByteArray(context.category ? context.category : "default"), text});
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
