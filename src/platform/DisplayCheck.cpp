/*
 * Holds Qt's messages in a static list until done() restores the previous handler and replays
 * them; a fatal message instead ends the program with status 1.
 */
#include "DisplayCheck.h"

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
        // Only the category was kept, so the replayed messages carry no file, line or function.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        m_previous(message.type, context, message.text);
    }
    s_held.clear();
}

void DisplayCheck::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        say(problem());
        std::_Exit(1); // Qt would abort and leave a core dump
    }
    s_held.append({type, QByteArray(context.category ? context.category : "default"), text});
}
