// Fractal FM: depth conversion, ratio sets, repeatability and the level ceiling.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

TEST (FractalFMTest, DepthIsStoredAsTheNearestWholeNumberFromOneToEight)
{
    FractalFM generator;
    // The cases cover a tie, both limits and plain rounding: 2.5 goes up to 3, 0.2 would round to
    // 0 but is raised to 1, 12 is lowered to 8, and 4.4 goes down to 4.
    const std::pair<float, float> cases[] = { { 2.5f, 3.0f }, { 0.2f, 1.0f }, { 12.0f, 8.0f }, { 4.4f, 4.0f } };
    for (const auto& [written, stored] : cases)
    {
        generator.setParameter (FractalFM::recursionDepthId, written);
        EXPECT_EQ (generator.getParameter (FractalFM::recursionDepthId), stored) << written;
    }

    // Values restored from snapshots must pass through the same rounding as direct writes, so 6.6
    // is stored as 7.
    generator.setParametersFromSnapshots ({ { FractalFM::recursionDepthId, {}, 6.6f, 2 } });
    EXPECT_EQ (generator.getParameter (FractalFM::recursionDepthId), 7.0f);
}

TEST (FractalFMTest, RatioPicksOneOfSixSets)
{
    FractalFM low, nearBoundary, justAbove;
    low.setParameter (FractalFM::ratioId, 0.1f);
    // The range of 0.1 to 10 is 9.9 wide and each of the six sets covers 1.65 of it. The first
    // boundary is therefore at 1.75, and the two values lie at about 1.749 and 1.751.
    nearBoundary.setParameter (FractalFM::ratioId, 0.1f + 9.9f / 6.0f - 0.001f); // set 0, fraction near 1
    justAbove.setParameter (FractalFM::ratioId, 0.1f + 9.9f / 6.0f + 0.001f);    // set 1, fraction near 0

    const auto a = renderOne (low, 0.5f);
    const auto b = renderOne (nearBoundary, 0.5f);
    const auto c = renderOne (justAbove, 0.5f);
    // Both ratios fall in set 0, so this difference comes from the position inside the set. The
    // next check crosses the boundary.
    EXPECT_NE (a, b);
    EXPECT_NE (b, c);

    FractalFM top;
    // By the same arithmetic the top value gives (10 - 0.1) / 1.65 = 6, one past the last set
    // index of 5, so the end of the range needs its own check.
    top.setParameter (FractalFM::ratioId, 10.0f);
    EXPECT_TRUE (TestSupport::allFinite (renderOne (top, 1.0f)));
}

TEST (FractalFMTest, PlainCarrierAtZeroIndexIsOneCyclePerFrame)
{
    FractalFM generator;
    generator.setParameter (FractalFM::indexId, 0.0f);
    generator.setParameter (FractalFM::recursionDepthId, 1.0f);
    const auto frame = renderOne (generator, 0.0f);

    // The carrier dominates: the frame correlates strongly with one sine cycle.
    double c = 0.0, s = 0.0, energy = 0.0;
    // Correlating with both cosine and sine makes the result independent of the carrier's starting
    // phase.
    for (size_t i = 0; i < frame.size(); ++i)
    {
        const auto w = 2.0 * juce::MathConstants<double>::pi * (double) i / 2048.0;
        c += frame[i] * std::cos (w);
        s += frame[i] * std::sin (w);
        energy += (double) frame[i] * frame[i];
    }
    // For a pure sine of amplitude A over N samples, c * c + s * s is (A * N / 2) squared. Times 2
    // / N this gives A * A * N / 2, which is the sine's whole energy, so the ratio below would be
    // 1.
    const auto fundamentalEnergy = 2.0 * (c * c + s * s) / 2048.0;
    EXPECT_GT (fundamentalEnergy / energy, 0.9);
}

TEST (FractalFMTest, FramesRepeatAndStayWithinTheCeiling)
{
    FractalFM generator;
    generator.setParameter (FractalFM::levelId, 2.0f);
    generator.setParameter (FractalFM::feedbackId, 1.0f);
    generator.setParameter (FractalFM::instabilityId, 1.0f);
    const auto frame = renderOne (generator, 0.7f);
    // Level, feedback and instability are all set high so that the limiter has to act and the peak
    // lands on the ceiling itself.
    EXPECT_NEAR (peakOf (frame), 0.88f, 1.0e-5f);
    EXPECT_EQ (renderOne (generator, 0.7f), frame);

    for (int i = 0; i < 30; ++i)
    {
        generator.mutate (1.0f);
        ASSERT_GE (generator.getParameter (FractalFM::recursionDepthId), 1.0f);
        ASSERT_LE (generator.getParameter (FractalFM::recursionDepthId), 8.0f);
    }
}
} // namespace
} // namespace OMBRIX::Generators
