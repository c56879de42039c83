#include "SpeedButton.h"

#include <QKeyEvent>

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void SpeedButton::keyPressEvent(QKeyEvent *event)
{
    // QToolButton presses on Space only; a dialog's buttons also on Enter.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat())
        animateClick();
    else
        QToolButton::keyPressEvent(event);
}
