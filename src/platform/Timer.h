// A timer that is switched on and off, where switching on a timer that
// already runs keeps its period.
#pragma once

#include <QTimer>

class Timer : public QTimer
{
    Q_OBJECT

public:
    Timer(int intervalMs, QObject *parent);

    // Switching on a running timer leaves its period alone; switching it off
    // stops it at once.
    void setEnabled(bool enabled);
};
