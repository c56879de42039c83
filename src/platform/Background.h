#pragma once

#include <QColor>

class QWidget;

// Paints a widget's whole box in a colour: the white windows and the command
// labels' marks. The text on it is fixed with it, black as the original
// system's window text, so that no desktop colour scheme can put light text
// on the fixed background; the widget's children inherit both.
void SetBackground(QWidget *widget, const QColor &color);
QColor Background(const QWidget *widget);
