#include "platform/MessageThreadPulse.h"

#include <cmath>

namespace OMBRIX::Platform
{
MessageThreadPulse::MessageThreadPulse (double period, std::function<void()> callback)
    : periodMs (juce::jmax (1.0, period)), onPulse (std::move (callback))
{
}

MessageThreadPulse::~MessageThreadPulse()
{
    stop();
}

void MessageThreadPulse::setRestRule (double restPeriod, std::function<bool()> rule, double restPoll)
{
    jassert (registration == nullptr); // the ticker thread reads the rule once started
    restPeriodMs = juce::jmax (periodMs, restPeriod);
    restPollMs = juce::jlimit (periodMs, restPeriodMs, restPoll);
    mayRest = std::move (rule);
}

void MessageThreadPulse::wake() noexcept
{
    if (registration == nullptr)
        return;
    wakeRequested.store (true, std::memory_order_relaxed);
    registration->wake();
}

void MessageThreadPulse::start()
{
    if (registration != nullptr)
        return;

    // Written before the step can run: the registration's lock orders it for the ticker thread.
    nextDueMs = juce::Time::getMillisecondCounterHiRes() + periodMs;
    nextRestDueMs = nextDueMs;
    registration = std::make_unique<SharedTicker::Registration> ([this]
                                                                 { return step(); });
}

void MessageThreadPulse::stop()
{
    // The registration's end waits for a step that runs, so none posts after this.
    registration.reset();
    cancelPendingUpdate();
}

int MessageThreadPulse::step()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (wakeRequested.exchange (false, std::memory_order_relaxed))
        nextDueMs = juce::jmin (nextDueMs, now);

    if (now >= nextDueMs)
    {
        const auto resting = mayRest && mayRest();

        if (! resting || now >= nextRestDueMs)
        {
            triggerAsyncUpdate();
            // Half a period early: the next resting pulse is the round nearest to one rest period on.
            nextRestDueMs = now + restPeriodMs - 0.5 * periodMs;
        }
        // A late round does not make up for the pulses it missed: they would arrive in a burst.
        nextDueMs = juce::jmax (nextDueMs + periodMs, now + 0.5 * periodMs);

        if (resting)
            nextDueMs = juce::jmax (nextDueMs, juce::jmin (now + restPollMs, nextRestDueMs));
    }

    return juce::jmax (1, (int) std::ceil (nextDueMs - now));
}

void MessageThreadPulse::handleAsyncUpdate()
{
    if (registration != nullptr && onPulse)
        onPulse();
}
} // namespace OMBRIX::Platform
