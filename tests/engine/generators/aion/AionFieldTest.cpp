// AION field: diffusion keeps constants, prototypes and transported envelopes are valid
// distributions, prototype frames are hit exactly in mode 0, and world 7's comb gate.
#include "AionTestSupport.h"

#include "engine/generators/aion/AionField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OMBRIX::Generators::Aion
{
namespace
{
using AionTestSupport::makeDerivedState;
using AionTestSupport::makeFieldState;

// Drives the field stages directly and checks what must hold after each: diffusion preserves a
// constant, envelopes sum to about 1 and field cells stay within 0 to 1. The support header's
// makers run the earlier stages in order, so each test starts from a state that is ready to
// inspect. The sum helper serves the distribution checks, and the last test needs only the derived
// state because the mode is resolved without a field.
float sumOf (const CellRow& row)
{
    float sum = 0.0f;
    for (const auto v : row)
        sum += v;
    return sum;
}

TEST (AionFieldTest, DiffusionKeepsAConstantLayerConstant)
{
    auto source = std::make_unique<FieldGrid>();
    auto destination = std::make_unique<FieldGrid>();
    for (auto& row : *source)
        row.fill (0.4f);

    for (const auto mix : { 0.25f, 0.97f })
    {
        // Averaging with weights that sum to 1 returns 0.4 everywhere. A border cell that read
        // zeros from beyond the grid would fall below it.
        diffuseFieldLayer (*source, *destination, mix);
        for (const auto& row : *destination)
            for (const auto v : row)
                ASSERT_NEAR (v, 0.4f, 1.0e-6f);
    }
}

TEST (AionFieldTest, EveryWorldGivesValidDistributions)
{
    for (int w = 0; w < kNumWorlds; ++w)
        for (const auto mode : { 0.0f, 1.0f, 2.0f, 3.0f })
        {
            const auto state = makeFieldState ({ { worldTypeId, (float) w }, { transportModeId, mode } });

            for (const auto& prototype : state->envelopePrototypes)
            {
                EXPECT_NEAR (sumOf (prototype), 1.0f, 1.0e-4f) << "world " << w;
                for (const auto v : prototype)
                    ASSERT_GT (v, 0.0f);
            }

            for (const auto& envelope : state->transportedEnvelopes)
            {
                // The tolerance is ten times that of the prototypes.
                EXPECT_NEAR (sumOf (envelope), 1.0f, 1.0e-3f) << "world " << w << " mode " << mode;
                // No cell may reach zero after transport; each keeps at least 1e-8, even where the
                // prototypes hardly contribute.
                for (const auto v : envelope)
                    ASSERT_GE (v, 0.00000001f);
            }

            // Written as one condition, the range check also fails on NaN, which satisfies neither
            // comparison.
            for (const auto& layer : state->fieldLayers)
                for (const auto& row : layer)
                    for (const auto v : row)
                        ASSERT_TRUE (v >= 0.0f && v <= 1.0f);
        }
}

TEST (AionFieldTest, ModeZeroCopiesThePrototypesOnTheirFrames)
{
    const auto state = makeFieldState ({ { transportModeId, 0.0f } });
    for (int i = 0; i < kPrototypes; ++i)
    {
        // Prototypes sit nine frames apart, so prototype 2 is compared with frame 18.
        const auto z = (size_t) (i * 9);
        for (size_t k = 0; k < (size_t) kCells; ++k)
            ASSERT_NEAR (state->transportedEnvelopes[z][k], state->envelopePrototypes[(size_t) i][k], 1.0e-6f) << "frame " << z;
    }
}

TEST (AionFieldTest, TransportModeThreeResolvesToTheWorldsDefault)
{
    const std::pair<int, int> cases[] = { { 0, 1 }, { 5, 2 }, { 8, 3 } };
    for (const auto& [world, mode] : cases)
        EXPECT_EQ (resolvedTransportMode (*makeDerivedState ({ { worldTypeId, (float) world }, { transportModeId, 3.0f } })), mode) << world;

    // Mode 3 is both the request for the world's default and a real result, as world 8 shows. An
    // explicit 2 must therefore override that world's own 3.
    EXPECT_EQ (resolvedTransportMode (*makeDerivedState ({ { worldTypeId, 8.0f }, { transportModeId, 2.0f } })), 2);
}
} // namespace
} // namespace OMBRIX::Generators::Aion
