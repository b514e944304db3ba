// Phase Scatter: the plain additive layer at mix 0, the ceiling and repeatability.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Rebuilds in the test the frame that the generator should give at mix 0, then checks the full-mix
// output only by its properties. The first test computes a warped phase, a sum of five harmonics
// and the removal of the mean, and compares sample by sample. The others set parameters before
// rendering, since a render reads the values then in force, and check peak, repeatability and the
// range after mutation.
TEST (PhaseScatterTest, MixZeroGivesOnlyTheAdditiveLayer)
{
    PhaseScatter generator;
    generator.setParameter (PhaseScatter::mixId, 0.0f);
    const auto frame = renderOne (generator, 0.0f);

    // At morph 0 the layer's phase offsets are 0.
    std::vector<float> expected (2048);
    float sum = 0.0f;
    for (size_t j = 0; j < 2048; ++j)
    {
        const auto a = (float) j / 2048.0f;
        // The warp shifts the phase by at most 0.018 of a cycle. Its slope stays between about
        // 0.887 and 1.113, so the phase never runs backwards.
        auto v = a + 0.018f * std::sin (6.2831855f * a);
        v -= std::floor (v);
        const auto layer = 0.24f * std::sin (12.566371f * v + 0.12f) + 0.82f * std::sin (6.2831855f * v) + 0.15f * std::sin (18.849556f * v)
                           + 0.09f * std::sin (31.415928f * v + 0.1f) - 0.05f * std::sin (25.132742f * v);
        expected[j] = 0.54f * layer;
        sum += expected[j];
    }

    const auto mean = sum / 2048.0f;
    // The mean is subtracted only above 0.000001, so the expected frame carries no offset.
    for (size_t j = 0; j < 2048; ++j)
        ASSERT_NEAR (frame[j], std::abs (mean) > 0.000001f ? expected[j] - mean : expected[j], 1.0e-5f) << j;
}

TEST (PhaseScatterTest, FramesStayWithinTheCeilingAndRepeat)
{
    for (const auto scatter : { 0.0f, 1.0f })
        for (const auto spread : { 0.0f, 1.0f })
        {
            PhaseScatter generator;
            generator.setParameter (PhaseScatter::scatterId, scatter);
            generator.setParameter (PhaseScatter::spreadId, spread);
            generator.setParameter (PhaseScatter::mixId, 1.0f);
            const auto frame = renderOne (generator, 0.6f);
            EXPECT_LE (peakOf (frame), 0.96f + 1.0e-6f);
            // A silent frame would pass the ceiling check, so the peak also needs a lower bound.
            EXPECT_GT (peakOf (frame), 0.1f);
            // The same instance renders again, so state carried over from the first render would
            // break this exact comparison.
            EXPECT_EQ (renderOne (generator, 0.6f), frame);
        }
}

TEST (PhaseScatterTest, MutationKeepsValuesInRange)
{
    PhaseScatter generator;
    for (int i = 0; i < 40; ++i)
        generator.mutate (1.0f);
    for (const auto id : { 1, 2, 3 })
    {
        EXPECT_GE (generator.getParameter (id), 0.0f);
        EXPECT_LE (generator.getParameter (id), 1.0f);
    }
}
} // namespace
} // namespace OMBRIX::Generators
