#pragma once

#include <QColor>

class QWidget;

// Paints a widget's whole box in a colour: the command labels' marks.
void SetBackground(QWidget *widget, const QColor &color);
QColor Background(const QWidget *widget);
