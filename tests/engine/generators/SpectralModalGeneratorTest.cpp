// Spectral Modal: the morph clamp, interpolation between cached frames, the
// table level, buffer resizing and lazy rebuilds on effective changes only.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Checks the generator through its rendered frames, so each test compares whole buffers instead of
// looking inside the table. Morph selects a position in a table of frames, and the tests treat k /
// 63 as the exact position of frame k. Parameter edits go through setParameter, and the next
// render shows whether the table changed. Each test builds its own generator, so no parameter edit
// carries over to another test.
TEST (SpectralModalGeneratorTest, MorphOutsideZeroToOneIsClampedToTheTableEnds)
{
    SpectralModalGenerator generator;
    const auto first = renderOne (generator, 0.0f);
    const auto last = renderOne (generator, 1.0f);
    // If both ends sounded alike, the checks below could not tell which end a morph was clamped
    // to.
    EXPECT_NE (first, last);

    EXPECT_EQ (renderOne (generator, -0.5f), first);
    EXPECT_EQ (renderOne (generator, -1.0e9f), first);
    EXPECT_EQ (renderOne (generator, 1.5f), last);
    EXPECT_EQ (renderOne (generator, 1.0e9f), last);
    // NaN fails every comparison, so a plain clamp would pass it through; it has to land on the
    // first frame.
    EXPECT_EQ (renderOne (generator, std::numeric_limits<float>::quiet_NaN()), first);
    EXPECT_EQ (renderOne (generator, std::numeric_limits<float>::infinity()), last);
}

TEST (SpectralModalGeneratorTest, BetweenTableFramesTheFrameIsInterpolated)
{
    SpectralModalGenerator generator;
    const auto a = renderOne (generator, 10.0f / 63.0f);
    const auto b = renderOne (generator, 11.0f / 63.0f);
    const auto mid = renderOne (generator, 10.5f / 63.0f);

    // 10.5 / 63 lies halfway between frames 10 and 11, so each sample is their mean. The tolerance
    // absorbs rounding in the morph position.
    for (size_t i = 0; i < 2048; i += 37)
        EXPECT_NEAR (mid[i], 0.5f * (a[i] + b[i]), 1.0e-5f) << i;
}

TEST (SpectralModalGeneratorTest, LoudestTableSampleIsNinetyFivePercent)
{
    SpectralModalGenerator generator;
    float peak = 0.0f;
    // The peak is taken over all 64 positions because the level belongs to the table as a whole; a
    // single frame may be quieter.
    for (int k = 0; k < 64; ++k)
        peak = std::max (peak, peakOf (renderOne (generator, (float) k / 63.0f)));

    EXPECT_NEAR (peak, 0.95f, 1.0e-4f);
}

TEST (SpectralModalGeneratorTest, ShortBufferIsResizedToOneFullFrame)
{
    SpectralModalGenerator generator;
    juce::AudioBuffer<float> buffer (2, 512);
    generator.renderFrame (0.0f, buffer);
    EXPECT_EQ (buffer.getNumChannels(), 1);
    EXPECT_EQ (buffer.getNumSamples(), 2048);
    EXPECT_GT (buffer.getMagnitude (0, 0, 2048), 0.1f);
}

TEST (SpectralModalGeneratorTest, OnlyEffectiveChangesRebuildTheTable)
{
    SpectralModalGenerator generator;
    const auto before = renderOne (generator, 0.3f);

    // The stored value must stay 0.5 too. Storing ignored changes would let many tiny steps add up
    // without a rebuild.
    generator.setParameter (SpectralModalGenerator::dampingId, 0.50005f); // within 0.0001
    EXPECT_EQ (generator.getParameter (SpectralModalGenerator::dampingId), 0.5f);
    EXPECT_EQ (renderOne (generator, 0.3f), before);

    generator.setParameter (SpectralModalGenerator::dampingId, 0.9f);
    EXPECT_NE (renderOne (generator, 0.3f), before);

    generator.setParameter (SpectralModalGenerator::dampingId, 0.5f);
    // Exact equality shows that the rebuilt table depends on the parameters alone, with nothing
    // left from the 0.9 build.
    EXPECT_EQ (renderOne (generator, 0.3f), before);
}

TEST (SpectralModalGeneratorTest, ModesOutsideTheUsableBinsLeaveSilence)
{
    SpectralModalGenerator generator;
    generator.setParameter (SpectralModalGenerator::materialId, 1.0f); // odd harmonics
    generator.setParameter (SpectralModalGenerator::stiffnessId, 1.0f);
    EXPECT_GT (peakOf (renderOne (generator, 0.0f)), 0.5f);

    // Every ratio below 1/8 of a bin: no mode lands in bins 1..1023.
    generator.setParameter (SpectralModalGenerator::stiffnessId, -100.0f);
    generator.setParameter (SpectralModalGenerator::geometryId, 0.0f);
    const auto silent = renderOne (generator, 0.5f);
    // Scaling a table whose peak is 0 by dividing by that peak would give NaN, so finiteness is
    // checked as well as silence.
    EXPECT_TRUE (TestSupport::allFinite (silent));
    EXPECT_EQ (peakOf (silent), 0.0f);
}

TEST (SpectralModalGeneratorTest, MutationMovesParametersWithinTheirRanges)
{
    SpectralModalGenerator generator;
    for (int i = 0; i < 20; ++i)
        generator.mutate (1.0f);

    for (const auto id : { 2, 3, 4, 5 })
    {
        EXPECT_GE (generator.getParameter (id), 0.0f);
        EXPECT_LE (generator.getParameter (id), 1.0f);
    }
    // Bloom must read exactly 0.2 after twenty full-strength rounds, while the four ids above need
    // only stay within 0 to 1.
    EXPECT_EQ (generator.getParameter (SpectralModalGenerator::bloomId), 0.2f);
    EXPECT_TRUE (TestSupport::allFinite (renderOne (generator, 0.5f)));
}
} // namespace
} // namespace OMBRIX::Generators
