/*
 * The widget in a paint event is kept in a file-scope pointer only while painted() runs, which is
 * what paintsAncestorOf checks.
 */
#include "PaintWatcher.h"

#include <QEvent>
#include <QWidget>

namespace {
const QWidget *PaintingNow = nullptr; // during painted()
} // namespace

PaintWatcher::PaintWatcher(QWidget *watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

bool PaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        PaintingNow = static_cast<QWidget *>(watched);
        emit painted();
        PaintingNow = nullptr;
    }
    // The paint event still goes on to the widget.
    return QObject::eventFilter(watched, event);
}

bool PaintWatcher::paintsAncestorOf(const QWidget *widget)
{
    return PaintingNow && PaintingNow->isAncestorOf(widget);
}
