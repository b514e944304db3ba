// Granular Hybrid: grain count and size bounds, skipped oversize grains,
// smoothing, the level law and the frames' randomness.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Counts samples that are not exactly zero. Samples no grain reaches stay at exactly 0, so no
// threshold is needed.
size_t nonZeroCount (const std::vector<float>& frame)
{
    return (size_t) std::count_if (frame.begin(), frame.end(), [] (float s)
                                   { return s != 0.0f; });
}

TEST (GranularHybridTest, OneSmallGrainTouchesAtMostItsSampleCount)
{
    GranularHybrid generator;
    generator.setParameter (GranularHybrid::densityId, 0.01f); // one grain
    generator.setParameter (GranularHybrid::grainSizeId, 8.0f);
    generator.setParameter (GranularHybrid::textureId, 0.0f);

    // Grains are placed at random, so the bound is tried on ten frames. It is an upper bound
    // because samples inside a grain can be zero too.
    for (int i = 0; i < 10; ++i)
        EXPECT_LE (nonZeroCount (renderOne (generator, 0.3f)), 8u);
}

TEST (GranularHybridTest, OversizeGrainsAreSkippedAndLeaveSilence)
{
    GranularHybrid generator;
    // A grain as long as the 2048-sample frame is skipped, and with nothing else to add the frame
    // stays silent.
    generator.setParameter (GranularHybrid::grainSizeId, 2048.0f);
    EXPECT_EQ (peakOf (renderOne (generator, 0.5f)), 0.0f);

    // A negative size must also lead to silence and not to a read or write outside the frame.
    generator.setParameter (GranularHybrid::grainSizeId, -5.0f);
    EXPECT_EQ (peakOf (renderOne (generator, 0.5f)), 0.0f);
}

TEST (GranularHybridTest, TextureAboveSixTenthsSmoothsTheFrame)
{
    GranularHybrid sparse, smooth;
    for (auto* g : { &sparse, &smooth })
    {
        g->setParameter (GranularHybrid::densityId, 0.05f);
        g->setParameter (GranularHybrid::grainSizeId, 16.0f);
    }
    // The two values sit on either side of the threshold. Exactly 0.6 still counts as unsmoothed,
    // and 0.61 is smoothed.
    sparse.setParameter (GranularHybrid::textureId, 0.6f);
    smooth.setParameter (GranularHybrid::textureId, 0.61f);

    EXPECT_LT (nonZeroCount (renderOne (sparse, 0.0f)), 200u);
    EXPECT_GT (nonZeroCount (renderOne (smooth, 0.0f)), 1800u); // each sample averages into the next
}

TEST (GranularHybridTest, FramesAreRandomButBounded)
{
    GranularHybrid generator;
    const auto a = renderOne (generator, 0.5f);
    const auto b = renderOne (generator, 0.5f);
    // Instance, morph and settings are the same for both frames, so only the advancing random
    // state can make them differ.
    EXPECT_NE (a, b);
    EXPECT_LE (peakOf (a), 0.8f + 1.0e-6f);

    generator.setParameter (GranularHybrid::seedWaveId, 2.6f);
    // The seed wave is a choice and is rounded on storing, 2.6 to 3. The snapshot must carry the
    // rounded value, so that a restore gives the same choice.
    EXPECT_EQ (generator.getParameter (GranularHybrid::seedWaveId), 3.0f);
    EXPECT_EQ (generator.getParameterSnapshots()[0].value, 3.0f);
}
} // namespace
} // namespace OMBRIX::Generators
