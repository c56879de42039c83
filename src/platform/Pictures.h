// The program's pictures, kept as drawn: see-through colour, and enlarged
// pixel for pixel on scaled screens.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// A picture from the program's resources, with the pixels of `transparent`
// see-through. For screens scaled by `scale`, it is enlarged pixel for pixel
// to whole device pixels, so that the drawing stays crisp at 125 %, 150 %,
// 200 % and more instead of being smoothed.
QPixmap PicturePixmap(const QString &name, const QColor &transparent, qreal scale);
// The same as an icon, drawn for each scale when it is first shown there,
// with the disabled look from "<name>-disabled" when there is one.
QIcon PictureIcon(const QString &name, const QColor &transparent = QColor());
