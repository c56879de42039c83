/*
 * A precise QTimer that a switch turns on or off, without restarting a running period.
 */
#include "Timer.h"

Timer::Timer(int intervalMs, QObject *parent)
    : QTimer(parent)
{
    // A coarse timer could fire up to 5 % of the interval off.
    setTimerType(Qt::PreciseTimer);
    setInterval(intervalMs);
}

void Timer::setEnabled(bool enabled)
{
    if (!enabled)
        stop();
    else if (!isActive()) // start() would restart the period
        start();
}
