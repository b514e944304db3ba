// The processor's heartbeat rests when nothing happens: after two quiet
// seconds it ticks four times a second instead of sixty, and a host's edit, a
// sounding note, an awake editor or a result a worker hands over while an
// editor is open brings the full rate back within a rest poll, not at the next
// resting tick; with no editor open, a result leaves it resting.
#include "platform/MessageThreadDelivery.h"
#include "processor/ProcessorTimer.h"
#include "support/ProcessorFixture.h"

#include <functional>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
class ProcessorTimerRest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        timer().onTick = [this]
        { tickTimes.push_back (now()); };
    }

    void TearDown() override
    {
        timer().onTick = nullptr;
        ProcessorFixture::TearDown();
    }

    TarnwickAudioProcessor::ProcessorTimer& timer() { return processor->getProcessorTimer(); }
    static double now() { return juce::Time::getMillisecondCounterHiRes(); }
    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    /** Ticks a second over the next milliseconds. */
    double rateOver (int milliseconds)
    {
        const auto before = tickTimes.size();
        const auto start = now();
        pump (milliseconds);
        return (double) (tickTimes.size() - before) * 1000.0 / (now() - start);
    }

    /** Waits until the heartbeat rests, then for one resting tick, so that most of a rest period lies ahead. */
    void settle()
    {
        pump ((int) TarnwickAudioProcessor::ProcessorTimer::kQuietBeforeRestMs + 300);
        const auto before = tickTimes.size();
        for (int i = 0; i < 200 && tickTimes.size() == before; ++i)
            pump (2);
    }

    /** A worker hands a result to the message thread. */
    static void handOverAResult()
    {
        std::thread ([]
                     { OMBRIX::Platform::postResult ([]
                                                     { return true; }); })
            .join();
    }

    std::vector<double> tickTimes;
};

TEST_F (ProcessorTimerRest, AQuietInstanceTicksFourTimesASecond)
{
    EXPECT_GT (rateOver (1000), 35.0) << "the full rate for the quiet time after it starts";
    pump (1500);
    EXPECT_NEAR (rateOver (2000), 4.0, 1.5);
}

TEST_F (ProcessorTimerRest, AnEditANoteAnAwakeEditorOrAResultBringsTheFullRateBackAtTheNextRound)
{
    const std::vector<std::pair<const char*, std::function<void()>>> wakers = {
        { "a host's edit", [this]
          { setParameter ("FILTER1_CUTOFF", 2000.0f); } },
        { "a note", [this]
          {
              juce::MidiBuffer midi;
              midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
              render (midi);
          } },
        { "an awake editor", [this]
          { timer().setEditorAwake (true); } },
        { "a result a worker hands over while an editor is open", [this]
          {
              timer().setEditorOpen (true);
              handOverAResult();
          } },
    };

    for (const auto& [what, wake] : wakers)
    {
        settle();
        const auto resting = rateOver (600);
        EXPECT_LT (resting, 16.0) << what << ": rests first";

        const auto before = tickTimes.size();
        const auto wokenAt = now();
        wake();
        for (int i = 0; i < 200 && tickTimes.size() == before; ++i)
            pump (1);
        ASSERT_GT (tickTimes.size(), before) << what;
        // A resting tick would be about 250 ms away; the next rest poll is at most 30 ms.
        EXPECT_LT (tickTimes[before] - wokenAt, 50.0) << what << " wakes the heartbeat at its next round";
        EXPECT_GT (rateOver (500), 35.0) << what << " keeps the full rate";

        timer().setEditorAwake (false);
        timer().setEditorOpen (false);
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        render (off);
        const auto sounding = [this]
        {
            const auto& settings = processor->getEngineSettings();
            return processor->getDisplayPublisher().isSoundActive() || settings.rmsLevelLeftDb.load() > -80.0f
                   || settings.rmsLevelRightDb.load() > -80.0f;
        };
        for (int i = 0; i < 1000 && sounding(); ++i)
            render();
        ASSERT_FALSE (sounding()) << what;
    }

    // With no editor open nothing shows a result: the heartbeat rests on.
    settle();
    handOverAResult();
    EXPECT_LT (rateOver (600), 16.0) << "a result with no editor open";
}
} // namespace
