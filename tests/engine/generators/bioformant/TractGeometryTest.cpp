// Bioformant tract geometry: the vowel path at the ends and middle of the table, the
// formant count per cavity count, the nasal branch switch and a flat tract's statistics.
#include "engine/generators/bioformant/TractGeometry.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators::Bioformant
{
namespace
{
// Checks the tract model from the vowel drives through the area statistics to the formants,
// starting from the default controls and changing only the fields a test is about. Inputs give a
// frame state at a position from 0 to 1, and the geometry call gives the formants, poles and zeros
// for such a position. The flat-tract test skips the inputs and hands the analysis a profile of
// its own.
OrganismInputs defaultInputs()
{
    return readInputs (keyedDefaults (parameterTable()));
}

TEST (TractGeometryTest, WithoutMigrationTheDrivesFollowTheVowelPath)
{
    auto in = defaultInputs();
    in.zMigration = 0.0f;
    in.articulation = 1.0f;

    for (int path = 0; path < kNumVowelPaths; ++path)
    {
        in.vowelPath = path;
        const auto& vowels = vowelPath (path);

        for (int v = 0; v < 3; ++v)
        {
            // Positions 0, 0.5 and 1 fall exactly on the three vowels of a path, so the table
            // values can be compared without interpolation.
            const auto x = 0.5f * (float) v;
            const auto state = computeFrameState (in, x);
            const auto& c = vowels[(size_t) v];
            // The first drive moves 70 % of the way from this aperture base to the vowel's value.
            // With aperture 0.5 the base is 0.575, and a vowel value of 0.9 gives 0.575 + 0.7 x
            // 0.325 = 0.8025.
            const auto I = 0.55f * in.aperture + 0.3f;

            EXPECT_NEAR (state.f3Drive, c[1], 1.0e-6f) << "path " << path << " vowel " << v;
            EXPECT_NEAR (state.f2Drive, c[0], 0.0141f) << "path " << path << " vowel " << v; // the two small wobbles
            EXPECT_NEAR (state.f1Drive, 0.7f * (c[2] - I) + I, 1.0e-6f) << "path " << path << " vowel " << v;
        }
    }

    // With no articulation the vowel leaves only the aperture base.
    in.articulation = 0.0f;
    EXPECT_EQ (computeFrameState (in, 0.0f).f3Drive, 0.5f);
    EXPECT_EQ (computeFrameState (in, 1.0f).f3Drive, 0.5f);
}

TEST (TractGeometryTest, FormantCountFollowsTheCavityCount)
{
    // Entry 0 is for two cavities: five cavities still give 3 formants, six give 4, and eleven and
    // twelve both give 7.
    const int expected[] = { 3, 3, 3, 3, 4, 4, 5, 5, 6, 7, 7 };
    auto in = defaultInputs();

    for (int cavities = 2; cavities <= 12; ++cavities)
    {
        in.cavityCount = (float) cavities;
        const auto geometry = computeFrameGeometry (in, 0.3f);
        EXPECT_EQ (geometry.formants.formantCount, expected[cavities - 2]) << cavities << " cavities";

        for (int i = 0; i < geometry.formants.formantCount; ++i)
        {
            const auto& f = geometry.formants.formants[(size_t) i];
            EXPECT_GE (f.centre, 1.0f);
            EXPECT_LE (f.centre, 900.0f);
            EXPECT_GE (f.q, 2.0f);
            EXPECT_LE (f.q, 22.0f);
        }
    }
}

TEST (TractGeometryTest, TheNasalBranchAddsPolesAndZerosOnlyWhenOpen)
{
    auto in = defaultInputs();
    in.nasalBranch = 1.0f;
    const auto open = computeFrameGeometry (in, 0.5f).formants;
    EXPECT_EQ (open.poleCount, 2);
    EXPECT_EQ (open.zeroCount, 3);
    // The loop covers the whole container, not just the counted entries, so an unused zero left at
    // 0 dB would fail.
    for (const auto& zero : open.zeros)
        EXPECT_LT (zero.gainDb, 0.0f);

    in.nasalBranch = 0.0f;
    const auto closed = computeFrameGeometry (in, 0.5f).formants;
    EXPECT_EQ (closed.poleCount, 0);
    EXPECT_EQ (closed.zeroCount, 0);
}

TEST (TractGeometryTest, AFlatTractHasNoReflections)
{
    TractAreaProfile flat;
    flat.area.fill (0.8f);
    // The lip opening is set apart from the sections and must match them for the lip ratio to be
    // 0.8 / 0.8 = 1.
    flat.lipOpening = 0.8f;
    const auto stats = analyseAreaProfile (flat, OrganismFrameState {});

    for (const auto r : stats.reflection)
        EXPECT_EQ (r, 0.0f);
    EXPECT_EQ (stats.constrictionEnergy, 0.0f);
    // With no reflections the centroid has no weight to divide by, so it must come out as 0 and
    // not NaN.
    EXPECT_EQ (stats.reflectionCentroid, 0.0f);
    EXPECT_EQ (stats.minArea, 0.8f);
    EXPECT_EQ (stats.minAreaPosition, 0.0f); // the first of equal smallest sections
    EXPECT_EQ (stats.lipRatio, 1.0f);
    // Equal areas weigh every position alike, which puts the centroid in the middle of the tract.
    EXPECT_NEAR (stats.areaCentroid, 0.5f, 1.0e-6f);
}
} // namespace
} // namespace OMBRIX::Generators::Bioformant
