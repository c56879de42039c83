#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *NotificationRole(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object->isWidgetType())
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
    // through: nothing on screen changes when it is shown.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->width() - 1, parent->height() - 1, 1, 1);
    hide();
}

void Announcer::announce(const QString &line)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window(), line);
    QAccessible::updateAccessibility(&event);
#else
    setAccessibleName(line);
    hide();
    show();
#endif
}
