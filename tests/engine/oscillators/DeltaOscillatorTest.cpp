// Delta oscillator: its six waves, bent feedback, the held noise and resets.
#include "engine/oscillators/DeltaOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Oscillators;

namespace
{
// Runs the oscillator one sample at a time and checks each result against a closed form, a fixed
// value or a second instance. makeDelta prepares the rate, then picks the wave, so every test
// starts from the same state. Waves 0 to 3 follow the phase that getPhase reports, while 4 and 5
// draw from the noise source, which is seeded first so that a run repeats. Tests that compare two
// instances give both the same rate and the same sequence of calls.
DeltaOscillator makeDelta (int wave, double rate = 44100.0)
{
    DeltaOscillator delta;
    delta.prepare (rate);
    delta.setWaveform (wave);
    return delta;
}
} // namespace

TEST (DeltaOscillatorTest, SineWithoutFeedbackIsPure)
{
    auto delta = makeDelta (0);

    for (int i = 0; i < 1000; ++i)
    {
        // The phase is read before the render, because render returns the sample at the current
        // phase and then moves on. Read afterwards, it would belong to the next sample.
        const auto expected = std::sin (6.2831855f * delta.getPhase());
        ASSERT_NEAR (delta.render (440.0f, 0.0f, 0.0f), expected, 1.0e-6f);
    }
}

TEST (DeltaOscillatorTest, FeedbackBendsTheReadPhaseButNotItsAdvance)
{
    auto plain = makeDelta (0);
    auto bent = makeDelta (0);
    float difference = 0.0f;

    for (int i = 0; i < 4410; ++i)
    {
        const auto a = plain.render (220.0f, 0.0f, 0.0f);
        const auto b = bent.render (220.0f, 1.0f, 0.0f);
        ASSERT_TRUE (b >= -1.0f && b <= 1.0f);
        difference = std::max (difference, std::abs (a - b));
    }

    EXPECT_GT (difference, 0.5f);
    // 4410 samples at 220 Hz are 22 cycles, so any feedback leaking into the advance would have
    // added up by now.
    EXPECT_FLOAT_EQ (plain.getPhase(), bent.getPhase()) << "only the read is bent";
}

TEST (DeltaOscillatorTest, FrequencyIsCappedBelowNyquist)
{
    auto delta = makeDelta (2, 48000.0);
    // The phase starts at 0, so after one render it equals the increment itself: the cap of 0.499
    // cycles per sample. The next two renders must add nothing to it, which is why all three share
    // one oscillator and run in this order.
    delta.render (1.0e9f, 0.0f, 0.0f);
    EXPECT_NEAR (delta.getPhase(), 0.499f, 1.0e-6f);
    delta.render (std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    EXPECT_NEAR (delta.getPhase(), 0.499f, 1.0e-6f) << "NaN counts as 0 Hz";
    delta.render (-500.0f, 0.0f, 0.0f);
    EXPECT_NEAR (delta.getPhase(), 0.499f, 1.0e-6f) << "negative counts as 0 Hz";
}

TEST (DeltaOscillatorTest, TonalWavesHaveTheirShapes)
{
    struct Case
    {
        int wave;
        float atQuarter;
        float atThreeQuarters;
    };

    // At 44100 Hz a 100 Hz cycle lasts 441 samples, so sample 110 sits at phase 0.249 and sample
    // 330 at 0.748. Wave 2 rises from -1 to 1 and is near -0.5 and 0.5 there; wave 3 is at its
    // high and low level.
    for (const auto& c : { Case { 2, -0.5f, 0.5f }, Case { 3, 1.0f, -1.0f } })
    {
        auto delta = makeDelta (c.wave);
        float quarter = 0.0f, threeQuarters = 0.0f;

        for (int i = 0; i < 441; ++i)
        {
            const auto v = delta.render (100.0f, 0.0f, 0.0f);
            quarter = i == 110 ? v : quarter;
            threeQuarters = i == 330 ? v : threeQuarters;
        }

        EXPECT_NEAR (quarter, c.atQuarter, 0.01f) << "wave " << c.wave;
        EXPECT_NEAR (threeQuarters, c.atThreeQuarters, 0.01f) << "wave " << c.wave;
    }

    // The triangle comes from an integrator that starts at 0, so the test asks for its swing over
    // 1000 cycles, not for values at fixed phases.
    auto triangle = makeDelta (1);
    float low = 0.0f, high = 0.0f;

    for (int i = 0; i < 44100; ++i)
    {
        const auto v = triangle.render (1000.0f, 0.0f, 0.0f);
        low = std::min (low, v);
        high = std::max (high, v);
    }

    EXPECT_GT (high, 0.5f);
    EXPECT_LT (low, -0.5f);
}

TEST (DeltaOscillatorTest, SwitchingToTriangleRestartsItsIntegrator)
{
    // Same phase, one with a warm integrator switched away and back, one that
    // only now becomes a triangle: both integrate from 0.
    auto warm = makeDelta (1);
    auto fresh = makeDelta (2);

    for (int i = 0; i < 100; ++i)
    {
        warm.render (1000.0f, 0.0f, 0.0f);
        fresh.render (1000.0f, 0.0f, 0.0f);
    }

    // The detour through wave 2 makes the return to 1 a real change of wave, which is what
    // restarts the integrator.
    warm.setWaveform (2);
    warm.setWaveform (1);
    fresh.setWaveform (1);

    for (int i = 0; i < 50; ++i)
        ASSERT_EQ (warm.render (1000.0f, 0.0f, 0.0f), fresh.render (1000.0f, 0.0f, 0.0f));
}

TEST (DeltaOscillatorTest, NoiseIsHeldForTheFeedbackTime)
{
    auto white = makeDelta (4, 48000.0);
    white.getNoiseSource().setSeed (1);
    auto previous = white.render (100.0f, 0.0f, 0.0f);

    for (int i = 0; i < 1000; ++i)
    {
        const auto v = white.render (100.0f, 0.0f, 0.0f);
        ASSERT_NE (v, previous) << "feedback 0 draws every sample";
        ASSERT_TRUE (v >= -1.0f && v < 1.0f);
        previous = v;
    }

    for (const auto wave : { 4, 5 })
    {
        auto held = makeDelta (wave, 48000.0);
        held.getNoiseSource().setSeed (2);
        const auto first = held.render (100.0f, 1.0f, 0.0f);
        // The first render already counts as one held sample. At 48 kHz 50 ms are 2400 samples,
        // and the one on which the value was drawn makes 2401. The limit of 10000 ends the loop if
        // the value never changes.
        int run = 1;

        while (held.render (100.0f, 1.0f, 0.0f) == first && run < 10000)
            ++run;

        EXPECT_EQ (run, 2401) << "wave " << wave << ": 50 ms at 48 kHz plus one sample";
        EXPECT_EQ (held.getPhase(), 0.0f) << "noise does not advance the phase";
    }
}

TEST (DeltaOscillatorTest, ResetKeepsRateAndWave)
{
    auto delta = makeDelta (3, 96000.0);

    // These renders move the phase and fill the feedback memory. Exact equality with a fresh
    // oscillator further down then shows that reset leaves nothing of either behind.
    for (int i = 0; i < 77; ++i)
        delta.render (1234.0f, 0.7f, 0.0f);

    delta.reset();
    EXPECT_EQ (delta.getPhase(), 0.0f);
    EXPECT_EQ (delta.getWaveform(), 3);
    auto fresh = makeDelta (3, 96000.0);

    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (delta.render (1234.0f, 0.7f, 0.0f), fresh.render (1234.0f, 0.7f, 0.0f));

    delta.setWaveform (42);
    EXPECT_EQ (delta.getWaveform(), 5);
    delta.prepare (-1.0);
    delta.setWaveform (2);
    // The hundred samples above left the phase near 0.285 (100 * 1234 / 96000 = 1.285 cycles).
    // Reading 0.25 therefore also needs the calls just before this one to have brought it back to
    // 0.
    delta.render (44100.0f * 0.25f, 0.0f, 0.0f);
    EXPECT_NEAR (delta.getPhase(), 0.25f, 1.0e-6f) << "a bad rate counts as 44100 Hz";
}

TEST (DeltaOscillatorTest, NonFiniteAndHugeInputsStayFinite)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();

    for (int wave = 0; wave < 6; ++wave)
    {
        auto delta = makeDelta (wave);

        // One oscillator goes through all the combinations without a reset, so a non-finite value
        // kept in its state by one of them would show up in the next.
        for (const auto f : { nan, 1.0e38f, -1.0e38f })
        {
            for (const auto pm : { nan, 1.0e30f, -1.0e30f, 0.3f })
            {
                for (int i = 0; i < 32; ++i)
                {
                    const auto v = delta.render (f, nan, pm);
                    ASSERT_TRUE (std::isfinite (v)) << "wave " << wave;
                    ASSERT_TRUE (delta.getPhase() >= 0.0f && delta.getPhase() < 1.0f);
                }
            }
        }
    }
}
