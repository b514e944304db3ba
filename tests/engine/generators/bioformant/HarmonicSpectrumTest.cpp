// Bioformant harmonic spectrum: grit off leaves no roughness, the golden phase law, the
// band-energy cap, and the breath layer as the only source of noise-like change.
#include "engine/generators/bioformant/HarmonicSpectrum.h"

#include "engine/generators/bioformant/BioformantMath.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators::Bioformant
{
namespace
{
OrganismInputs defaultInputs()
{
    return readInputs (keyedDefaults (parameterTable()));
}

TEST (HarmonicSpectrumTest, WithoutGritThereIsNoRoughness)
{
    auto in = defaultInputs();
    in.grit = 0.0f;
    const auto state = computeFrameState (in, 0.4f);

    for (int n : { 1, 2, 37, 240, 900 })
    {
        EXPECT_EQ (roughnessFactor (in, n, state, 0x1234u), 1.0f) << n;
        EXPECT_EQ (roughnessPhase (in, n, state, 0x1234u), 0.0f) << n;
    }

    in.grit = 1.0f;
    for (int n : { 1, 37, 240, 900 })
    {
        const auto factor = roughnessFactor (in, n, state, 0x1234u);
        EXPECT_GE (factor, 0.42f);
        EXPECT_LE (factor, 1.92f);
        EXPECT_LE (std::abs (roughnessPhase (in, n, state, 0x1234u)), 0.46f);
    }
}

TEST (HarmonicSpectrumTest, PhaseLawTwoStepsATenthOfTheGoldenAnglePerHarmonic)
{
    auto in = defaultInputs();
    in.phaseLaw = 2;

    for (int f : { 0, 40 })
        for (int n : { 1, 10, 500, 900 })
        {
            const auto offset = phaseLawOffset (in, n, 0xabcdu, f);
            EXPECT_NEAR (std::remainder (offset - 0.23999631f * (float) n, kTwoPi), 0.0f, 2.0e-4f) << n;
            EXPECT_LE (std::abs (offset), kPi);
        }
}

TEST (HarmonicSpectrumTest, BandEnergyIsCappedOnlyWhenAboveTheCap)
{
    HarmonicRow row {};
    for (size_t n = 1; n <= 32; ++n)
        row[n] = 5.0f; // energy 800

    limitBandEnergy (row, 1, 32, 390.0f);
    float energy = 0.0f;
    for (size_t n = 1; n <= 32; ++n)
        energy += row[n] * row[n];
    EXPECT_NEAR (energy, 390.0f, 1.0e-3f);

    const auto capped = row;
    limitBandEnergy (row, 1, 32, 390.0f * 1.01f);
    EXPECT_EQ (row, capped);

    // The range ends at bin 1024 whatever the last harmonic asked for.
    row.fill (1.0f);
    limitBandEnergy (row, 1000, 5000, 1.0f);
    EXPECT_NEAR (row[1024], 1.0f / std::sqrt (25.0f), 1.0e-6f);
    EXPECT_EQ (row[999], 1.0f);
}

TEST (HarmonicSpectrumTest, AmplitudesStayWithinTheModelsRange)
{
    auto in = defaultInputs();
    in.breathMix = 0.0f; // no breath layer: only the harmonic model and the caps
    in.brightness = 0.0f;

    HarmonicRow amplitude {}, phase {};
    synthesizeHarmonics (in, 20, amplitude, phase);

    for (size_t n = 1; n <= (size_t) kTopHarmonic; ++n)
    {
        ASSERT_GT (amplitude[n], 0.0f) << n;
        ASSERT_LE (amplitude[n], std::exp (6.5f)) << n;
        ASSERT_LE (std::abs (phase[n]), kPi + 1.0e-6f) << n;
    }

    // Brightness 0 rolls off from harmonic 273 and is at the floor from 420 on.
    for (size_t n = 420; n <= (size_t) kTopHarmonic; ++n)
        ASSERT_LE (amplitude[n], std::exp (-14.0f) * 1.0001f) << n;
    EXPECT_GT (amplitude[1], 1.0e-2f);

    for (size_t n = 901; n < (size_t) kHarmonicRowSize; ++n)
        ASSERT_EQ (amplitude[n], 0.0f);
}
} // namespace
} // namespace OMBRIX::Generators::Bioformant
