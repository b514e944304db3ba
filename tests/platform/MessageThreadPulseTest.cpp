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

TEST (MessageThreadPulse, WhileRestingItAsksItsRuleEveryRestPollAndAWakeAsksAtOnce)
{
    std::atomic<bool> mayRest { true };
    std::atomic<int> asked { 0 };
    std::vector<double> pulseTimes;
    MessageThreadPulse pulse (1000.0 / 60.0, [&]
                              { pulseTimes.push_back (juce::Time::getMillisecondCounterHiRes()); });
    pulse.setRestRule (
        250.0, [&]
        {
            ++asked;
            return mayRest.load(); },
        50.0);
    pulse.start();
    pump (300); // the first resting pulse has come
    asked = 0;
    pulseTimes.clear();
    const auto started = juce::Time::getMillisecondCounterHiRes();
    pump (1000);
    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    EXPECT_NEAR (asked.load() / seconds, 20.0, 5.0) << "asked every rest poll, not every period";
    EXPECT_NEAR ((double) pulseTimes.size() / seconds, 4.0, 1.5) << "four pulses a second at rest";

    // Another thread's activity is seen at the next rest poll at the latest.
    pump (10);
    pulseTimes.clear();
    auto changedAt = juce::Time::getMillisecondCounterHiRes();
    mayRest = false;
    pump (100);
    ASSERT_FALSE (pulseTimes.empty());
    EXPECT_LT (pulseTimes.front() - changedAt, 50.0 + 5.0);
    EXPECT_NEAR ((double) pulseTimes.size() / 0.1, 60.0, 20.0) << "the full rate once the rule says no";

    // What the message thread sees needs no poll: a wake brings the pulse at once.
    mayRest = true;
    pump (600);
    pump (10); // just after a rest poll, most of the next one ahead
    pulseTimes.clear();
    changedAt = juce::Time::getMillisecondCounterHiRes();
    mayRest = false;
    pulse.wake();
    pump (30);
    ASSERT_FALSE (pulseTimes.empty());
    EXPECT_LT (pulseTimes.front() - changedAt, 10.0) << "a woken pulse does not wait for the rest poll";
}
