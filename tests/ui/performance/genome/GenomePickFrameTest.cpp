// The pick frame: the semantic rungs measured on screen with the genome
// camera, in list order, and no frame at all when none projects.
#include "ui/performance/genome/GenomePickFrame.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Genome;

// Measures the semantic rungs of a built mesh on screen and checks the frame that a pick would
// search. semanticRungs makes a list of rungs with nothing but ids, P0 upwards, as the label is
// what the tests read back. buildPickFrame takes the mesh, its settings, the list, a count and a
// camera pose, and returns null when no rung can be placed on screen. The mesh and the frame must
// agree on the rung count, because both centre the semantic rungs on the spine.
std::vector<GenomeRung> semanticRungs (int count)
{
    std::vector<GenomeRung> rungs ((size_t) count);
    for (int i = 0; i < count; ++i)
        rungs[(size_t) i].id = juce::Identifier ("P" + juce::String (i));
    return rungs;
}

TEST (GenomePickFrame, TheSemanticRungsLandOnScreenInListOrder)
{
    GenomeMeshSettings settings;
    settings.semanticRungCount = 8;
    const auto mesh = buildGenomeMesh (settings);
    const auto rungs = semanticRungs (8);
    // The plain numbers are the count of semantic rungs, 8, the source token, 5, the kind, 1, and
    // a view of 1280 by 720. The token and the kind come back unchanged in the frame.
    GenomePickSources sources { mesh, settings, rungs, 8, 5, 1, 1280, 720, {} };
    sources.pose.cameraDistance = 3.15f;
    sources.pose.cameraFixed = true;
    const auto frame = buildPickFrame (sources);
    ASSERT_NE (frame, nullptr);
    EXPECT_EQ (frame->kind, 1);
    EXPECT_EQ (frame->sourceToken, 5);
    ASSERT_EQ (frame->entries.size(), 8u);
    for (size_t i = 0; i < frame->entries.size(); ++i)
    {
        const auto& entry = frame->entries[i];
        EXPECT_EQ (entry.label, rungs[i].id);
        EXPECT_GT (entry.depth, 0.0f);
        // The pick radius stays between 10 and 72, so a distant rung can still be hit and a near
        // one does not cover its neighbours.
        EXPECT_GE (entry.pickRadius, 10.0f);
        EXPECT_LE (entry.pickRadius, 72.0f);
        EXPECT_GT (entry.screenX, 0.0f);
        EXPECT_LT (entry.screenX, 1280.0f);
        EXPECT_FLOAT_EQ (entry.outerRadius, 5.85f * settings.rungRadius);
    }
    EXPECT_NEAR (frame->entries[0].midpoint.x, genomeRungSample (mesh, settings, 22).midpoint.x, 1.0e-6f) << "the first is rung 22";
    EXPECT_LT (frame->entries.front().screenX, frame->entries.back().screenX) << "the spine runs left to right";
}

TEST (GenomePickFrame, NothingThatProjectsGivesNoFrame)
{
    GenomeMeshSettings settings;
    settings.semanticRungCount = 4;
    const auto mesh = buildGenomeMesh (settings);
    const auto rungs = semanticRungs (4);
    // The list holds four rungs but the count is 0, and the count decides: no frame is made.
    GenomePickSources sources { mesh, settings, rungs, 0, 1, 1, 800, 600, {} };
    EXPECT_EQ (buildPickFrame (sources), nullptr) << "no semantic rungs";

    // The camera sits exactly at the rungs' depth: every w is 0.
    sources.semanticRungCount = 1;
    sources.pose.cameraFixed = true;
    const auto midpoint = genomeRungSample (mesh, settings, semanticRungStart (53, 1)).midpoint;
    sources.pose.cameraTarget = { midpoint.x, midpoint.y, midpoint.z };
    sources.pose.cameraTargetAmount = 1.0f;
    // The camera aims fully at the midpoint of the one measured rung from a distance of 0.
    // Dividing by a w of 0 gives no usable position, so the rung is skipped, and with no entry
    // left the result is null.
    sources.pose.cameraDistance = 0.0f;
    EXPECT_EQ (buildPickFrame (sources), nullptr);
}
} // namespace
