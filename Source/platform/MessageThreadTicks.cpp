/*
 * Runs the timer from a request until a tick returns false.
 */
#include "platform/MessageThreadTicks.h"

namespace OMBRIX::Platform
{
MessageThreadTicks::MessageThreadTicks (int interval, std::function<bool()> tickToRun)
    : intervalMs (interval), tick (std::move (tickToRun))
{
}

MessageThreadTicks::~MessageThreadTicks()
{
    stopTimer();

    if (detach)
        detach();
}

void MessageThreadTicks::requestTicks()
{
    // Restarting a running timer would reset its countdown, so frequent requests could hold off
    // the tick.
    if (! isTimerRunning())
        startTimer (intervalMs);
}

void MessageThreadTicks::timerCallback()
{
    if (! tick())
        stopTimer();
}
} // namespace OMBRIX::Platform
