// The Distortion's shapes and its sample-and-hold modes: the shaping
// functions at the values that pin them down, hard clipping that squares a
// quiet sine at full drive, bit crushing to 1/15 steps at 4 bits, holds that
// last across blocks and carry over between BitCrush and RateReduce, and a
// tone of 0.5 that leaves the shaped signal flat.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Distortion.h"

using namespace Vavavovuz;

namespace
{
struct DistortionFixture : ::testing::Test
{
    /** Sets lane 0 and prepares the module with it, so its mixer starts at the mix rather than ramping to it. */
    void start (int mode, float driveDb, float mix)
    {
        auto& s = *controls.settings;
        s.laneDistAlgo[0] = mode;
        s.laneDistDrive[0] = driveDb;
        s.laneDistMix[0] = mix;
        s.laneDistTone[0] = 0.5f;
        s.currentFxLane = 0;
        distortion.updateParameters (s);
        distortion.prepare (FxTest::specFor());
    }

    Distortion distortion;
    FxTest::Controls controls;
};

bool isMultipleOf (float value, float step)
{
    const auto steps = value / step;
    return std::abs (steps - std::round (steps)) < 1.0e-3f;
}
} // namespace

TEST (DistortionShapes, PinnedValues)
{
    struct Case
    {
        float (*shape) (float);
        float input, expected, tolerance;
        const char* what;
    };

    for (const auto& c : { Case { Distortion::shapeTube, 2.0f, 0.5f, 1.0e-7f, "tube of 2" },
                           Case { Distortion::shapeTube, -2.0f, -0.5f, 1.0e-7f, "tube of -2" },
                           Case { Distortion::shapeTape, 0.5f, std::tanh (0.5f), 1.0e-7f, "tape is tanh" },
                           Case { Distortion::shapeDiode, 3.0f, 0.8f, 0.0f, "diode clamps at 0.8" },
                           Case { Distortion::shapeDiode, -0.3f, -0.3f, 0.0f, "diode passes small values" },
                           Case { Distortion::shapeHardClip, -3.0f, -1.0f, 0.0f, "hard clip clamps at 1" },
                           Case { Distortion::shapeWavefold, 0.125f, 1.0f, 2.0e-4f, "fold of 0.125 is sin (pi/2)" },
                           Case { Distortion::shapeWavefold, 0.25f, 0.0f, 1.0e-5f, "fold of 0.25 is about 0" },
                           Case { Distortion::shapeWavefold, 0.0625f, std::sin (juce::MathConstants<float>::pi / 4.0f), 1.0e-5f,
                                  "fold of 1/16 is sin (pi/4)" } })
        EXPECT_NEAR (c.shape (c.input), c.expected, c.tolerance) << c.what;
}

TEST_F (DistortionFixture, HardClipAtFullDriveSquaresAQuietSine)
{
    start (Distortion::hardClip, 36.0f, 1.0f);
    auto signal = FxTest::sine (2, 48000, 100.0, 0.1f);
    FxTest::run (distortion, controls, signal);

    // Full-scale plateaus, and only the edges between them.
    auto nearFull = 0;
    for (int i = 0; i < 48000; ++i)
        if (std::abs (signal.getSample (0, i)) > 0.98f)
            ++nearFull;

    EXPECT_NEAR (signal.getMagnitude (0, 0, 48000), 1.0f, 0.02f);
    EXPECT_GT (nearFull, 48000 * 9 / 10);
}

TEST_F (DistortionFixture, AToneOfHalfIsFlat)
{
    start (Distortion::diode, 0.0f, 1.0f);
    auto signal = FxTest::noise (2, 48000, 0.5f);
    const auto input = signal;
    FxTest::run (distortion, controls, signal);

    // Noise at 0.5 never reaches the diode's 0.8, so the only change would be the shelf's.
    for (int i = 0; i < 48000; ++i)
        ASSERT_NEAR (signal.getSample (1, i), input.getSample (1, i), 1.0e-5f) << i;
}

TEST_F (DistortionFixture, BitCrushAtFourBitsQuantisesToFifteenthsAndStartsFromTheHeldZero)
{
    controls.settings->laneDistBitdepth[0] = 4.0f;
    controls.settings->laneDistDownsample[0] = 0.0f;
    start (Distortion::bitCrush, 0.0f, 1.0f);

    auto signal = FxTest::noise (2, 48000, 0.9f);
    signal.setSample (0, 0, 0.5f);
    const auto input = signal;
    FxTest::run (distortion, controls, signal);

    // The very first sample outputs the initial held value 0; after it, hold length 1 takes every sample.
    EXPECT_NEAR (signal.getSample (0, 0), 0.0f, 1.0e-6f);
    EXPECT_NEAR (signal.getSample (0, 2), std::round (15.0f * input.getSample (0, 2)) / 15.0f, 1.0e-3f);

    for (int i = 0; i < 48000; ++i)
        ASSERT_TRUE (isMultipleOf (signal.getSample (0, i), 1.0f / 15.0f)) << signal.getSample (0, i);
}

TEST_F (DistortionFixture, HoldsLastAcrossBlocksAndCarryOverBetweenBitCrushAndRateReduce)
{
    controls.settings->laneDistRatereduce[0] = 1.0f; // hold length 101
    controls.settings->laneDistDownsample[0] = 1.0f;
    controls.settings->laneDistBitdepth[0] = 16.0f;
    start (Distortion::rateReduce, 0.0f, 1.0f);

    // Blocks of 64 samples, so every hold spans block boundaries.
    auto signal = FxTest::noise (2, 2020 + 53, 0.5f, 4);
    FxTest::run (distortion, controls, signal, 0, 64);

    const auto same = [&signal] (int i)
    { return std::abs (signal.getSample (0, i) - signal.getSample (0, i - 1)) < 1.0e-6f; };
    std::vector<int> runs;
    auto current = 1;

    for (int i = 1; i < signal.getNumSamples(); ++i)
    {
        if (same (i))
            ++current;
        else
        {
            runs.push_back (current);
            current = 1;
        }
    }

    // Every hold, the initial held 0 included, lasts 101 samples; 53 samples of the 21st have passed.
    ASSERT_EQ (runs.size(), 20u);
    for (size_t r = 0; r < runs.size(); ++r)
        EXPECT_EQ (runs[r], 101) << "run " << r;

    // Switching to BitCrush mid-hold continues it: the next sample repeats the held value.
    const auto lastHeld = signal.getSample (0, signal.getNumSamples() - 1);
    controls.settings->laneDistAlgo[0] = Distortion::bitCrush;
    auto next = FxTest::noise (2, 1, 0.5f, 5);
    FxTest::run (distortion, controls, next, 0, 64);
    EXPECT_NEAR (next.getSample (0, 0), lastHeld, 2.0f / 65535.0f);
}
