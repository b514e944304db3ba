// The Chorus: at depth 0 a fixed delay of the centre time, an LFO that
// completes a cycle per second at 1 Hz although it steps only every 64
// samples, a one-channel block that runs channel 0 alone, and the visual
// feed: whole 512-sample chunks, three waiting at most, oldest first.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Chorus.h"

using namespace Vavavovuz;

namespace
{
struct ChorusFixture : ::testing::Test
{
    ChorusFixture()
    {
        auto& s = *controls.settings;
        s.laneChorusMix[0] = 1.0f;
        s.laneChorusDepth[0] = 0.0f;
        s.laneChorusFeedback[0] = 0.0f;
        s.currentFxLane = 0;
        chorus.updateParameters (s);
        chorus.prepare (FxTest::specFor());
    }

    Chorus chorus;
    FxTest::Controls controls;
};
} // namespace

TEST_F (ChorusFixture, DepthZeroIsAFixedDelayOfTheCentreTime)
{
    auto signal = FxTest::impulse (2, 1024);
    FxTest::run (chorus, controls, signal);

    // 7 ms at 48 kHz is 336 samples on both channels, whatever the LFOs do.
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_FLOAT_EQ (signal.getSample (channel, 336), 1.0f);
        EXPECT_FLOAT_EQ (signal.getMagnitude (channel, 0, 1024), 1.0f);
    }
}

TEST_F (ChorusFixture, AtOneHertzTheModulationRepeatsEverySecond)
{
    controls.settings->laneChorusDepth[0] = 1.0f;
    controls.settings->laneChorusRate[0] = 1.0f;
    auto signal = FxTest::sine (2, 48000 * 3, 1000.0, 0.5f);
    FxTest::run (chorus, controls, signal);

    auto fullCycle = 0.0, halfCycle = 0.0;
    for (int i = 48000; i < 48000 + 4800; ++i)
    {
        fullCycle = juce::jmax (fullCycle, (double) std::abs (signal.getSample (0, i + 48000) - signal.getSample (0, i)));
        halfCycle = juce::jmax (halfCycle, (double) std::abs (signal.getSample (0, i + 24000) - signal.getSample (0, i)));
    }

    EXPECT_LT (fullCycle, 0.02);
    EXPECT_GT (halfCycle, 0.2);
}

TEST_F (ChorusFixture, AOneChannelBlockRunsChannelZeroAndItsFramesCarryOneChannel)
{
    auto mono = FxTest::impulse (1, 512);
    FxTest::run (chorus, controls, mono);
    EXPECT_FLOAT_EQ (mono.getSample (0, 336), 1.0f);

    VisualizerAudioFrame frame;
    ASSERT_TRUE (chorus.getVisualFeed().popAudio (frame));
    EXPECT_EQ (frame.numChannels, 1);
    EXPECT_FLOAT_EQ (frame.samples[0][336], 1.0f);
}

TEST_F (ChorusFixture, TheFeedKeepsThreeChunksOldestFirstAndSkipsTheFourth)
{
    controls.settings->laneChorusRate[0] = 2.5f;

    // Blocks of 300 samples: chunks span block boundaries.
    auto signal = FxTest::noise (2, 4 * 512 + 100, 0.5f);
    FxTest::run (chorus, controls, signal, 0, 300);

    auto& feed = chorus.getVisualFeed();
    VisualizerAudioFrame frame;
    ModulationStateFrame state;

    for (int chunk = 0; chunk < 3; ++chunk)
    {
        ASSERT_TRUE (feed.popAudio (frame)) << chunk;
        ASSERT_TRUE (feed.popState (state)) << chunk;
        EXPECT_EQ (frame.numChannels, 2);

        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (frame.samples[1][(size_t) i], signal.getSample (1, chunk * 512 + i)) << chunk;

        EXPECT_FLOAT_EQ (state.rate, 2.5f);
        EXPECT_FLOAT_EQ (state.mix, 1.0f);
    }

    EXPECT_FALSE (feed.popAudio (frame));
    EXPECT_FALSE (feed.popState (state));
}

TEST_F (ChorusFixture, AClickHardLeftStaysOnTheLeftAndTheFeedShowsItThere)
{
    // Each channel has its own line and LFO: a source placed hard left must not leak to the right.
    controls.settings->laneChorusDepth[0] = 1.0f;
    controls.settings->laneChorusFeedback[0] = 0.5f;
    auto click = FxTest::impulse (2, 4096);
    click.clear (1, 0, click.getNumSamples());
    FxTest::run (chorus, controls, click);

    const auto left = FxTest::rms (click, 0, 0, 4096);
    const auto right = FxTest::rms (click, 1, 0, 4096);
    ASSERT_GT (left, 1.0e-3);
    EXPECT_GE (20.0 * std::log10 (left / juce::jmax (right, 1.0e-12)), 20.0) << "the click is heard on the right";

    // The panel's visualiser draws the chunks of the feed: the same channels.
    VisualizerAudioFrame frame;
    ASSERT_TRUE (chorus.getVisualFeed().popAudio (frame));
    ASSERT_EQ (frame.numChannels, 2);
    auto shownLeft = 0.0f, shownRight = 0.0f;
    for (int i = 0; i < VisualizerAudioFrame::kNumSamples; ++i)
    {
        shownLeft = std::max (shownLeft, std::abs (frame.samples[0][(size_t) i]));
        shownRight = std::max (shownRight, std::abs (frame.samples[1][(size_t) i]));
    }
    EXPECT_GT (shownLeft, 0.0f);
    EXPECT_LE (shownRight, shownLeft * 0.1f) << "the feed shows the click on the right";
}
