// The Delay: tempo-synced and free times, where the echo lands and how the
// taps pan it, the rhythm patterns of the tap display, the feedback
// normalisation that keeps the loop gain at the resolved feedback, a line
// that keeps filling at mix 0, a block with one channel, onset counting,
// and the two guards against runaway: the bounded character stage and the
// reset of the line after a non-finite echo.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Delay.h"

using namespace Vavavovuz;

namespace
{
struct DelayFixture : ::testing::Test
{
    DelayFixture()
    {
        auto& s = *controls.settings;
        s.laneDelayMix[0] = 1.0f;
        s.laneDelayFeedback[0] = 0.0f;
        s.laneDelayTone[0] = 0.5f;
        s.laneDelayModDepth[0] = 0.0f;
        s.laneDelayCharacter[0] = 0.0f;
        s.laneDelayTime[0] = 100.0f;
        s.tempoBpm = 120.0;
        delay.prepare (FxTest::specFor());
    }

    void update()
    {
        delay.applyModulation (controls.modulation);
        controls.settings->currentFxLane = 0;
        delay.updateParameters (*controls.settings);
    }

    Delay delay;
    FxTest::Controls controls;
};

int indexOfPeak (const juce::AudioBuffer<float>& buffer, int channel)
{
    auto best = 0;
    for (int i = 1; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}
} // namespace

TEST_F (DelayFixture, SyncedTimeFollowsTheTempoAndFallsBackWithoutOne)
{
    auto& s = *controls.settings;
    s.laneDelaySync[0] = true;
    s.laneDelayRateSync[0] = 6; // 1/4
    update();
    EXPECT_FLOAT_EQ (delay.getDelaySamples(), 24000.0f);

    s.tempoBpm = 0.0;
    update();
    EXPECT_FLOAT_EQ (delay.getDelaySamples(), 4800.0f);

    s.tempoBpm = 120.0;
    s.laneDelayRateSync[0] = 0; // 4 bars: 384000 samples, beyond the line
    update();
    EXPECT_FLOAT_EQ (delay.getDelaySamples(), Delay::kMaxReadSamples);

    for (const auto& [index, beats] : { std::pair { 0, 16.0 }, { 5, 4.0 / 3.0 }, { 9, 0.5 }, { 14, 1.0 / 6.0 }, { 15, 0.125 }, { 16, 1.0 }, { -1, 1.0 } })
        EXPECT_DOUBLE_EQ (Delay::divisionBeats (index), beats) << index;
}

TEST_F (DelayFixture, TheEchoLandsAtTheDelayTimeAndSpreadZeroCentresIt)
{
    auto signal = FxTest::impulse (2, 9600);
    FxTest::run (delay, controls, signal);

    EXPECT_NEAR (indexOfPeak (signal, 0), 4800, 2);
    EXPECT_EQ (indexOfPeak (signal, 1), indexOfPeak (signal, 0));

    // Every tap at the centre: equal power, so left and right carry the same echo.
    for (int i = 0; i < signal.getNumSamples(); ++i)
        ASSERT_FLOAT_EQ (signal.getSample (0, i), signal.getSample (1, i)) << i;
}

TEST_F (DelayFixture, SpreadAndPingPongSetTheTapPans)
{
    auto& s = *controls.settings;
    s.laneDelaySpread[0] = 1.0f;
    update();
    auto block = FxTest::noise (2, 64);
    FxTest::run (delay, controls, block);
    EXPECT_FLOAT_EQ (delay.getTapDisplay()[0].pan, -1.0f);
    EXPECT_FLOAT_EQ (delay.getTapDisplay()[4].pan, 1.0f / 7.0f);
    EXPECT_FLOAT_EQ (delay.getTapDisplay()[7].pan, 1.0f);

    s.laneDelayPingPong[0] = true;
    FxTest::run (delay, controls, block);

    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ (delay.getTapDisplay()[k].pan < 0.0f, k % 2 == 0) << "tap " << k + 1;
}

TEST_F (DelayFixture, RhythmPicksTheTapTimesOfTheDisplay)
{
    struct Case
    {
        float rhythm;
        float firstThree[3];
    };

    for (const auto& c : { Case { 0.0f, { 1.0f, 2.0f, 3.0f } }, Case { 0.5f, { 0.75f, 1.5f, 2.25f } },
                           Case { 0.75f, { 2.0f / 3.0f, 4.0f / 3.0f, 2.0f } }, Case { 1.0f, { 0.5f, 0.8f, 1.5f } } })
    {
        controls.settings->laneDelayRhythm[0] = c.rhythm;
        auto block = FxTest::noise (2, 64);
        FxTest::run (delay, controls, block);

        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR (delay.getTapDisplay()[k].delaySeconds, c.firstThree[k] * 0.1f, 1.0e-6f) << c.rhythm;
    }
}

TEST_F (DelayFixture, FeedbackNormalisationKeepsTheLoopGainAtTheResolvedFeedback)
{
    struct Case
    {
        float tapFeedback;   ///< all eight taps; 0 selects the default shares
        float expectedRatio; ///< second echo over first
    };

    // Shares summing above 1 are scaled to 1; below 1 they are used as they are.
    for (const auto& c : { Case { 0.5f, 0.9f }, Case { 0.0f, 0.9f }, Case { 0.1f, 0.72f } })
    {
        Delay fresh;
        fresh.prepare (FxTest::specFor());
        controls.settings->laneDelayFeedback[0] = 0.9f;
        controls.settings->laneDelayTapFeedback[0].fill (c.tapFeedback);

        // 50 ms of a 1 kHz tone, which the tone filters pass unchanged, then silence.
        auto signal = FxTest::sine (2, 24000, 1000.0, 0.25f);
        signal.clear (2400, signal.getNumSamples() - 2400);
        FxTest::run (fresh, controls, signal);

        const auto first = FxTest::rms (signal, 0, 4800 + 600, 1200);
        const auto second = FxTest::rms (signal, 0, 9600 + 600, 1200);
        EXPECT_NEAR (second / first, c.expectedRatio, 0.01) << c.tapFeedback;
    }
}

TEST_F (DelayFixture, MixZeroStillFeedsTheLine)
{
    controls.settings->laneDelayMix[0] = 0.0f;
    auto burst = FxTest::noise (2, 2400, 0.5f);
    const auto input = burst;
    FxTest::run (delay, controls, burst);
    EXPECT_TRUE (FxTest::identical (burst, input));

    controls.settings->laneDelayMix[0] = 1.0f;
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    FxTest::run (delay, controls, silence);
    EXPECT_GT (FxTest::rms (silence, 0, 2400, 2400), 0.1);
}

TEST_F (DelayFixture, AOneChannelBlockReadsAndWritesChannelZeroOnly)
{
    controls.settings->laneDelaySpread[0] = 0.6f;
    controls.settings->laneDelayFeedback[0] = 0.5f;
    Delay stereo;
    stereo.prepare (FxTest::specFor());

    auto mono = FxTest::noise (1, 9600, 0.5f);
    juce::AudioBuffer<float> doubled (2, 9600);
    doubled.copyFrom (0, 0, mono, 0, 0, 9600);
    doubled.copyFrom (1, 0, mono, 0, 0, 9600);

    FxTest::run (delay, controls, mono);
    FxTest::run (stereo, controls, doubled);

    for (int i = 0; i < 9600; ++i)
        ASSERT_EQ (mono.getSample (0, i), doubled.getSample (0, i)) << i;
}

TEST_F (DelayFixture, OnsetsCountRisesOfTheInputEnvelope)
{
    juce::AudioBuffer<float> signal (2, 48000);
    signal.clear();

    for (int burst = 0; burst < 3; ++burst)
        for (int i = 0; i < 2400; ++i)
            for (int channel = 0; channel < 2; ++channel)
                signal.setSample (channel, burst * 16000 + i, 0.5f);

    FxTest::run (delay, controls, signal);
    EXPECT_EQ (delay.getOnsetCount(), 3);

    DelayTapFrame frame;
    controls.settings->delaySync = true;
    controls.settings->delayTone = 0.3f;
    delay.fillTapFrame (*controls.settings, frame);
    EXPECT_EQ (frame.tapCount, 8);
    EXPECT_EQ (frame.onsetCount, 3);
    EXPECT_TRUE (frame.sync);
    EXPECT_DOUBLE_EQ (frame.tempo, 120.0);
    EXPECT_FLOAT_EQ (frame.tone, 0.3f);
    EXPECT_DOUBLE_EQ (frame.maximumDelaySeconds, 262144.0 / 48000.0);
    EXPECT_FLOAT_EQ (frame.taps[3].delaySeconds, delay.getTapDisplay()[3].delaySeconds);
}

TEST_F (DelayFixture, FullFeedbackWithCharacterStaysBounded)
{
    // The character stage's cubic used to fold back and run to infinity at high feedback with a loud input.
    for (auto character : { 0.3f, 0.65f, 1.0f })
    {
        Delay fresh;
        fresh.prepare (FxTest::specFor());
        controls.settings->laneDelayFeedback[0] = 0.99f;
        controls.settings->laneDelayCharacter[0] = character;
        controls.settings->laneDelayTime[0] = 20.0f;

        auto signal = FxTest::noise (2, 480000, 4.0f, 9);
        FxTest::run (fresh, controls, signal);
        ASSERT_TRUE (FxTest::allFinite (signal)) << character;
        EXPECT_LT (signal.getMagnitude (0, signal.getNumSamples()), 400.0f) << character;
    }
}

TEST_F (DelayFixture, ANonFiniteEchoClearsTheLine)
{
    controls.settings->laneDelayFeedback[0] = 0.9f;
    auto poisoned = FxTest::noise (2, 512, 0.5f);
    poisoned.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    FxTest::run (delay, controls, poisoned);

    // The bad sample comes back from the line one delay later; from then on the line is clean.
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    FxTest::run (delay, controls, silence);
    EXPECT_TRUE (FxTest::allFinite (silence));
    EXPECT_EQ (silence.getMagnitude (0, 8000, 40000), 0.0f);
}

TEST_F (DelayFixture, ATapPannedHardToOneSideIsHeardOnThatSideAndShownThere)
{
    // At full spread tap 1 sits hard left and tap 8 hard right. One tap at a time sounds a mono click,
    // the others silent: its echo must come from its side, 20 dB at least above the other, and the
    // taps' display must put it on the same side.
    for (const auto& [tap, left] : { std::pair { 0, true }, std::pair { 7, false } })
    {
        Delay fresh;
        fresh.prepare (FxTest::specFor());
        auto& s = *controls.settings;
        s.laneDelaySpread[0] = 1.0f;
        s.laneDelayTapLevel[0].fill (0.0f);
        s.laneDelayTapLevel[0][(size_t) tap] = 1.0f;

        auto click = FxTest::impulse (2, 48000);
        FxTest::run (fresh, controls, click);
        const auto louder = FxTest::rms (click, left ? 0 : 1, 1, 47999);
        const auto quieter = FxTest::rms (click, left ? 1 : 0, 1, 47999);
        ASSERT_GT (louder, 1.0e-3) << "tap " << tap + 1 << " sounds";
        EXPECT_GE (20.0 * std::log10 (louder / juce::jmax (quieter, 1.0e-12)), 20.0)
            << "tap " << tap + 1 << " at pan " << fresh.getTapDisplay()[(size_t) tap].pan << " is heard on the "
            << (left ? "right" : "left");
        EXPECT_EQ (fresh.getTapDisplay()[(size_t) tap].pan, left ? -1.0f : 1.0f) << "tap " << tap + 1 << " as the display shows it";

        DelayTapFrame frame;
        fresh.fillTapFrame (s, frame);
        EXPECT_EQ (frame.taps[(size_t) tap].pan, left ? -1.0f : 1.0f) << "tap " << tap + 1 << " in the panel's frame";
    }
}
