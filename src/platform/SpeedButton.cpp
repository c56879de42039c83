#include "SpeedButton.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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

void SpeedButton::paintEvent(QPaintEvent *)
{
    // The button takes the focus from the keyboard only, so whenever it has
    // the focus it shows the style's focus frame. Styles draw that frame only
    // while the window remembers a recent Tab, which Qt 6.11 forgets.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = palette().color(backgroundRole());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}
