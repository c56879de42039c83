#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

const char AnnouncedLine[] = "announced line";

QAccessibleInterface *NotificationRole(const QString &, QObject *object)
{
    if (object->isWidgetType() && object->objectName() == QLatin1String(AnnouncedLine))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(NotificationRole), true);
    Q_UNUSED(installed);
    // One pixel in the parent's corner that paints nothing and lets clicks
    // through: nothing on screen changes when a line is shown in it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->width() - 1, parent->height() - 1, 1, 1);
}

void Announcer::announce(const QString &line, const QString &tape)
{
#ifdef Q_OS_WASM
    sayInPage(line + QStringLiteral(". ") + tape);
#else
    Q_UNUSED(tape);
#endif
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), line);
    QAccessible::updateAccessibility(&event);
#else
    // A new object for each line: Orca 43 may pass over an object it has
    // just presented when it is shown again.
    delete m_shown;
    m_shown = new QWidget(this);
    m_shown->setObjectName(QLatin1String(AnnouncedLine));
    m_shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shown->setGeometry(0, 0, 1, 1);
    m_shown->setAccessibleName(line);
    m_shown->show();
#endif
}
