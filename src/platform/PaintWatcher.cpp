#include "PaintWatcher.h"

#include <QEvent>
#include <QWidget>

PaintWatcher::PaintWatcher(QWidget *watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

bool PaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        emit painted();
    return QObject::eventFilter(watched, event);
}
