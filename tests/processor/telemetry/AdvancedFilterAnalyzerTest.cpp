// The live filter analyser: while on it turns pushed audio into frames of 128
// log-spaced band levels in dB, one per 1024 samples once 2048 have come;
// while off it takes nothing; what does not fit its rings is counted; a reader
// that does not drain keeps the three oldest frames; on and starved, it naps
// 3 ms between polls of the shared ticker, and off it waits to be woken.
#include <gtest/gtest.h>

#include "platform/SharedTicker.h"
#include "processor/telemetry/AdvancedFilterAnalyzer.h"
#include "support/AllocationGuard.h"

#include <algorithm>
#include <cmath>

namespace
{
using Analyzer = OMBRIX::Visualization::AdvancedFilterAnalyzer;
using Frame = OMBRIX::Visualization::FilterGraphFrame;

// The phase starts at zero in each call, so blocks pushed one after another do not join into a
// clean tone: 1024 samples of 1000 Hz at 44.1 kHz are about 23.2 cycles. Tests that look at levels
// therefore push a whole window as one block.
juce::AudioBuffer<float> sineBlock (double frequencyHz, double sampleRate, int numSamples, int numChannels = 2)
{
    juce::AudioBuffer<float> block (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
        for (int c = 0; c < numChannels; ++c)
            block.setSample (c, i, (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate));

    return block;
}

// Sleeps between polls, so the condition has to be met by another thread, here the analyser's
// worker. Time is counted in sleeps of 2 ms and not by the clock, so a busy machine waits longer
// than timeoutMs. The last check catches a change during the final sleep.
template <typename Condition>
bool waitFor (Condition condition, int timeoutMs = 2000)
{
    for (int waited = 0; waited < timeoutMs; waited += 2)
    {
        if (condition())
            return true;

        juce::Thread::sleep (2);
    }

    return condition();
}

/** Switches on and waits until the worker has restarted for it, so what is pushed next is analysed. */
void switchOn (Analyzer& analyzer)
{
    analyzer.setActive (true);
    ASSERT_TRUE (waitFor ([&]
                          { return analyzer.isWorkerCurrent(); }));
}

// The pop is itself the condition: the poll that succeeds takes the frame out of the ring and
// leaves it in the caller's variable.
bool waitForFrame (Analyzer& analyzer, Frame& frame)
{
    return waitFor ([&]
                    { return analyzer.popFrame (frame); });
}

float loudestBand (const Frame& frame)
{
    return *std::max_element (frame.levels.begin(), frame.levels.end());
}
} // namespace

TEST (AdvancedFilterAnalyzer, BandTableSlicesTwentyHertzToTheTopLogarithmically)
{
    struct Case
    {
        double rate;
        int band, start, end;
    };

    // Start is rounded down and end, which is exclusive, is rounded up. At 44.1 kHz a bin is 44100
    // / 2048 = 21.53 Hz wide; band 127 runs from about 18949 to 20000 Hz, bins 880.0 to 928.8,
    // hence 880 and 929. Band 0 would start at bin 0.93, so it is lifted to 1 and its end to 2.
    const Case cases[] = {
        { 44100.0, 0, 1, 2 },
        { 44100.0, 14, 1, 3 },
        { 44100.0, 64, 29, 31 },
        { 44100.0, 127, 880, 929 },
        { 48000.0, 127, 808, 854 },
        { 96000.0, 127, 404, 427 },
        { 8000.0, 127, 981, 1023 },
    };

    for (const auto& c : cases)
    {
        const auto table = Analyzer::makeBandTable (c.rate);
        EXPECT_EQ (table.start[(size_t) c.band], c.start) << c.rate << " Hz, band " << c.band;
        EXPECT_EQ (table.end[(size_t) c.band], c.end) << c.rate << " Hz, band " << c.band;
    }

    // At 8 kHz the limit is the last bin below Nyquist, 1023 * 8000 / 2048 = 3996.09 Hz. At 44.1
    // kHz there is room above 20 kHz, and the fixed top applies.
    EXPECT_NEAR (Analyzer::getTopFrequency (8000.0), 3996.09, 0.01);
    EXPECT_DOUBLE_EQ (Analyzer::getTopFrequency (44100.0), 20000.0);

    // Low bands repeat bins, but no band is empty and none uses DC.
    const auto table = Analyzer::makeBandTable (44100.0);
    for (size_t b = 0; b < table.start.size(); ++b)
    {
        EXPECT_GE (table.start[b], 1);
        EXPECT_GT (table.end[b], table.start[b]);
    }
}

TEST (AdvancedFilterAnalyzer, FirstFrameAfterTwoHopsThenOnePerHop)
{
    Analyzer analyzer;
    switchOn (analyzer);
    Frame frame;

    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize));
    ASSERT_TRUE (waitFor ([&]
                          { return analyzer.getWrittenSampleCount() == Analyzer::kHopSize; }));
    // The count shows that the hop was taken, not that the worker has looked at it, so it gets 30
    // ms, about ten of its naps, to produce a wrong frame.
    juce::Thread::sleep (30);
    EXPECT_FALSE (analyzer.popFrame (frame)) << "one hop only fills the window";

    for (std::uint64_t expected = 1; expected <= 3; ++expected)
    {
        // Each new hop completes a 2048-sample window with the hop before it. Popping before the
        // next push keeps the frame ring from filling, so nothing is dropped and the sequence has
        // no gaps.
        analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize));
        ASSERT_TRUE (waitForFrame (analyzer, frame));
        EXPECT_EQ (frame.sequence, expected);
        EXPECT_EQ (frame.sampleRate, 44100.0);
        EXPECT_EQ (frame.dropped, 0u);
    }
}

TEST (AdvancedFilterAnalyzer, LevelsAreBandPeaksInDecibels)
{
    struct Case
    {
        const char* name;
        double frequencyHz; // 0 = silence
        int numChannels;
        float expectedLoudest;
        float tolerance;
    };

    // Bin 64 at 44.1 kHz: a full-scale sine there has a Hann-windowed peak of
    // 512, which the 1/1024 scale makes 0.5, -6.02 dB.
    const auto binCentred = 64.0 * 44100.0 / Analyzer::kFftSize;
    // Silence has no tolerance because it must land exactly on the -96 dB floor. The mono case
    // expects the stereo level: a single channel must not come out 6 dB lower through an empty
    // second one.
    const Case cases[] = {
        { "silence", 0.0, 2, -96.0f, 0.0f },
        { "bin-centred sine", binCentred, 2, -6.0f, 0.3f },
        { "mono feeds both channels", binCentred, 1, -6.0f, 0.3f },
    };

    for (const auto& c : cases)
    {
        Analyzer analyzer;
        switchOn (analyzer);
        // Exactly one window, so one frame comes out and the tone has no seam in it.
        auto block = sineBlock (c.frequencyHz, 44100.0, Analyzer::kFftSize, c.numChannels);
        if (c.frequencyHz == 0.0)
            block.clear();

        analyzer.pushAudio (block);
        Frame frame;
        ASSERT_TRUE (waitForFrame (analyzer, frame)) << c.name;
        EXPECT_NEAR (loudestBand (frame), c.expectedLoudest, c.tolerance) << c.name;
        EXPECT_GE (*std::min_element (frame.levels.begin(), frame.levels.end()), -96.0f) << c.name;

        if (c.frequencyHz > 0.0)
        {
            const auto loudest = (size_t) (std::max_element (frame.levels.begin(), frame.levels.end()) - frame.levels.begin());
            const auto table = Analyzer::makeBandTable (44100.0);
            // Asks for the loudest band to contain bin 64 (1378 Hz) and not for a fixed index,
            // because neighbouring bands can share a bin and then have the same peak.
            EXPECT_TRUE (table.start[loudest] <= 64 && 64 < table.end[loudest]) << c.name;
        }
    }
}

TEST (AdvancedFilterAnalyzer, TakesNothingWhileOffAndCountsWhatDoesNotFit)
{
    Analyzer analyzer;
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kFftSize * 4));
    juce::Thread::sleep (30);

    Frame frame;
    EXPECT_FALSE (analyzer.popFrame (frame));
    EXPECT_EQ (analyzer.getWrittenSampleCount(), 0);
    // Audio refused while off is not a drop; the drop count is for samples that found no room
    // while on.
    EXPECT_EQ (analyzer.getDroppedSampleCount(), 0);

    // One block into empty rings: what fits is written, the rest counted.
    analyzer.setActive (true);
    const auto block = sineBlock (1000.0, 44100.0, 40000);
    {
        // The block is built before this scope opens, so its own allocation is not counted, just
        // what the push does.
        OMBRIX::Testing::ScopedAllocationCounter counter;
        analyzer.pushAudio (block);
        EXPECT_EQ (counter.count(), 0) << "the feed runs on the audio thread";
    }
    EXPECT_EQ (analyzer.getWrittenSampleCount(), 32768);
    // 40000 - 32768 = 7232. The start of the block is kept and the push does not wait for room.
    EXPECT_EQ (analyzer.getDroppedSampleCount(), 7232);

    analyzer.setActive (false);
    // Switching off clears the count, so the next session does not inherit it.
    EXPECT_EQ (analyzer.getDroppedSampleCount(), 0);
}

TEST (AdvancedFilterAnalyzer, UndrainedReaderKeepsTheThreeOldestFrames)
{
    Analyzer analyzer;
    switchOn (analyzer);

    // Ten frames' worth; the ring holds three.
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize * 11));
    ASSERT_TRUE (waitFor ([&]
                          { return analyzer.getWrittenSampleCount() == Analyzer::kHopSize * 11; }));
    // The written count is reached as soon as the push returns; the pause lets the worker go
    // through the audio and fill the frame ring.
    juce::Thread::sleep (50);

    Frame frame;
    ASSERT_TRUE (analyzer.popFrame (frame));
    EXPECT_EQ (frame.sequence, 3u) << "one call drains every frame and leaves the newest";
    EXPECT_FALSE (analyzer.popFrame (frame));

    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize));
    ASSERT_TRUE (waitForFrame (analyzer, frame));
    // The numbering goes on from the last frame the reader got, 3 to 4, and not from the eleven
    // hops pushed before.
    EXPECT_EQ (frame.sequence, 4u);
}

TEST (AdvancedFilterAnalyzer, PrepareSwitchesOffAndTheNextSwitchOnUsesTheRate)
{
    struct Case
    {
        double requested, analysed;
    };

    // A usable rate is kept; 500 Hz and NaN are replaced by 44100.
    const Case cases[] = { { 48000.0, 48000.0 }, { 500.0, 44100.0 }, { std::nan (""), 44100.0 } };

    for (const auto& c : cases)
    {
        Analyzer analyzer;
        switchOn (analyzer);
        analyzer.prepare (c.requested);
        EXPECT_FALSE (analyzer.isActive());

        // prepare() has left the analyser off, and audio pushed now would be ignored. The tone's
        // own rate does not matter here, as just the rate and the number in the frame are checked.
        switchOn (analyzer);
        analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kFftSize));
        Frame frame;
        ASSERT_TRUE (waitForFrame (analyzer, frame)) << c.requested;
        EXPECT_EQ (frame.sampleRate, c.analysed) << c.requested;
        EXPECT_EQ (frame.sequence, 1u) << "a switch on restarts the count";
    }
}

TEST (AdvancedFilterAnalyzer, SwitchingOnDiscardsAudioFromBefore)
{
    Analyzer analyzer;
    switchOn (analyzer);
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize));
    analyzer.setActive (false);
    // Waiting for the worker's restart matters here: the discard must be over before the next hop
    // is pushed, or that hop could be thrown away too and the test would pass for the wrong
    // reason.
    switchOn (analyzer);

    // One more hop: with the old one kept this would make a frame.
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kHopSize));
    juce::Thread::sleep (40);
    Frame frame;
    EXPECT_FALSE (analyzer.popFrame (frame));
}

TEST (AdvancedFilterAnalyzer, DestructionWhileOnIsQuick)
{
    auto analyzer = std::make_unique<Analyzer>();
    switchOn (*analyzer);
    // Gives the worker a backlog, so the destructor is timed while there is still audio to
    // analyse.
    analyzer->pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kRingSize));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Runs the destructor on this thread, so the time measured includes whatever it waits for.
    analyzer.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 200.0);
}

TEST (AdvancedFilterAnalyzer, OnAndStarvedItNapsThreeMillisecondsBetweenPollsAndOffItWaitsToBeWoken)
{
    using NextRun = OMBRIX::SharedTicker::NextRun;
    // The wish is set by the worker's own polls and can lag behind a switch or a popped frame, so
    // it is polled until it matches and not read once.
    const auto asks = [] (Analyzer& analyzer, int wish)
    {
        return waitFor ([&]
                        { return analyzer.getLastTickerWish() == wish; });
    };

    Analyzer analyzer;
    switchOn (analyzer);
    EXPECT_TRUE (asks (analyzer, 3)) << "asked " << analyzer.getLastTickerWish();

    // Audio for two hops is taken and analysed, and the poll starves into the same nap again.
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, 2 * Analyzer::kHopSize));
    Frame frame;
    ASSERT_TRUE (waitForFrame (analyzer, frame));
    EXPECT_TRUE (asks (analyzer, 3)) << "asked " << analyzer.getLastTickerWish();

    analyzer.setActive (false);
    // Off, the worker must stop asking for a run every 3 ms; the earlier wish has to be replaced
    // and not just left standing.
    EXPECT_TRUE (asks (analyzer, NextRun::whenWoken)) << "asked " << analyzer.getLastTickerWish();
}
