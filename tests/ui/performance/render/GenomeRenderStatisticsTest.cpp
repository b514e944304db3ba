/*
 * Checks the text lines of the statistics panel, which are built from a plain struct and so need
 * no renderer. Lines are found by index, and an absent mesh entry shifts the later ones up by one.
 */
#include "ui/performance/render/GenomeRenderStatistics.h"

#include <gtest/gtest.h>

using namespace OMBRIX::UI::Genome;

TEST (GenomeRenderStatistics, WithoutAMeshPassThePanelHasNineteenLinesAndLineTenIsMissing)
{
    GenomeRenderStatistics statistics;
    const auto lines = renderStatisticsLines (statistics);
    ASSERT_EQ (lines.size(), 19u);
    EXPECT_TRUE (lines[9].startsWith ("atlas: ")) << lines[9];
    // The panel is 480 wide and ends 20 from the right and 68 from the bottom: x = 1280 - 480 - 20
    // = 780, y = 800 - 362 - 68 = 370.
    EXPECT_EQ (statisticsPanelBounds ({ 0, 0, 1280, 800 }, (int) lines.size()), juce::Rectangle<float> (780.0f, 800.0f - 362.0f - 68.0f, 480.0f, 362.0f));

    statistics.mesh = GenomeMeshDensity { 192, 12544, 900, 106 };
    const auto withMesh = renderStatisticsLines (statistics);
    ASSERT_EQ (withMesh.size(), 20u);
    EXPECT_EQ (withMesh[9], "R5.2 bp 192   backbone v 12544   rung v 900   glints 106");
}

TEST (GenomeRenderStatistics, LongTextsAreCutAndStatesNamed)
{
    GenomeRenderStatistics statistics;
    statistics.statusText = juce::String::repeatedString ("x", 100);
    statistics.glVersion = juce::String::repeatedString ("v", 80);
    statistics.floatTargets = false;
    statistics.bloomReady = true;
    statistics.preview.structureClass = 1;
    statistics.atlasState = 2;
    const auto lines = renderStatisticsLines (statistics);
    // The status keeps 62 characters and the GL version 54, so long driver texts cannot widen the
    // panel.
    EXPECT_EQ (lines[8], "R5.2 fallback   " + juce::String::repeatedString ("x", 62));
    EXPECT_EQ (lines[5], "quality Standard   HDR fallback   bloom on   wide off");
    EXPECT_EQ (lines[12], "atlas class: Structured");
    EXPECT_EQ (lines[15], "atlas tex: stale");
    EXPECT_EQ (lines[16], "GL " + juce::String::repeatedString ("v", 54));
}

TEST (GenomeRenderStatistics, QualityTierNames)
{
    // Tiers outside 0 to 3 are named Unknown, not clamped to the nearest name.
    const std::pair<int, const char*> cases[] = { { 0, "Low" }, { 1, "Standard" }, { 2, "High" }, { 3, "Ultra" }, { 4, "Unknown" }, { -1, "Unknown" } };
    for (const auto& [tier, name] : cases)
        EXPECT_EQ (qualityTierName (tier), name) << tier;
}
