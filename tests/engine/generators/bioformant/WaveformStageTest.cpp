// Bioformant waveform stage: the tissue saturator's minimum mix and its off case, and
// finalisation's silence guard, seam ends and level laws.
#include "engine/generators/bioformant/WaveformStage.h"

#include "engine/generators/GeneratorConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OMBRIX::Generators::Bioformant
{
namespace
{
OrganismInputs quietTissueInputs()
{
    auto in = readInputs (keyedDefaults (parameterTable()));
    in.grit = 0.0f;
    in.mucosa = 0.0f;
    in.turbulence = 0.0f;
    in.exciterMode = 0;
    in.species = 2;
    return in;
}

FrameSamples sineFrame (float amplitude)
{
    FrameSamples frame {};
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = amplitude * std::sin (kTwoPi * 3.0f * (float) i / 2048.0f);
    return frame;
}

double rms (const FrameSamples& x)
{
    double sum = 0.0;
    for (const auto s : x)
        sum += (double) s * s;
    return std::sqrt (sum / 2048.0);
}

TEST (WaveformStageTest, TheSaturatorKeepsAMinimumMixExceptForTheBreathyExciter)
{
    auto in = quietTissueInputs();
    const auto state = computeFrameState (in, 0.5f);
    const auto stats = analyseAreaProfile (buildAreaProfile (in, state), state);
    const auto original = sineFrame (0.5f);

    // Mix 0.045: the frame moves, but only by a few per cent of its shaping.
    auto shaped = original;
    applyTissueShaper (in, 10, state, stats, shaped);
    EXPECT_NE (shaped, original);
    float largestMove = 0.0f;
    for (size_t i = 0; i < shaped.size(); ++i)
        largestMove = std::max (largestMove, std::abs (shaped[i] - original[i]));
    EXPECT_LT (largestMove, 0.1f);

    // Exciter mode 3 takes the mix below zero: the frame is left as it was.
    in.exciterMode = 3;
    auto untouched = original;
    applyTissueShaper (in, 10, state, stats, untouched);
    EXPECT_EQ (untouched, original);
}

TEST (WaveformStageTest, FinalisationLeavesSilenceSilentAndKeepsTheEnds)
{
    auto in = quietTissueInputs();
    FrameSamples silent {};
    finaliseFrame (in, silent);
    for (const auto s : silent)
        ASSERT_EQ (s, 0.0f);

    auto frame = sineFrame (0.9f);
    frame[5] = std::numeric_limits<float>::quiet_NaN();
    finaliseFrame (in, frame);
    float peak = 0.0f;
    double mean = 0.0;
    for (const auto s : frame)
    {
        ASSERT_TRUE (std::isfinite (s));
        peak = std::max (peak, std::abs (s));
        mean += s;
    }
    EXPECT_LE (peak, 0.988f);
    EXPECT_NEAR (mean / 2048.0, 0.0, 1.0e-4);

    // Norm mode 0 moves the RMS 60 % of the way (in ratio) towards 0.215 x trim.
    const auto target = 0.215 * speciesRow (in.species).levelTrim;
    const auto peakNormalisedRms = 0.92 / std::sqrt (2.0);
    EXPECT_NEAR (rms (frame), peakNormalisedRms * ((target / peakNormalisedRms - 1.0) * 0.6 + 1.0), 2.0e-3);
}

TEST (WaveformStageTest, ALoudFrameIsScaledToThePeakLimitNotClipped)
{
    // Norm mode 1 leaves loud frames at their level, so the limit alone brings this one down:
    // it must scale the whole frame (the shape kept), where a clip would flatten its crests.
    auto in = quietTissueInputs();
    in.normMode = 1;
    auto reference = sineFrame (0.6f); // below the limit: only cleaned
    finaliseFrame (in, reference);
    float referencePeak = 0.0f;
    for (const auto s : reference)
        referencePeak = std::max (referencePeak, std::abs (s));
    ASSERT_GT (referencePeak, 0.5f);
    ASSERT_LT (referencePeak, 0.988f);

    auto loud = sineFrame (1.8f);
    finaliseFrame (in, loud);
    float peak = 0.0f;
    for (size_t i = 0; i < loud.size(); ++i)
    {
        peak = std::max (peak, std::abs (loud[i]));
        ASSERT_NEAR (loud[i], reference[i] * 0.988f / referencePeak, 2.0e-6f) << "sample " << i;
    }
    EXPECT_LE (peak, 0.988f);
    EXPECT_GE (peak, 0.988f - 1.0e-6f);
}

TEST (WaveformStageTest, NormModeOneOnlyRaisesQuietFrames)
{
    auto in = quietTissueInputs();
    in.normMode = 1;

    auto loud = sineFrame (0.5f); // RMS 0.35, above the highest target 0.175
    auto reference = loud;
    finaliseFrame (in, loud);
    EXPECT_NEAR (rms (loud), rms (reference), 1.0e-4);

    auto quiet = sineFrame (0.01f);
    finaliseFrame (in, quiet);
    EXPECT_GT (rms (quiet), 0.01 / std::sqrt (2.0) * 1.5);
    EXPECT_LE (rms (quiet), 0.175);
}
} // namespace
} // namespace OMBRIX::Generators::Bioformant
