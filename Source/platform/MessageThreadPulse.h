/*
    MessageThreadPulse: calls a function on the message thread at a steady
    rate, for heartbeats that run for the whole life of an instance.

    A juce::Timer does the same, but JUCE's timer thread wakes several times
    for every round it posts, which on a virtual machine costs a 60 Hz timer
    about 1 % of a core with nothing to do. Here the process's shared ticker
    thread (SharedTicker), which wakes anyway for the background readers,
    sleeps until the next pulse is due and posts it: one wake-up of that
    thread per period for every pulse in the process, and one of the message
    thread. A pulse that comes while the last one still waits to be called is
    not queued twice, as with a timer.

    A pulse may rest: while its owner's rest rule says nothing needs the full
    rate, only one pulse in every rest period reaches the message thread.
    The rule runs on the ticker thread (it must read atomics only): at every
    period while the pulse is at its full rate, and every rest poll while it
    rests, so the first pulse after the rule stops allowing rest comes within
    one rest poll. A resting ticker thread then wakes a few times less often,
    and each of its wake-ups costs about as much as a pulse. What the owner
    sees happen on the message thread itself (an editor waking) needs no
    poll: wake brings the full rate back at once.

    start, stop and destruction are the owner's, on the message thread; the
    function runs on the message thread only.
*/
#pragma once

#include "platform/SharedTicker.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX::Platform
{
class MessageThreadPulse : private juce::AsyncUpdater
{
public:
    /** A stopped pulse that will call onPulse about every periodMs. */
    MessageThreadPulse (double periodMs, std::function<void()> onPulse);
    ~MessageThreadPulse() override;

    /** Starts pulsing, the first pulse one period from now; does nothing when running. */
    void start();

    /** Stops pulsing; a pulse posted but not yet called is dropped. */
    void stop();

    bool isRunning() const noexcept { return registration != nullptr; }

    /** While mayRest returns true, pulses come only every restPeriodMs. The rule is asked on the
        ticker thread at every period, and only every restPollMs (at least a period) while it allows
        rest. Set before start; an empty rule pulses at the full rate. */
    void setRestRule (double restPeriodMs, std::function<bool()> mayRest, double restPollMs = 0.0);

    /** Asks the rule again at once instead of at the next rest poll; the owner's, on the message
        thread. Does nothing when stopped. */
    void wake() noexcept;

private:
    void handleAsyncUpdate() override;
    /** The ticker's step: posts the pulse when it is due and says how long to sleep until the next. */
    int step();

    const double periodMs;
    std::function<void()> onPulse;
    double restPeriodMs = 0.0;
    double restPollMs = 0.0;
    std::function<bool()> mayRest;
    std::atomic<bool> wakeRequested { false };
    double nextDueMs = 0.0;     ///< the ticker thread's, once started
    double nextRestDueMs = 0.0; ///< the ticker thread's: when a resting pulse may post again
    std::unique_ptr<SharedTicker::Registration> registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageThreadPulse)
};
} // namespace OMBRIX::Platform
