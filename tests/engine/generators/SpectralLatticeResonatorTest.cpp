// Spectral Lattice Resonator: lattice construction per type and density, the
// cached-frame interpolation, the two level laws and cache independence from
// what was rendered before.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Inspects the resonator from two sides: the list of lattice points it builds and the frames it
// renders from them. Parameters are set first, then a render brings the lattice up to date, and
// only then is it read or the frame compared. Frames are cached at 64 morph positions, so tests
// that need an unblended frame ask for a morph of n/63. Exact comparisons between instances check
// that cached data never outlives a parameter change.
std::vector<SpectralLatticeResonator::LatticePoint> latticeAfterRender (SpectralLatticeResonator& generator)
{
    renderOne (generator, 0.0f);
    return generator.getLattice();
}

TEST (SpectralLatticeResonatorTest, DefaultLatticeIsANineByNineGridWithoutOriginSortedByNorm)
{
    SpectralLatticeResonator generator;
    const auto lattice = latticeAfterRender (generator);
    // Indices run from 0 to 8 on both axes: 9 * 9 = 81 points, less the origin.
    ASSERT_EQ (lattice.size(), 80u);

    for (size_t i = 1; i < lattice.size(); ++i)
        ASSERT_LE (lattice[i - 1].norm, lattice[i].norm);

    // The nearest points, (1, 0) and (0, 1), have norm 1. The farthest, (8, 8), has sqrt (64 + 64)
    // = sqrt (128).
    EXPECT_EQ (lattice.front().norm, 1.0f);
    EXPECT_NEAR (lattice.back().norm, std::sqrt (128.0f), 1.0e-5f);
}

TEST (SpectralLatticeResonatorTest, LatticeStopsAtItsCapacityInGenerationOrder)
{
    SpectralLatticeResonator flat;
    flat.setParameter (SpectralLatticeResonator::densityId, 16.0f);
    const auto points = latticeAfterRender (flat);
    // Density 16 gives 17 values of j for each i. Rows 0 to 6 hold 7 * 17 - 1 = 118 points without
    // the origin, so row 7 gets only the ten with j from 0 to 9 before the cap of 128. Capping
    // after the sort by norm would keep a different set.
    ASSERT_EQ (points.size(), 128u);

    int maxI = 0;
    int countAtSeven = 0;
    for (const auto& p : points)
    {
        maxI = std::max (maxI, p.i);
        if (p.i == 7)
        {
            ++countAtSeven;
            EXPECT_LE (p.j, 9);
        }
    }
    EXPECT_EQ (maxI, 7);
    EXPECT_EQ (countAtSeven, 10);

    SpectralLatticeResonator cube;
    cube.setParameter (SpectralLatticeResonator::latticeTypeId, 2.0f);
    cube.setParameter (SpectralLatticeResonator::densityId, 5.0f);
    const auto cubePoints = latticeAfterRender (cube);
    // Six values per axis give 6 * 6 * 6 - 1 = 215 points, more than the cap of 160 for this type.
    ASSERT_EQ (cubePoints.size(), 160u);
    EXPECT_TRUE (std::any_of (cubePoints.begin(), cubePoints.end(), [] (const auto& p)
                              { return p.k > 0; }));
}

TEST (SpectralLatticeResonatorTest, MorphInterpolatesBetweenCachedFrames)
{
    SpectralLatticeResonator generator;
    // Morph times 63 gives the cache position: these two hit frames 31 and 32 exactly, while 0.5
    // lands on 31.5 and must be their even average.
    const auto a = renderOne (generator, 31.0f / 63.0f);
    const auto b = renderOne (generator, 32.0f / 63.0f);
    const auto mid = renderOne (generator, 0.5f);

    for (size_t i = 0; i < 2048; i += 41)
        EXPECT_NEAR (mid[i], 0.5f * (a[i] + b[i]), 1.0e-6f) << i;

    // A morph outside 0 to 1 is held at the nearer end, so it cannot index past the cached frames.
    EXPECT_EQ (renderOne (generator, -1.0f), renderOne (generator, 0.0f));
    EXPECT_EQ (renderOne (generator, 2.0f), renderOne (generator, 1.0f));
}

TEST (SpectralLatticeResonatorTest, FramesDoNotDependOnWhatWasRenderedBefore)
{
    SpectralLatticeResonator first, second;
    renderOne (second, 0.9f);
    // The second instance already holds frames for the old stretch. They have to be dropped here,
    // and again when 0.25 returns, or its last frame would differ from that of the fresh instance.
    second.setParameter (SpectralLatticeResonator::stretchId, 0.8f);
    renderOne (second, 0.2f);
    second.setParameter (SpectralLatticeResonator::stretchId, 0.25f);

    EXPECT_EQ (renderOne (first, 0.4f), renderOne (second, 0.4f));
}

TEST (SpectralLatticeResonatorTest, NormModesAttenuateOrLimit)
{
    // A steep negative tilt makes the raw frame very loud.
    SpectralLatticeResonator attenuating, limiting;
    for (auto* g : { &attenuating, &limiting })
        g->setParameter (SpectralLatticeResonator::spectralTiltId, -3.0f);
    limiting.setParameter (SpectralLatticeResonator::normModeId, 1.0f);

    // A blend of two limited frames can peak below 0.988, because their peaks need not coincide.
    // Only a cached frame shows the limiter's level itself.
    const auto limited = renderOne (limiting, 20.0f / 63.0f); // a cached frame, not a blend
    EXPECT_NEAR (peakOf (limited), 0.988f, 1.0e-4f);

    // Norm mode 0 attenuates by exactly five: the same shape at a fifth of the raw level.
    const auto attenuated = renderOne (attenuating, 20.0f / 63.0f);
    // A peak above 10 shows that mode 0 does not hold the level to a ceiling, so its frames can go
    // far beyond 1.
    EXPECT_GT (peakOf (attenuated), 10.0f);
    // The scale comes from the two peaks, so the loop compares the shape of the frames apart from
    // their level.
    const auto ratio = peakOf (attenuated) / peakOf (limited);
    for (size_t i = 0; i < 2048; i += 53)
        EXPECT_NEAR (attenuated[i], limited[i] * ratio, 1.0e-3f * peakOf (attenuated));

    // A quiet frame is never boosted in mode 0.
    SpectralLatticeResonator quiet;
    quiet.setParameter (SpectralLatticeResonator::spectralTiltId, 3.0f);
    EXPECT_LT (peakOf (renderOne (quiet, 0.0f)), 0.988f);
}

TEST (SpectralLatticeResonatorTest, WritesAreClampedAndNonFiniteTakesTheDefault)
{
    SpectralLatticeResonator generator;
    generator.setParameter (SpectralLatticeResonator::fundamentalId, 5000.0f);
    EXPECT_EQ (generator.getParameter (SpectralLatticeResonator::fundamentalId), 400.0f);
    generator.setParameter (SpectralLatticeResonator::latticePowerId, 0.0f);
    EXPECT_EQ (generator.getParameter (SpectralLatticeResonator::latticePowerId), 1.0f);
    // NaN compares false with both bounds, so a plain range clamp may let it through. The write
    // stores the default of 2 instead.
    generator.setParameter (SpectralLatticeResonator::focusId, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (generator.getParameter (SpectralLatticeResonator::focusId), 2.0f);
    EXPECT_EQ (generator.getName(), "Spectral Lattice Resonator");
}

TEST (SpectralLatticeResonatorTest, MutationKeepsParametersInRange)
{
    SpectralLatticeResonator generator;
    for (int i = 0; i < 30; ++i)
        generator.mutate (1.0f);

    // The limits come from the generator's own descriptors, so a parameter added to that list is
    // covered without a change here.
    for (const auto& d : generator.getParameters())
    {
        EXPECT_GE (generator.getParameter (d.id), d.min) << d.label;
        EXPECT_LE (generator.getParameter (d.id), d.max) << d.label;
    }
    // Mutation leaves the fundamental at its default, so the pitch setting survives all thirty
    // rounds.
    EXPECT_EQ (generator.getParameter (SpectralLatticeResonator::fundamentalId), 110.0f);
    EXPECT_TRUE (TestSupport::allFinite (renderOne (generator, 0.5f)));
}
} // namespace
} // namespace OMBRIX::Generators
