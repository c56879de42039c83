// A label that shows one of the program's pictures, drawn for the scale of
// the screen it is on now: moved to a screen of another scale, it draws the
// picture anew, enlarged pixel for pixel, rather than resampling it.
#pragma once

#include <QLabel>

class PictureLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PictureLabel(QWidget *parent);

    void setPicture(const QString &name, const QColor &transparent = QColor());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_transparent;
    QPixmap m_drawn; // for the scale it was last painted at
};
