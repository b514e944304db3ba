// Crystalline Formant: zero-mean periodic frames, repeatability, the level
// ceiling, mutation limits and the channels it leaves alone.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

TEST (CrystallineFormantTest, FramesHaveZeroMeanAndRepeatForTheSameMorph)
{
    CrystallineFormant generator;
    for (const auto m : { 0.0f, 0.4f, 1.0f })
    {
        const auto frame = renderOne (generator, m);
        double sum = 0.0;
        for (const auto s : frame)
            sum += s;
        // The sum is kept in double so that adding 2048 float samples does not bring in rounding
        // error of the size the tolerance of 1.0e-6 tests for.
        EXPECT_NEAR (sum / 2048.0, 0.0, 1.0e-6) << m;
        EXPECT_LE (peakOf (frame), 0.92f + 1.0e-6f) << m;
        // The second render goes into a fresh buffer on the same generator, so exact equality
        // shows that no state is carried from one frame to the next.
        EXPECT_EQ (renderOne (generator, m), frame) << m;
    }
}

TEST (CrystallineFormantTest, LoudFramesAreLimitedToExactly092)
{
    CrystallineFormant generator;
    generator.setParameter (CrystallineFormant::gainId, 40.0f); // stored unclamped
    generator.setParameter (CrystallineFormant::cracklinessId, 1.0f);
    // EXPECT_NEAR checks both sides: the frame may not pass 0.92, but it must also reach it, since
    // the limiter scales to the ceiling and not below it.
    EXPECT_NEAR (peakOf (renderOne (generator, 0.8f)), 0.92f, 1.0e-5f);

    // A frame under the ceiling has to keep its low level. A normaliser that raised each frame to
    // 0.92 would break the upper bound of 0.2, and the lower bound rules out plain silence.
    CrystallineFormant quiet;
    quiet.setParameter (CrystallineFormant::gainId, 0.01f);
    const auto quietPeak = peakOf (renderOne (quiet, 0.0f));
    EXPECT_GT (quietPeak, 0.0f);
    EXPECT_LT (quietPeak, 0.2f);
}

TEST (CrystallineFormantTest, VowelAndCrackleChangeTheFrame)
{
    CrystallineFormant a, u, crackly;
    u.setParameter (CrystallineFormant::vowelId, 0.8f);
    crackly.setParameter (CrystallineFormant::cracklinessId, 1.0f);
    const auto frameA = renderOne (a, 0.2f);
    EXPECT_NE (renderOne (u, 0.2f), frameA);
    EXPECT_NE (renderOne (crackly, 0.2f), frameA);
}

TEST (CrystallineFormantTest, OnlyChannelZeroIsWritten)
{
    CrystallineFormant generator;
    juce::AudioBuffer<float> stereo (2, 2048);
    // Channel 1 holds a non-zero value so that clearing it would show up as well as writing to it.
    juce::FloatVectorOperations::fill (stereo.getWritePointer (1), 0.25f, 2048);
    generator.renderFrame (0.3f, stereo);
    EXPECT_EQ (stereo.getSample (1, 100), 0.25f);
    EXPECT_EQ (stereo.getSample (1, 2000), 0.25f);
}

TEST (CrystallineFormantTest, MutationNeverTakesBandwidthBelowOne)
{
    CrystallineFormant generator;
    generator.setParameter (CrystallineFormant::bandwidthId, 0.5f);
    for (int i = 0; i < 50; ++i)
    {
        generator.mutate (1.0f);
        ASSERT_GE (generator.getParameter (CrystallineFormant::bandwidthId), 1.0f);
        ASSERT_LE (generator.getParameter (CrystallineFormant::vowelId), 1.0f);
    }
    // Gain was not set in this test, so after 50 mutations at full amount it must still hold
    // exactly its default of 0.8.
    EXPECT_EQ (generator.getParameter (CrystallineFormant::gainId), 0.8f);
}
} // namespace
} // namespace OMBRIX::Generators
