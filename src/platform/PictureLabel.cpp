#include "PictureLabel.h"

#include "Pictures.h"

#include <QPainter>

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
}

void PictureLabel::setPicture(const QString &name, const QColor &transparent)
{
    m_name = name;
    m_transparent = transparent;
    m_drawn = PicturePixmap(name, transparent, devicePixelRatioF());
    setPixmap(m_drawn); // its size, and what a screen reader calls a graphic
}

void PictureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal scale = painter.deviceTransform().m11(); // the scale of what is painted on now
    if (m_drawn.devicePixelRatio() != scale)
        m_drawn = PicturePixmap(m_name, m_transparent, scale);
    painter.drawPixmap(0, 0, m_drawn);
}
