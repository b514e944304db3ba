// The topology check: every tier at every density passes, the measures of
// the default helix, the failures in their fixed order, and the exact JSON
// text of a report.
#include "ui/performance/genome/GenomeTopologyValidation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI::Genome;

TEST (GenomeTopologyValidation, EveryTierAtEveryDensityPasses)
{
    // The report's JSON is attached to each failure, so the tier, the factor and the failing
    // measure can be read from the log without running the test again.
    for (int tier = 0; tier <= 3; ++tier)
        for (int level = 0; level <= 4; ++level)
        {
            const auto settings = genomeMeshSettingsFor (tier, 99383825, lodFactorForLevel (level), 8);
            const auto report = validateGenomeTopology (buildGenomeMesh (settings), settings);
            EXPECT_TRUE (report.pass) << "tier " << tier << " factor " << lodFactorForLevel (level) << "\n"
                                      << genomeTopologyReportToJson (report);
        }
    // A level outside 0 to 4 does not fail: -2 gives the factor 1.0 and 9 gives 3.6.
    EXPECT_FLOAT_EQ (lodFactorForLevel (-2), 1.0f);
    EXPECT_FLOAT_EQ (lodFactorForLevel (9), 3.6f);
    // A factor of 9.0 reaches the same 768, 48 and 36 that the mesh pass test gets for tier 3 at
    // 3.6, so these counts are ceilings that bound the size of a mesh whatever factor is asked
    // for.
    const auto densest = genomeMeshSettingsFor (3, 1, 9.0f, 0);
    EXPECT_EQ (densest.sampleCount, 768);
    EXPECT_EQ (densest.backboneSides, 48);
    EXPECT_EQ (densest.rungSides, 36);
}

TEST (GenomeTopologyValidation, TheDefaultHelixMeasures)
{
    const GenomeMeshSettings settings;
    const auto report = validateGenomeTopology (buildGenomeMesh (settings), settings);
    ASSERT_TRUE (report.pass) << genomeTopologyReportToJson (report);
    // The phase delta is pinned twice, as a literal and as its derivation: 5 turns of 6.2831853
    // radians spread over 223 steps between samples, 31.4159 / 223 = 0.140879. Changing the
    // default turns or sample count breaks both lines.
    EXPECT_NEAR (report.averagePhaseDeltaRadians, 0.140879f, 2.0e-6f);
    EXPECT_NEAR (report.averagePhaseDeltaRadians, 5.0f * 6.2831853f / 223.0f, 2.0e-6f);
    EXPECT_NEAR (report.averageGrooveDegrees, 144.0f, 0.01f);
    EXPECT_GT (report.averageHandedness, 0.0f);
    EXPECT_TRUE (report.strandPersistencePass);
    const auto json = genomeTopologyReportToJson (report);
    // An empty error list prints as [] on one line, and the closing brace is the last character,
    // with no newline after it.
    EXPECT_NE (json.find ("\n  \"errors\": []\n}"), std::string::npos) << json;
    EXPECT_EQ (json.back(), '}');
}

TEST (GenomeTopologyValidation, FailuresListInTheirFixedOrder)
{
    GenomeMeshSettings built;
    const auto mesh = buildGenomeMesh (built);
    // The mesh keeps the built settings while the check is given the claimed ones, so each changed
    // setting is a mismatch between geometry and claim. Three turns would need about 0.0845
    // radians per step where the mesh has 0.1409.
    auto claimed = built;
    claimed.grooveDegrees = 20.0f;
    claimed.turns = 3.0f;
    claimed.rightHanded = false;
    const auto report = validateGenomeTopology (mesh, claimed);
    EXPECT_FALSE (report.pass);
    // The order is handedness, phase, groove, although the settings above are changed in another
    // order. Comparing the whole vector also fails on an additional error.
    const std::vector<std::string> expected { "helix handedness sign does not match setting", "base-pairs-per-turn phase delta outside tolerance",
                                              "major/minor groove asymmetry outside tolerance" };
    EXPECT_EQ (report.errors, expected);

    // A left-handed build passes its handedness test but never the phase test.
    GenomeMeshSettings left;
    left.rightHanded = false;
    const auto mirrored = validateGenomeTopology (buildGenomeMesh (left), left);
    // The flag means that the measured sign agrees with the setting, not that the helix is
    // right-handed.
    EXPECT_TRUE (mirrored.rightHandednessPass);
    EXPECT_FALSE (mirrored.basePairsPerTurnPass);
}

TEST (GenomeTopologyValidation, FifteenSamplesGiveTheSingleErrorAndThisExactText)
{
    const GenomeMeshSettings settings;
    auto mesh = buildGenomeMesh (settings);
    // Both arrays are cut to the same length, so only the minimum of 16 samples is broken.
    mesh.backboneSamples.resize (15);
    mesh.frameSamples.resize (15);
    const auto report = validateGenomeTopology (mesh, settings);
    EXPECT_FALSE (report.pass);
    EXPECT_FALSE (report.strandPersistencePass);
    ASSERT_EQ (report.errors.size(), 1u);
    // No measuring happens once the arrays are refused: the maxima stay at 0, the minima at their
    // starting values of 1 and 999, and no pass flag is raised. The text also fixes the key order
    // and the number format, so a renamed or moved field fails here.
    EXPECT_EQ (genomeTopologyReportToJson (report),
               "{\n"
               "  \"pass\": false,\n"
               "  \"frameOrthonormalityPass\": false,\n"
               "  \"frameContinuityPass\": false,\n"
               "  \"rightHandednessPass\": false,\n"
               "  \"basePairsPerTurnPass\": false,\n"
               "  \"grooveAsymmetryPass\": false,\n"
               "  \"rungInteriorPass\": false,\n"
               "  \"strandPersistencePass\": false,\n"
               "  \"noHelixCollapsePass\": false,\n"
               "  \"boundsStabilityPass\": false,\n"
               "  \"maxFrameDotError\": 0,\n"
               "  \"minFrameLength\": 1,\n"
               "  \"minConsecutiveNormalDot\": 1,\n"
               "  \"averageHandedness\": 0,\n"
               "  \"averagePhaseDeltaRadians\": 0,\n"
               "  \"averageGrooveDegrees\": 0,\n"
               "  \"maxRungMidpointRadiusRatio\": 0,\n"
               "  \"minBackboneSeparationRatio\": 999,\n"
               "  \"maxAbsCoordinate\": 0,\n"
               "  \"errors\": [\"mesh must contain matching frame and backbone sample arrays with at least 16 samples\"]\n"
               "}");

    mesh = buildGenomeMesh (settings);
    // One frame sample fewer leaves plenty of samples, so here the unequal lengths alone cause the
    // error.
    mesh.frameSamples.pop_back();
    EXPECT_EQ (validateGenomeTopology (mesh, settings).errors.size(), 1u) << "arrays of different lengths";

    GenomeTopologyReport small;
    small.maxFrameDotError = 1.0e-5f;
    small.averageGrooveDegrees = 0.0125f;
    const auto text = genomeTopologyReportToJson (small);
    // The comma is part of the searched text, so the number must end there; extra digits from the
    // float's binary value would fail.
    EXPECT_NE (text.find ("\"maxFrameDotError\": 1e-05,"), std::string::npos) << text;
    EXPECT_NE (text.find ("\"averageGrooveDegrees\": 0.0125,"), std::string::npos) << text;
}
} // namespace
