// AION genome and world derivation: the 24-bit variant code, the world tables' bounds and
// the purity of the hash family.
#include "AionTestSupport.h"

#include "engine/generators/aion/AionHashes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OMBRIX::Generators::Aion
{
namespace
{
using AionTestSupport::makeDerivedState;

// Checks the values derived before any field or frame exists: the variant code, the tables of each
// world and the noise functions. States come from the support header, which reads the controls,
// derives the genome and then applies the world, so a test only overrides parameters and reads
// results. The noise functions need no state and are called directly.
TEST (AionGenomeTest, TheVariantBecomesA24BitCode)
{
    // Full scale is 2^24 - 1 = 16777215, which a float holds exactly. Variant 0.5 expects 8388608,
    // one more than cutting 16777215 / 2 = 8388607.5 down would give, and -3 must stop at 0.
    const std::pair<float, uint32_t> cases[] = { { 0.0f, 0u }, { 1.0f, 16777215u }, { 0.5f, 8388608u }, { -3.0f, 0u } };
    for (const auto& [variant, code] : cases)
        EXPECT_EQ (makeDerivedState ({ { genomeVariantId, variant } })->genomeVariantCode, code) << variant;

    // Another world seeds another genome from the same variant.
    EXPECT_NE (makeDerivedState ({ { worldTypeId, 1.0f } })->genomeSeed, makeDerivedState ({ { worldTypeId, 2.0f } })->genomeSeed);
}

TEST (AionGenomeTest, WorldTablesKeepTheirBounds)
{
    for (int w = 0; w < kNumWorlds; ++w)
    {
        const auto state = makeDerivedState ({ { worldTypeId, (float) w } });

        for (const auto ratio : state->partialRatios)
            EXPECT_GE (ratio, w == 5 ? 1.5f : 0.45f) << "world " << w;

        for (size_t j = 0; j < 8; ++j)
        {
            // World 4 has a floor that rises with the index: 44 for j = 0 and 44 + 34 x 7 = 282
            // for j = 7. Its centres therefore cannot collapse onto the low bins.
            EXPECT_GE (state->formantCentres[j], w == 4 ? std::min (44.0f + 34.0f * (float) j, 760.0f) : 14.0f) << "world " << w;
            EXPECT_LE (state->formantCentres[j], 760.0f);
        }

        for (const auto offset : state->phaseOffsets)
            EXPECT_LE (std::abs (offset), 3.1415927f);

        // The envelope starts at bin 17; bins 0 to 16 must be exactly zero, not merely small.
        for (int k = 0; k <= 16; ++k)
            EXPECT_EQ (state->worldEnvelope[(size_t) k], 0.0f) << k;
        for (int k = 17; k < kBins; ++k)
            ASSERT_GT (state->worldEnvelope[(size_t) k], 0.0f) << k;

        EXPECT_GE (state->stepCount, 5.0f);
        EXPECT_LT (state->stepCount, 13.0f);
        EXPECT_EQ (state->row.name, worldRow (w).name);
    }
}

TEST (AionGenomeTest, ValueNoiseIsPureAndHitsItsLatticeAtWholeCoordinates)
{
    for (int ix : { -3, 0, 7 })
        for (int iy : { -1, 4 })
        {
            // At whole coordinates the interpolation weights vanish, so the result equals one
            // lattice value exactly. Negative columns and rows are covered too.
            EXPECT_EQ (valueNoise2D (0x1234u, (float) ix, (float) iy, 9), latticeHash (0x1234u, ix, iy, 9));
            EXPECT_EQ (fieldNoise (0x55u, (float) ix, (float) iy, 0x99u), fieldLattice (0x55u, ix, iy, 0x99u));
        }

    // Two identical calls must agree exactly, which rules out hidden state between calls.
    EXPECT_EQ (valueNoise2D (7u, 1.3f, -2.6f, 3), valueNoise2D (7u, 1.3f, -2.6f, 3));
    const auto v = fieldNoise (3u, 0.37f, 12.9f, 5u);
    EXPECT_GE (v, -1.0f);
    EXPECT_LT (v, 1.0f);

    EXPECT_EQ (logBinIndex (0), 0);
    // The top bin must give 255, not 256, which would run past the end of a 256-entry table.
    EXPECT_EQ (logBinIndex (1024), 255);
}
} // namespace
} // namespace OMBRIX::Generators::Aion
