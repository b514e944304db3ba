// AION spectra: the spectral ceiling and its roll-off, the partial floors, the phase laws'
// quiet low bins and the band balance's tolerance.
#include "AionTestSupport.h"

#include "engine/generators/aion/AionColouring.h"
#include "engine/generators/aion/AionMagnitudes.h"
#include "engine/generators/aion/AionWorldCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OMBRIX::Generators::Aion
{
namespace
{
using AionTestSupport::makeDerivedState;

std::unique_ptr<AionState> magnitudeState (const std::vector<std::pair<int, float>>& overrides)
{
    auto state = AionTestSupport::makeFieldState (overrides);
    synthesiseMagnitudes (*state);
    return state;
}

TEST (AionSpectraTest, TheCeilingClampsAndRollsOffToOnePercent)
{
    const auto low = magnitudeState ({ { spectralCeilingId, 0.0f }, { perceptualFocusId, 1.0f }, { brightnessId, 0.0f } });
    const auto ceiling = spectralCeiling (*low);
    EXPECT_EQ (ceiling.bin, 96);
    EXPECT_EQ (ceiling.end, 192);

    // From the roll-off end on, bins keep only 1 % of what the layers give.
    for (const auto& row : low->magnitudes)
        for (size_t k = 192; k < (size_t) kBins; ++k)
            ASSERT_LT (row[k], 0.001f) << k;

    // The brightest world's ceiling (0.74 x 1.08 x 768) rolls off to the top bin.
    auto high = makeDerivedState ({ { spectralCeilingId, 1.0f }, { perceptualFocusId, 0.0f }, { brightnessId, 1.0f }, { worldTypeId, 6.0f } });
    EXPECT_EQ (spectralCeiling (*high).bin, 614);
    EXPECT_EQ (spectralCeiling (*high).end, 1024);
}

TEST (AionSpectraTest, LowPartialsNeverFallBelowTheirFloor)
{
    for (int w = 0; w < kNumWorlds; ++w)
    {
        const auto state = magnitudeState ({ { worldTypeId, (float) w }, { harmonicGravityId, 0.0f } });
        const auto anchor = std::max (state->row.anchorFloor * 0.6f, state->in.LA);

        for (int z = 0; z < kFrames; ++z)
        {
            const auto& row = state->magnitudes[(size_t) z];
            EXPECT_EQ (row[0], 0.0f);
            EXPECT_EQ (row[1024], 0.0f);
            for (int k = 1; k <= 18; ++k)
                ASSERT_GE (row[(size_t) k], partialFloor (*state, k, z, state->in.GR, anchor)) << "world " << w << " bin " << k;
        }
    }
}

TEST (AionSpectraTest, PhaseLawsLeaveTheLowestBinsAtZero)
{
    for (const auto law : { 0.0f, 3.0f, 4.0f, 5.0f })
    {
        auto state = magnitudeState ({ { phaseLawId, law } });
        blendWorldBinModel (*state);
        colourForWorld (*state);
        balanceBands (*state);
        applyPhaseLaw (*state);

        for (int z = 0; z < kFrames; ++z)
        {
            for (int k = 0; k <= 10; ++k)
                ASSERT_EQ (state->phases[(size_t) z][(size_t) k], 0.0f) << "law " << law << " bin " << k;

            // Consecutive frames never differ by more than half a turn in a bin.
            if (z > 0)
            {
                for (int k = 11; k < kBins - 1; ++k)
                    ASSERT_LE (std::abs (state->phases[(size_t) z][(size_t) k] - state->phases[(size_t) z - 1][(size_t) k]), 3.1416f);
            }
        }
    }
}

TEST (AionSpectraTest, BandsWithinToleranceKeepUnitGain)
{
    // Harmonic Lifeform's targets 0.55, 0.30, 0.11, 0.04: a spectrum built to them exactly
    // only meets the notch and the ripple, which stay well under a few per cent here.
    auto state = makeDerivedState ({ { worldTypeId, 0.0f } });
    const float shares[] = { 0.55f, 0.30f, 0.11f, 0.04f };
    const int firsts[] = { 1, 19, 65, 193 }, lasts[] = { 18, 64, 192, 1023 };
    for (auto& row : state->magnitudes)
    {
        row.fill (0.0f);
        for (size_t b = 0; b < 4; ++b)
            for (int k = firsts[b]; k <= lasts[b]; ++k)
                row[(size_t) k] = std::sqrt (shares[b] / (float) (lasts[b] - firsts[b] + 1));
    }
    const auto before = state->magnitudes;

    balanceBands (*state);

    for (size_t z = 0; z < (size_t) kFrames; ++z)
        for (int k = 19; k < 128; ++k) // below the notch and ripple ramps of this world
            ASSERT_NEAR (state->magnitudes[z][(size_t) k], before[z][(size_t) k], 0.01f * before[z][(size_t) k]) << k;
}
} // namespace
} // namespace OMBRIX::Generators::Aion
