/*
 * SetBackground stores the colour in the palette's Window role, where Background reads it back;
 * auto-fill makes Qt paint it.
 */
#include "Background.h"

#include <QWidget>

void SetBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor Background(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}
