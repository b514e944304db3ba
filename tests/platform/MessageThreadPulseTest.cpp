// The message-thread heartbeat: pulses at its rate on the message thread
// only while started, never twice for one late round, none after stop, and
// at its rest rate while its rule allows rest, waking within a period.
#include <gtest/gtest.h>

#include "platform/MessageThreadPulse.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

using OMBRIX::Platform::MessageThreadPulse;

namespace
{
void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
} // namespace

TEST (MessageThreadPulse, PulsesAtItsRateOnTheMessageThreadWhileStarted)
{
    int pulses = 0;
    bool offTheMessageThread = false;
    MessageThreadPulse pulse (1000.0 / 60.0, [&]
                              {
                                  ++pulses;
                                  offTheMessageThread |= ! juce::MessageManager::existsAndIsCurrentThread(); });
    pump (100);
    EXPECT_EQ (pulses, 0) << "a pulse made stopped stays stopped";

    pulse.start();
    pulse.start(); // a second start changes nothing
    EXPECT_TRUE (pulse.isRunning());
    const auto started = juce::Time::getMillisecondCounterHiRes();
    pump (1000);
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    EXPECT_NEAR (pulses / seconds, 60.0, 8.0);
    EXPECT_FALSE (offTheMessageThread);

    pulse.stop();
    EXPECT_FALSE (pulse.isRunning());
    const auto stoppedAt = pulses;
    pump (200);
    EXPECT_EQ (pulses, stoppedAt) << "none after stop, not even one already posted";
}

TEST (MessageThreadPulse, ABusyMessageThreadGetsOnePulseNotABurst)
{
    int pulses = 0;
    MessageThreadPulse pulse (10.0, [&]
                              { ++pulses; });
    pulse.start();
    juce::Thread::sleep (200); // the message thread does not dispatch meanwhile
    pump (5);
    EXPECT_LE (pulses, 2) << "the rounds it missed come as one pulse, not twenty";

    pulse.stop();
    pulse.start();
    pump (105);
    EXPECT_GE (pulses, 5) << "a restart pulses again";
}

TEST (MessageThreadPulse, RestsAtItsRestRateWhileItsRuleAllowsAndWakesWithinAPeriod)
{
    std::atomic<bool> mayRest { true };
    std::vector<double> pulseTimes;
    MessageThreadPulse pulse (1000.0 / 60.0, [&]
                              { pulseTimes.push_back (juce::Time::getMillisecondCounterHiRes()); });
    pulse.setRestRule (100.0, [&]
                       { return mayRest.load(); });
    pulse.start();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    pump (1000);
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    EXPECT_NEAR ((double) pulseTimes.size() / seconds, 10.0, 2.5) << "ten a second at rest, not sixty";

    // Woken from another thread, as the audio's activity is seen: the next pulse is one period away,
    // not the rest of a rest period.
    pump (30); // just after a resting pulse, most of the rest period ahead
    pulseTimes.clear();
    const auto wokenAt = juce::Time::getMillisecondCounterHiRes();
    mayRest = false;
    pump (500);
    ASSERT_FALSE (pulseTimes.empty());
    EXPECT_LT (pulseTimes.front() - wokenAt, 2.0 * 1000.0 / 60.0 + 5.0);
    EXPECT_NEAR ((double) pulseTimes.size() / 0.5, 60.0, 10.0) << "the full rate once the rule says no";
}
