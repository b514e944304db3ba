// Phase warps, their bandwidth factors and the read-frequency estimate of the
// wavetable oscillators.
#include "engine/oscillators/WavetableOscillatorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Oscillators;

TEST (WavetableOscillatorMathTest, NoWarpOrNoAmountLeavesThePhase)
{
    for (auto p : { 0.0f, 0.1f, 0.5f, 0.999f })
    {
        EXPECT_EQ (applyPhaseWarp (p, 0, 0.7f), p);

        for (int mode = 1; mode <= 7; ++mode)
            EXPECT_FLOAT_EQ (applyPhaseWarp (p, mode, 0.0f), p) << mode;
    }
}

TEST (WavetableOscillatorMathTest, WarpShapes)
{
    constexpr float twoPi = 6.2831855f;
    EXPECT_NEAR (applyPhaseWarp (0.5f, 1, 1.0f), std::pow (0.5f, 4.0f), 1e-6f);         // Bend +
    EXPECT_NEAR (applyPhaseWarp (0.5f, 1, -1.0f), 1.0f - std::pow (0.5f, 4.0f), 1e-6f); // Bend -
    EXPECT_NEAR (applyPhaseWarp (0.3f, 2, 1.0f), 0.7f, 1e-5f);                          // Sync: 2.7 wrapped
    EXPECT_NEAR (applyPhaseWarp (0.9f, 3, 0.5f), 0.1f, 1e-6f);                          // Mirror above 0.5
    EXPECT_NEAR (applyPhaseWarp (0.2f, 3, -0.5f), 0.8f, 1e-6f);                         // Mirror below 0.5

    for (auto p : { 0.1f, 0.3f, 0.6f, 0.85f })
        EXPECT_NEAR (applyPhaseWarp (p, 4, 0.8f), p + 0.25f * 0.8f * std::sin (twoPi * p), 2e-5f) << p; // FM

    EXPECT_NEAR (applyPhaseWarp (0.3f, 5, 1.0f), 0.25f, 1e-6f); // Quantize to quarters
    EXPECT_NEAR (applyPhaseWarp (0.2f, 6, 1.0f), 0.2f + 0.12f * std::sin (2.0f * twoPi * 0.2f), 1e-6f);

    // Soft sync restarts inside the cycle and ends at the cycle's end.
    EXPECT_NEAR (applyPhaseWarp (0.22f, 7, 1.0f), 0.98f, 1e-5f); // the top at g
    EXPECT_NEAR (applyPhaseWarp (0.3f, 7, 1.0f), 0.03f, 1e-5f);  // fallen back at f
    EXPECT_NEAR (applyPhaseWarp (0.999f, 7, 1.0f), 0.999f, 0.01f);

    for (int mode = 0; mode <= 8; ++mode)
        for (auto p : { 0.0f, 0.25f, 0.75f, 0.9999f })
            for (auto a : { -1.0f, -0.3f, 0.4f, 1.0f })
            {
                const auto w = applyPhaseWarp (p, mode, a);
                EXPECT_TRUE (w >= 0.0f && w < 1.0f) << mode << " " << p << " " << a;
            }
}

TEST (WavetableOscillatorMathTest, BandwidthFactors)
{
    const float expected[] = { 1.0f, 4.0f, 9.0f, 3.0f, 2.6f, 5.0f, 2.55f, 18.0f, 1.0f };

    for (int mode = 0; mode <= 8; ++mode)
        EXPECT_FLOAT_EQ (warpBandwidthFactor (mode, -1.0f), expected[mode]) << mode;

    EXPECT_FLOAT_EQ (warpBandwidthFactor (2, std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_FLOAT_EQ (warpBandwidthFactor (7, 0.5f), 1.0f + 17.0f * 0.25f * 2.0f);
}

TEST (WavetableOscillatorMathTest, ReadFrequencyFollowsPhaseSpeedAndWarp)
{
    constexpr float rate = 48000.0f;
    WavetableVoice voice;

    EXPECT_FLOAT_EQ (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.0f, 0, 0.0f, rate), 440.0f);
    EXPECT_TRUE (voice.hasLastPhaseInput);
    EXPECT_FLOAT_EQ (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.0f, 2, 1.0f, rate), 9.0f * 440.0f); // Sync at 1

    // A phase input moving by 0.05 cycles per sample reads as 2400 Hz faster.
    EXPECT_NEAR (effectiveReadFrequency (voice, 440.0f, 440.0f / rate, 0.05f, 0, 0.0f, rate), 440.0f + 2400.0f, 0.1f);
    EXPECT_FLOAT_EQ (voice.lastPhaseInput, 0.05f);

    WavetableVoice other;
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, 0.0f, 0.0f, 0.0f, 0, 0.0f, rate), 1.0f);
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, 40000.0f, 0.8f, 0.0f, 0, 0.0f, rate), 0.49f * rate);
    EXPECT_FLOAT_EQ (effectiveReadFrequency (other, std::numeric_limits<float>::infinity(), 0.01f,
                                             std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, -1.0f),
                     441.0f);
}
