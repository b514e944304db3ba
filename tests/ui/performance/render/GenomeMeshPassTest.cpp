// The mesh pass's CPU side: density settings, level-of-detail choice and the
// semantic list. Without programs nothing reaches OpenGL.
#include "ui/performance/render/GenomeMeshPass.h"

#include <gtest/gtest.h>

using namespace OMBRIX::UI::Genome;

namespace
{
// The ids P0, P1 and so on are distinct; the other fields keep their defaults, since these tests
// look only at the count and the flags.
std::vector<GenomeRung> rungs (int count)
{
    std::vector<GenomeRung> list ((size_t) count);
    for (int i = 0; i < count; ++i)
        list[(size_t) i].id = juce::Identifier ("P" + juce::String (i));
    return list;
}
} // namespace

TEST (GenomeMeshPass, DensityFollowsTierAndFactor)
{
    struct Case
    {
        int tier;
        float factor;
        int samples, backboneSides, rungSides;
    };
    // A tier outside the range still builds: -2 gives the same density as tier 0, and 7 gives a
    // valid mesh instead of an error.
    const Case cases[] = { { 3, 3.6f, 768, 48, 36 }, { 0, 1.0f, 144, 8, 6 }, { 7, 1.0f, 320, 18, 10 }, { -2, 1.0f, 144, 8, 6 } };
    for (const auto& c : cases)
    {
        GenomeMeshPass pass;
        juce::String error;
        // rebuildMesh needs no OpenGL context or programs, which is why the density can be tested
        // here; the resident flag then speaks of the mesh on the CPU side.
        ASSERT_TRUE (pass.rebuildMesh (c.tier, 99, c.factor, error)) << error;
        SCOPED_TRACE (c.tier);
        EXPECT_EQ (pass.getSettings().sampleCount, c.samples);
        EXPECT_EQ (pass.getSettings().backboneSides, c.backboneSides);
        EXPECT_EQ (pass.getSettings().rungSides, c.rungSides);
        EXPECT_TRUE (pass.isMeshResident());
    }
}

TEST (GenomeMeshPass, WithoutProgramsNoMeshIsMadeResident)
{
    GenomeMeshPass pass;
    juce::String error;
    // Unlike rebuildMesh, ensureMesh refuses without shader programs, and it leaves no mesh and no
    // pick frame behind.
    EXPECT_FALSE (pass.ensureMesh (1, 5, error));
    EXPECT_EQ (error, "R5.2 genome shader programs unavailable");
    EXPECT_FALSE (pass.isMeshResident());
    EXPECT_EQ (pass.getPickFrame(), nullptr);
}

TEST (GenomeMeshPass, LevelCandidatesHoldTheirLevelAcrossTheHysteresis)
{
    struct Case
    {
        float distance;
        int current, candidate;
    };
    // The bands of neighbouring levels overlap, so the answer depends on the level now shown: at
    // 1.3, levels 3 and 4 both hold, while level 0 moves to 3. Without the overlap a camera
    // resting near a border would switch back and forth. Nearer distances give higher levels.
    const Case cases[] = { { 1.3f, 3, 3 }, { 1.3f, 4, 4 }, { 1.3f, 0, 3 }, { 1.1f, 0, 4 }, { 2.5f, 1, 1 }, { 2.5f, 0, 0 }, { 3.15f, 2, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (lodCandidateFor (c.distance, c.current), c.candidate) << c.distance << " from " << c.current;
}

TEST (GenomeMeshPass, ALevelChangesOnlyAfterTwoEqualFrames)
{
    GenomeMeshPass pass;
    juce::String error;
    ASSERT_TRUE (pass.rebuildMesh (1, 7, 1.0f, error));
    pass.chooseLevelOfDetail (3.15f); // level 0 chosen from "none"
    // -1 means that no level has been chosen yet; the first frame only records its candidate.
    EXPECT_EQ (pass.getLodLevel(), -1);
    pass.chooseLevelOfDetail (3.15f);
    ASSERT_EQ (pass.getLodLevel(), 0);

    pass.chooseLevelOfDetail (1.5f); // a candidate seen once does nothing
    // The frame at 3.15 breaks the run, so the two sightings of 1.5 around it do not add up.
    pass.chooseLevelOfDetail (3.15f);
    pass.chooseLevelOfDetail (1.5f);
    EXPECT_EQ (pass.getLodLevel(), 0);
    EXPECT_FLOAT_EQ (pass.getLodFactor(), 1.0f);

    // This follows directly on the previous 1.5, so the candidate has now been seen twice in a row
    // and the level changes.
    pass.chooseLevelOfDetail (1.5f);
    EXPECT_EQ (pass.getLodLevel(), 2);
    EXPECT_FLOAT_EQ (pass.getLodFactor(), 2.4f);
    // rebuildMesh alone stores no tier, so the level's rebuild uses tier 0's base of 144 samples.
    EXPECT_EQ (pass.getSettings().sampleCount, (int) std::lround ((1.4f * 0.85f + 1.0f) * 144.0f));
}

TEST (GenomeMeshPass, SemanticListIsCutAndMarksTheMeshOnlyForLayoutChanges)
{
    GenomeMeshPass pass;
    // 80 rungs are cut to 64 without an error.
    pass.setSemanticRungs (rungs (80), 1, 10, true);
    EXPECT_EQ (pass.getSemanticRungCount(), 64);
    EXPECT_TRUE (pass.isSemanticEnabled());
    EXPECT_TRUE (pass.isMeshDirty());

    struct Step
    {
        juce::int64 source, layout;
        int count;
        bool dirty;
    };
    // Each step is compared with source 1, layout 10 and 8 rungs. A new source alone leaves the
    // mesh valid; a new layout or a new count calls for a rebuild.
    const Step steps[] = { { 2, 10, 8, false }, { 1, 11, 8, true }, { 1, 10, 9, true } };
    for (const auto& step : steps)
    {
        GenomeMeshPass resident;
        resident.setSemanticRungs (rungs (8), 1, 10, true);
        juce::String error;
        ASSERT_TRUE (resident.rebuildMesh (1, 7, 1.0f, error));
        // A confirmed level change rebuilds the mesh, which clears the flag.
        for (auto d : { 3.15f, 3.15f, 1.5f, 1.5f })
            resident.chooseLevelOfDetail (d);
        // Without a clear flag at this point the dirty steps would pass even if setSemanticRungs
        // marked nothing.
        ASSERT_FALSE (resident.isMeshDirty());
        resident.setSemanticRungs (rungs (step.count), step.source, step.layout, true);
        EXPECT_EQ (resident.isMeshDirty(), step.dirty) << step.source << " " << step.layout << " " << step.count;
    }

    // Disabling drops the list even though rungs are handed in.
    pass.setSemanticRungs (rungs (8), 1, 10, false);
    EXPECT_FALSE (pass.isSemanticEnabled());
    EXPECT_EQ (pass.getSemanticRungCount(), 0);
    EXPECT_EQ (pass.getPickFrame(), nullptr);
}

TEST (GenomeMeshPass, AFailedLevelRebuildKeepsTheMeshAndItsReasonAndStillMovesTheLevel)
{
    GenomeMeshPass pass;
    // The real check runs first and is then overruled for meshes above 200 samples. Level 0 with
    // 144 samples passes, and level 2 with 315 fails on demand.
    pass.validator = [] (const GenomeMesh& mesh, const GenomeMeshSettings& settings)
    {
        auto report = validateGenomeTopology (mesh, settings);
        if (settings.sampleCount > 200)
            report.pass = false;
        return report;
    };
    juce::String error;
    ASSERT_TRUE (pass.rebuildMesh (1, 7, 1.0f, error)) << error;
    for (auto d : { 3.15f, 3.15f })
        pass.chooseLevelOfDetail (d);
    const auto residentSamples = pass.getSettings().sampleCount;
    for (auto d : { 1.5f, 1.5f })
        pass.chooseLevelOfDetail (d);

    // The level moves although its rebuild failed. If it stayed at 0, the same candidate would be
    // confirmed again and the failing build repeated while the camera rests there.
    EXPECT_EQ (pass.getLodLevel(), 2) << "the next frames do not retry the level";
    EXPECT_TRUE (pass.getRebuildError().startsWith ("R5.2 genome topology validation failed: {")) << pass.getRebuildError();
    // Settings and factor go on describing the mesh that is still resident, so until a rebuild
    // succeeds the level and the factor can disagree: level 2 with the factor 1.0.
    EXPECT_EQ (pass.getSettings().sampleCount, residentSamples);
    EXPECT_TRUE (pass.isMeshResident());
    EXPECT_FLOAT_EQ (pass.getLodFactor(), 1.0f);

    // Leaving the failed level and coming back builds the 144-sample mesh again, which passes.
    for (auto d : { 3.15f, 3.15f })
        pass.chooseLevelOfDetail (d);
    EXPECT_EQ (pass.getLodLevel(), 0);
    EXPECT_TRUE (pass.getRebuildError().isEmpty()) << "a rebuild that succeeds clears the reason";
}
