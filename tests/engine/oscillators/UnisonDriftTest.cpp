// Analog drift: its depth and rate, and that both are independent of the
// internal rate.
#include "engine/oscillators/UnisonDrift.h"

#include "engine/oscillators/OscillatorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace OMBRIX::Oscillators;

namespace
{
// Drift of voice 0 in cents, sampled every millisecond for the given seconds.
std::vector<float> driftTrace (double sampleRate, float amount, double seconds, uint32_t seed = 99)
{
    UnisonDrift drift;
    drift.setAmount (amount);
    drift.start (seed);
    std::vector<float> trace;
    // The step is fractional at 44100 Hz (44.1 samples), so the next position is kept as a double.
    const auto samplesPerMs = sampleRate / 1000.0;
    double next = 0.0;

    for (int64_t n = 0; n < (int64_t) (seconds * sampleRate); ++n)
    {
        drift.advance (sampleRate);

        // Takes the first sample at or after each millisecond: 0, 45, 89 and 133 at 44100 Hz.
        // Traces of equal duration thus get one point per millisecond at the rates used here.
        if ((double) n >= next)
        {
            // An offset of 0 gives 0 cents, one of 0.01 about 17.2 cents.
            trace.push_back ((float) (1200.0 * std::log2 (1.0 + (double) drift.getRatioOffset (0))));
            next += samplesPerMs;
        }
    }

    return trace;
}

float maxDeviation (const std::vector<float>& trace)
{
    // Depth is measured from the mean, so a trace that merely sits off pitch has none. An empty
    // trace skips both loops and returns 0.
    float mean = 0.0f;

    for (const auto v : trace)
        mean += v / (float) trace.size();

    float deviation = 0.0f;

    for (const auto v : trace)
        deviation = std::max (deviation, std::abs (v - mean));

    return deviation;
}

// Turning points per second of a trace sampled every millisecond.
float turnsPerSecond (const std::vector<float>& trace)
{
    int turns = 0;
    // Zero makes the first product zero, so the first slope sets a direction without counting as a
    // turn.
    float lastSlope = 0.0f;

    for (size_t i = 1; i < trace.size(); ++i)
    {
        const auto slope = trace[i] - trace[i - 1];

        // A flat step keeps the earlier slope, so the values 0, 1, 1, 0 still count as one turn.
        if (slope == 0.0f)
            continue;

        if (slope * lastSlope < 0.0f)
            ++turns;

        lastSlope = slope;
    }

    return (float) turns / ((float) trace.size() / 1000.0f);
}
} // namespace

TEST (UnisonDriftTest, ReachesItsDepth)
{
    for (const auto amount : { 0.25f, 1.0f })
    {
        const auto trace = driftTrace (44100.0, amount, 20.0);
        const auto depth = maxDeviation (trace);
        // At full drift the deviation must lie between 12 and 41.6 cents, at 0.25 between 3 and
        // 10.4.
        EXPECT_GT (depth, 0.6f * 20.0f * amount) << "drift " << amount;
        EXPECT_LT (depth, 1.6f * (20.0f + 6.0f) * amount) << "drift " << amount;
    }
}

TEST (UnisonDriftTest, WandersAtItsRate)
{
    for (const auto amount : { 0.0f + 0.01f, 0.5f, 1.0f })
    {
        // Each new target is a turn at most, and most targets are one.
        const auto turns = turnsPerSecond (driftTrace (44100.0, amount, 20.0));
        const auto rate = UnisonDrift::wanderRateHz (amount);
        EXPECT_LE (turns, rate * 1.05f) << "drift " << amount;
        EXPECT_GE (turns, rate * 0.4f) << "drift " << amount;
    }
}

TEST (UnisonDriftTest, IsTheSameAtEveryInternalRate)
{
    // The traces share the default seed, so they can be compared point by point.
    const auto base = driftTrace (44100.0, 0.8f, 3.0);
    const auto doubled = driftTrace (88200.0, 0.8f, 3.0);
    const auto quadrupled = driftTrace (176400.0, 0.8f, 3.0);
    ASSERT_EQ (base.size(), quadrupled.size());

    for (size_t i = 0; i < base.size(); ++i)
    {
        // The points are not taken at quite the same instant: the second lies at 1.02 ms for 44100
        // Hz and at 1.009 ms for 88200 Hz. The tolerance leaves room for that.
        ASSERT_NEAR (base[i], doubled[i], 0.05f) << "ms " << i;
        ASSERT_NEAR (base[i], quadrupled[i], 0.05f) << "ms " << i;
    }
}

TEST (UnisonDriftTest, VoicesShareOnlyPartOfTheirWander)
{
    UnisonDrift drift;
    drift.setAmount (1.0f);
    drift.start (5);
    float difference = 0.0f;

    for (int n = 0; n < 44100 * 4; ++n)
    {
        drift.advance (44100.0);
        // Keeps the widest gap of the four seconds, since the voices may cross again later.
        difference = std::max (difference, std::abs (drift.getControlCents (0) - drift.getControlCents (1)));
    }

    EXPECT_GT (difference, 5.0f) << "voices drift apart";
    EXPECT_NEAR (UnisonDrift::sharedShare (0.0f), 0.15f, 1.0e-6f);
    EXPECT_NEAR (UnisonDrift::sharedShare (1.0f), 0.30f, 1.0e-6f);
}

TEST (UnisonDriftTest, OffIsExactlyUnity)
{
    UnisonDrift drift;
    // A NaN amount has to count as no drift.
    drift.setAmount (std::nanf (""));
    drift.start (5);
    EXPECT_FALSE (drift.isActive());

    for (int n = 0; n < 1000; ++n)
        drift.advance (44100.0);

    for (int i = 0; i < kMaxUnisonVoices; ++i)
        EXPECT_EQ (drift.getRatioOffset (i), 0.0f);
}

TEST (UnisonDriftTest, SameSeedSameWander)
{
    EXPECT_EQ (driftTrace (48000.0, 0.7f, 0.5, 1234), driftTrace (48000.0, 0.7f, 0.5, 1234));
    EXPECT_NE (driftTrace (48000.0, 0.7f, 0.5, 1234), driftTrace (48000.0, 0.7f, 0.5, 4321));
}

TEST (UnisonDriftTest, OnlyTheSoundingVoicesMoveOn)
{
    // Voices past the sounding count finish their present ramp and then hold,
    // while the sounding ones keep wandering.
    UnisonDrift drift;
    drift.setAmount (1.0f);
    drift.start (42);

    for (int n = 0; n < 64; ++n)
        drift.advance (48000.0, 3);

    // Voice 5 is past the three sounding ones and must have ended its ramp within the 64 samples,
    // or the exact comparison below would see it move.
    const auto held = drift.getRatioOffset (5);
    const auto moving = drift.getRatioOffset (1);

    for (int n = 0; n < 48000; ++n)
        drift.advance (48000.0, 3);

    EXPECT_EQ (drift.getRatioOffset (5), held);
    EXPECT_NE (drift.getRatioOffset (1), moving);
}
