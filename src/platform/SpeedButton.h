// A tool-bar button that is pressed from the keyboard as well as with the
// mouse: Tab reaches it (a click does not take the focus), and Space, Enter
// or Return presses it, showing the press. While it has the focus it shows
// a focus frame.
#pragma once

#include <QToolButton>

class SpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SpeedButton(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
