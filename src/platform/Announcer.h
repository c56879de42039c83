// Says a line through the screen reader without moving the focus, for what
// changes in the windows that a screen reader does not present by itself
// (Orca speaks neither a label's new text nor a mark it has not focused).
// With Qt 6.8 it raises an announcement, which Orca 48 speaks. Before that,
// it shows a new small invisible object with the notification role and the
// line as its name, which Orca 43 speaks.
#pragma once

#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &line);

private:
    QWidget *m_shown = nullptr; // the object of the last line, before Qt 6.8
};
