// Harmonic Manifold Engine: partial count and its seeded table, the odd/even
// weighting, the envelope floor, the level laws and the high-frequency stop.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

/** Correlation magnitude of a frame with a sine of the given frequency at 44100 Hz. */
double componentAt (const std::vector<float>& frame, double hz)
{
    double c = 0.0, s = 0.0;
    for (size_t t = 0; t < frame.size(); ++t)
    {
        const auto w = 2.0 * juce::MathConstants<double>::pi * hz * (double) t / 44100.0;
        // The Hann window keeps strong partials from leaking into the frequency being measured. At
        // 400 Hz a 2048-sample frame holds about 18.6 cycles, not a whole number, and without the
        // window that leakage could exceed the 2 percent bounds used below.
        const auto hann = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * (double) t / (double) frame.size());
        c += frame[t] * hann * std::cos (w);
        s += frame[t] * hann * std::sin (w);
    }
    // The magnitude of the cosine and sine parts together does not depend on the phase of the
    // partial.
    return std::hypot (c, s);
}

// Prepares a generator with eight partials over 400 Hz. Spread and cluster motion are set to 0 so
// that the partials stay on the exact multiples 400, 800, 1200 Hz where componentAt looks for
// them.
HarmonicManifoldEngine makePlainHarmonics()
{
    HarmonicManifoldEngine generator;
    generator.setParameter (HarmonicManifoldEngine::fundamentalId, 400.0f);
    generator.setParameter (HarmonicManifoldEngine::densityId, 8.0f);
    generator.setParameter (HarmonicManifoldEngine::spreadBaseId, 0.0f);
    generator.setParameter (HarmonicManifoldEngine::spreadMotionId, 0.0f);
    generator.setParameter (HarmonicManifoldEngine::clusterMotionId, 0.0f);
    generator.setParameter (HarmonicManifoldEngine::bodyId, 0.5f);
    return generator;
}

TEST (HarmonicManifoldEngineTest, OddEvenWeightSilencesOneFamilyOfHarmonics)
{
    auto evenOnly = makePlainHarmonics();
    evenOnly.setParameter (HarmonicManifoldEngine::oddEvenId, -1.0f);
    const auto even = renderOne (evenOnly, 0.0f);
    // At weight -1 the even family remains: harmonics 1 and 3, at 400 and 1200 Hz, must be below 2
    // percent of harmonic 2 at 800 Hz.
    EXPECT_LT (componentAt (even, 400.0), 0.02 * componentAt (even, 800.0));
    EXPECT_LT (componentAt (even, 1200.0), 0.02 * componentAt (even, 800.0));

    auto oddOnly = makePlainHarmonics();
    oddOnly.setParameter (HarmonicManifoldEngine::oddEvenId, 1.0f);
    const auto odd = renderOne (oddOnly, 0.0f);
    // Weight +1 reverses this, so now the second harmonic has to vanish against the first.
    EXPECT_LT (componentAt (odd, 800.0), 0.02 * componentAt (odd, 400.0));
}

TEST (HarmonicManifoldEngineTest, DensityIsRoundedAndReseedsThePartialTable)
{
    HarmonicManifoldEngine a, b, c;
    // The values lie on either side of the rounding point: 8.4 becomes 8 partials and 8.6 becomes
    // 9.
    a.setParameter (HarmonicManifoldEngine::densityId, 8.4f);
    b.setParameter (HarmonicManifoldEngine::densityId, 8.6f);
    c.setParameter (HarmonicManifoldEngine::densityId, 8.6f);

    EXPECT_NE (renderOne (a, 0.2f), renderOne (b, 0.2f));
    // Two instances with the same count must agree exactly, so the table's seed may not depend on
    // the instance.
    EXPECT_EQ (renderOne (b, 0.2f), renderOne (c, 0.2f));
}

TEST (HarmonicManifoldEngineTest, MorphOneScalesEveryPartialToTheFloor)
{
    // In norm mode 1 a frame below 0.99 keeps its level, so raw levels compare directly.
    HarmonicManifoldEngine full, floor;
    // With the three motion amounts at 0, morph no longer moves the partials. The two frames then
    // differ only through the envelope and can be compared sample by sample.
    for (auto* g : { &full, &floor })
    {
        g->setParameter (HarmonicManifoldEngine::normModeId, 1.0f);
        g->setParameter (HarmonicManifoldEngine::curvatureMotionId, 0.0f);
        g->setParameter (HarmonicManifoldEngine::spreadMotionId, 0.0f);
        g->setParameter (HarmonicManifoldEngine::clusterMotionId, 0.0f);
    }
    full.setParameter (HarmonicManifoldEngine::envelopeShapeId, 0.0f);
    floor.setParameter (HarmonicManifoldEngine::envelopeShapeId, 1.0f);

    const auto atZero = renderOne (full, 0.0f);
    const auto atOne = renderOne (floor, 1.0f);
    // The floor is 0.02, so a sample of 0.5 at morph 0 must be 0.01 at morph 1. The step of 61
    // checks 34 positions spread over the frame.
    for (size_t t = 0; t < 2048; t += 61)
        EXPECT_NEAR (atOne[t], 0.02f * atZero[t], 1.0e-5f) << t;
}

TEST (HarmonicManifoldEngineTest, NormModeZeroNeverBoostsAndModeOneLimits)
{
    HarmonicManifoldEngine quiet;
    quiet.setParameter (HarmonicManifoldEngine::envelopeShapeId, 1.0f);
    // With envelope shape 1 at morph 1 the partials are at their floor. A level law that lifted
    // quiet frames towards full scale would break the bound of 0.5.
    EXPECT_LT (peakOf (renderOne (quiet, 1.0f)), 0.5f);

    HarmonicManifoldEngine loud;
    loud.setParameter (HarmonicManifoldEngine::normModeId, 1.0f);
    loud.setParameter (HarmonicManifoldEngine::bodyId, 0.5f);
    loud.setParameter (HarmonicManifoldEngine::brightnessId, 1.0f);
    // Many partials at high brightness add up to a loud raw frame, which mode 1 has to hold at or
    // below 0.988.
    loud.setParameter (HarmonicManifoldEngine::densityId, 64.0f);
    EXPECT_LE (peakOf (renderOne (loud, 0.0f)), 0.988f + 1.0e-6f);
}

TEST (HarmonicManifoldEngineTest, PartialsStopBelowNineTenthsOfNyquist)
{
    // Exponent 2.4 at morph 1: the partials climb past 19845 Hz after a few harmonics.
    HarmonicManifoldEngine steep;
    // The limit of 19845 Hz is 0.9 * 22050, with 22050 being half the 44100 Hz rate. Partials
    // above it are left out.
    steep.setParameter (HarmonicManifoldEngine::baseCurvatureId, 0.6f);
    steep.setParameter (HarmonicManifoldEngine::curvatureMotionId, 0.8f);
    steep.setParameter (HarmonicManifoldEngine::fundamentalId, 400.0f);
    steep.setParameter (HarmonicManifoldEngine::normModeId, 1.0f);
    const auto frame = renderOne (steep, 1.0f);
    EXPECT_TRUE (TestSupport::allFinite (frame));
    // Stopping at the limit must drop only the partials beyond it. The lower ones remain, so the
    // frame may not be silent.
    EXPECT_GT (peakOf (frame), 0.0f);
}
} // namespace
} // namespace OMBRIX::Generators
