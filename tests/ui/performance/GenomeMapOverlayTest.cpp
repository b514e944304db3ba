// The genome map's layout and marks on a small hand-made strand: segment widths, the strand index under
// a point, ticks and labels by width, and what the collapsed bar and the region chip show.
#include "ui/performance/GenomeMapOverlay.h"

#include "support/GraphicsRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Performance;
using OMBRIX::UI::Genome::GenomeRegionSegment;
using OMBRIX::UI::Genome::GenomeSnapshot;

// Lays the runs end to end. { OSC 10, FILTER 30 } gives segments starting at 0 and 10 and a strand
// of 40 ids, OSC_0 to OSC_9 and then FILTER_0 to FILTER_29, so a segment's first and count always
// index the strand.
GenomeSnapshot strandOf (std::initializer_list<std::pair<const char*, int>> runs)
{
    GenomeSnapshot s;
    int first = 0;
    for (const auto& [region, count] : runs)
    {
        GenomeRegionSegment run;
        run.region = region;
        run.first = first;
        run.count = count;
        run.memberCount = count;
        // The comparison is case-sensitive: only a run spelled exactly MOD_MATRIX is marked as
        // having a variable membership.
        run.variableMembership = juce::String (region) == "MOD_MATRIX";
        s.segments.push_back (run);
        for (int i = 0; i < count; ++i)
            s.strand.push_back (juce::Identifier (juce::String (region) + "_" + juce::String (i)));
        first += count;
    }
    s.windowStart = 0;
    // By now first holds the total, so the window covers a short strand whole (40 entries give 40)
    // and stops at 48 on a longer one (61 give 48).
    s.windowSize = std::min (48, first);
    s.structureRevision = 1;
    return s;
}

TEST (GenomeMapOverlay, SegmentsShareTheCardByTheirEntriesAndAPointFindsItsEntry)
{
    const auto snapshot = strandOf ({ { "OSC", 10 }, { "FILTER", 30 } });
    GenomeMapOverlay map;
    const juce::Rectangle<float> card (80, 748, 440, 66);
    map.rebuild (snapshot, card, false);
    // Stops the test here if a segment is missing, since the references below index both.
    ASSERT_EQ (map.getSegments().size(), 2u);
    const auto& osc = map.getSegments()[0].bounds;
    const auto& filter = map.getSegments()[1].bounds;
    // 420 px: 14 each, the other 392 by 10 : 30.
    EXPECT_NEAR (osc.getWidth(), 14 + 98.0f, 0.01f);
    EXPECT_NEAR (filter.getWidth(), 14 + 294.0f, 0.01f);
    // The card starts at 80 and the map 10 px further in. The same inset on the right leaves 420
    // of the card's 440 px.
    EXPECT_FLOAT_EQ (osc.getX(), 90.0f);
    EXPECT_FLOAT_EQ (osc.getY(), 748 + 18.0f) << "below the labels";
    EXPECT_FLOAT_EQ (filter.getX(), osc.getRight());
    EXPECT_EQ (map.getSegments()[1].familyLabel, "FILTER");

    EXPECT_EQ (map.indexAt (osc.getX()), 0);
    // OSC's 112 px hold 10 entries of 11.2 px each, so a point just inside the right edge still
    // belongs to entry 9. The edge itself is where FILTER starts.
    EXPECT_EQ (map.indexAt (osc.getRight() - 0.01f), 9);
    EXPECT_EQ (map.indexAt (filter.getX() + 1), 10);
    EXPECT_EQ (map.indexAt (10), 0) << "left of the map: the first entry";
    EXPECT_EQ (map.indexAt (600), 39) << "right of it: the last";
    EXPECT_FLOAT_EQ (map.xForEntry (0), osc.getX());
    // Entry 0 sits on the map's left edge and entry 39 on its right edge: positions span the full
    // width and are not the left sides of equal cells.
    EXPECT_FLOAT_EQ (map.xForEntry (39), filter.getRight());

    // The collapsed card is 16 px high and its segments start 6 px down, at 748 + 6, instead of
    // 18.
    map.rebuild (snapshot, card.withHeight (16), true);
    EXPECT_FLOAT_EQ (map.getSegments()[0].bounds.getY(), 754.0f) << "collapsed: no label row";
}

TEST (GenomeMapOverlay, TicksFollowTheWidthAndALabelNeedsMoreThan42Pixels)
{
    EXPECT_EQ (GenomeMapOverlay::tickCount (40, 50), 10);
    EXPECT_EQ (GenomeMapOverlay::tickCount (40, 6), 6) << "never more than its entries";
    // At the first case's rate of one tick per 4 px this width would hold 100, and there are
    // entries enough for them, so the 40 is an upper limit.
    EXPECT_EQ (GenomeMapOverlay::tickCount (400, 500), 40);
    EXPECT_FALSE (GenomeMapOverlay::showsLabel (40));
    EXPECT_TRUE (GenomeMapOverlay::showsLabel (44));

    // Drawn: a 40 px segment has no label, a wide one has.
    const auto snapshot = strandOf ({ { "DELAY", 1 }, { "LFO", 60 } });
    GenomeMapOverlay map;
    const juce::Rectangle<float> card (0, 0, 600, 66);
    map.rebuild (snapshot, card, false);
    // Checks the premise first: the missing label below proves something only if this segment
    // really is under the limit.
    ASSERT_LT (map.getSegments()[0].bounds.getWidth(), 42.0f);
    juce::Image image (juce::Image::ARGB, 600, 100, true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        // Entry 5 lies in LFO, as DELAY holds entry 0 alone.
        map.paintMap (g, card, false, snapshot, { 5, "LFO", juce::Colours::cyan, 3 });
    }
    EXPECT_FALSE (recorder.drewText ("FX")) << "DELAY is shown as FX, but 40 px is too narrow for it";
    EXPECT_TRUE (recorder.drewText ("MODULATION"));
    EXPECT_FALSE (recorder.drewText ("GENOMEMAP"));
}

TEST (GenomeMapOverlay, TheCollapsedBarSaysGenomeMapAndTheChipNamesTheRegion)
{
    const auto snapshot = strandOf ({ { "OSC", 4 }, { "MOD_MATRIX", 8 } });
    GenomeMapOverlay map;
    const juce::Rectangle<float> card (0, 0, 600, 16);
    map.rebuild (snapshot, card, true);
    juce::Image image (juce::Image::ARGB, 600, 200, true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    {
        juce::Graphics g (recorder);
        map.paintMap (g, card, true, snapshot, { 5, "MOD_MATRIX", juce::Colours::cyan, -1 });
        // The focus spells the region in lower case while the text looked for below is in
        // capitals.
        GenomeMapOverlay::paintChip (g, { 44, 118, 286, 38 }, snapshot, { 5, "mod_matrix", juce::Colours::orange, -1 }, false, false);
        GenomeMapOverlay::paintChip (g, { 44, 160, 286, 38 }, snapshot, { 40, "FX", juce::Colours::orange, -1 }, false, false);
    }
    EXPECT_TRUE (recorder.drewText ("GENOME MAP"));
    EXPECT_FALSE (recorder.drewText ("OSCILLATOR")) << "collapsed: no labels";
    EXPECT_TRUE (recorder.drewText ("MOD_MATRIX"));
    // Entry 5 falls in MOD_MATRIX, which holds entries 4 to 11: 8 entries, and counted from one it
    // is the 6th of 12.
    EXPECT_TRUE (recorder.drewText ("8 active  |  6 / 12"));
    // Index 40 is past the 12 entries, so the count falls to 0 and the position is held at the
    // last entry.
    EXPECT_TRUE (recorder.drewText ("0 active  |  12 / 12")) << "an index no segment holds";
}
} // namespace
