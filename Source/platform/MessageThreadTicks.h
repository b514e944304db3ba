/*
    MessageThreadTicks: ticks a part on the message thread while it asks for
    them (TickRequests): a timer at the part's interval that calls its tick
    and stops the round after the tick that says the work is done, so an
    idle part costs no timer round at all.

    Made, used and destroyed on the message thread. It must go before the
    part it ticks (declare it after the part); going, it stops and detaches
    itself from the part.
*/
#pragma once

#include "platform/TickRequests.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace OMBRIX::Platform
{
class MessageThreadTicks final : public TickRequests,
                                 private juce::Timer
{
public:
    /** Ticks every intervalMs, while requested, until tick returns false. */
    MessageThreadTicks (int intervalMs, std::function<bool()> tick);

    /** Ticks the part (one with setTicks, tick and kTimerIntervalMs) and attaches itself to it. */
    template <typename Part>
    explicit MessageThreadTicks (Part& part)
        : MessageThreadTicks (Part::kTimerIntervalMs, [&part]
                              { return part.tick(); })
    {
        part.setTicks (this);
        detach = [&part]
        { part.setTicks (nullptr); };
    }

    ~MessageThreadTicks() override;

    void requestTicks() override;

    /** Whether the ticks run: from a request until the tick that says the work is done. */
    bool isTicking() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    const int intervalMs;
    std::function<bool()> tick;
    std::function<void()> detach;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageThreadTicks)
};
} // namespace OMBRIX::Platform
