// The shared choice lists, above all the two modulation lists whose
// indices must equal the source and destination ids.
#include "engine/parameters/ChoiceLists.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OMBRIX::Parameters;

namespace
{
struct FakeRow
{
    int id;
    const char* name;
};
} // namespace

// A choice parameter selects its entry by index, so order matters as much as text. The short lists
// are compared whole; the longer ones by size and a few entries, the last among them, so that an
// insertion or a swap near those entries shows up.
TEST (ChoiceLists, SharedListsHaveTheirEntriesInOrder)
{
    const auto lists = makeSharedChoiceLists();

    EXPECT_EQ (lists.syncChoices.size(), 16);
    EXPECT_EQ (lists.syncChoices[5], "1/2T");
    EXPECT_EQ (lists.syncChoices[6], "1/4");
    EXPECT_EQ (lists.syncChoices[12], "1/16");
    EXPECT_EQ (lists.syncChoices[15], "1/32");
    EXPECT_EQ (lists.filterChoices.size(), 13);
    EXPECT_EQ (lists.filterChoices[0], "LP24 Ladder");
    EXPECT_EQ (lists.filterChoices[12], "Varislope LPF");
    EXPECT_EQ (lists.qualityChoices, juce::StringArray ({ "1x (Off)", "2x (High)", "4x (Ultra)" }));
    EXPECT_EQ (lists.filterCharacterChoices, juce::StringArray ({ "Mode 1", "Mode 2", "Mode 3", "Mode 4" }));
    EXPECT_EQ (lists.lfoShapeChoices, juce::StringArray ({ "Sine", "Saw", "Square", "Triangle", "S&H", "S&G" }));
    EXPECT_EQ (lists.arpModeChoices, juce::StringArray ({ "Up", "Down", "Up/Down", "Random" }));
    EXPECT_EQ (lists.distAlgos, juce::StringArray ({ "Tape", "Tube", "Diode", "HardClip", "BitCrush", "RateReduce", "Wavefold" }));
    EXPECT_EQ (lists.engineChoices, juce::StringArray ({ "Virtual Analog", "Wavetable", "Sample" }));
    EXPECT_EQ (lists.sampleModes, juce::StringArray ({ "One-Shot", "Gate", "Loop" }));
    EXPECT_EQ (lists.warpModes.size(), 8);
    EXPECT_EQ (lists.warpModes[7], "Soft Sync");
    EXPECT_EQ (lists.mutateModes.size(), 8);
    EXPECT_EQ (lists.mutateModes[2], "Wavefold");
    EXPECT_EQ (lists.mutateModes[7], "Harmonic Manifold");
    EXPECT_EQ (lists.wtQualityModes, juce::StringArray ({ "Linear (Fast)", "Cubic (High Fidelity)" }));
}

TEST (ChoiceLists, SourceListIndexIsTheSourceId)
{
    const auto sources = makeSharedChoiceLists().modSrcChoices;

    // The 26 entries cover ids 0 to 25. The size is asserted first because a juce::StringArray
    // read past its end gives an empty string rather than an error.
    ASSERT_EQ (sources.size(), 26);
    EXPECT_EQ (sources[0], "Off");
    EXPECT_EQ (sources[4], "LFO4");
    // The LFO ids are not consecutive: LFO4 is 4 but LFO5 is 9. Sorting the list by name would
    // therefore break the match between index and id.
    EXPECT_EQ (sources[9], "LFO5");
    EXPECT_EQ (sources[16], "Macro 1");
    EXPECT_EQ (sources[23], "Macro 8");
    EXPECT_EQ (sources[24], "Delta Mod");
    EXPECT_EQ (sources[25], "Mod Wheel");
}

TEST (ChoiceLists, DestinationListKeepsEmptyEntriesForUnusedIds)
{
    const auto destinations = makeSharedChoiceLists().modDstChoices;

    // Ids run from 0 to 246, hence 247 entries. A shorter list must stop the test here, since the
    // isEmpty checks below would also pass on entries that do not exist.
    ASSERT_EQ (destinations.size(), 247);
    EXPECT_EQ (destinations[0], "Off");
    EXPECT_EQ (destinations[53], "DelayModDepth");
    EXPECT_TRUE (destinations[54].isEmpty());
    EXPECT_TRUE (destinations[55].isEmpty());
    EXPECT_TRUE (destinations[56].isEmpty());
    // The three blanks hold this entry at its id: without them "LFO1 Rate" would slide from 57 to
    // 54, and every later destination would move with it.
    EXPECT_EQ (destinations[57], "LFO1 Rate");
    EXPECT_EQ (destinations[129], "ReverbTone");
    EXPECT_EQ (destinations[244], "Mx Delay Rhythm");
    EXPECT_EQ (destinations[246], "Mx Delay Character");

    int emptyEntries = 0;

    for (const auto& entry : destinations)
        emptyEntries += entry.isEmpty() ? 1 : 0;

    // Exactly the three blanks checked above may exist; a fourth would mean that a destination id
    // has lost its name.
    EXPECT_EQ (emptyEntries, 3);
}

TEST (ChoiceLists, ModulationListBuildRules)
{
    // Out-of-range ids are dropped, a later row with the same id wins, and an empty entry 0 becomes "Off".
    const std::vector<FakeRow> rows { { 2, "Two" }, { -1, "Negative" }, { 5, "Beyond" }, { 2, "Second Two" }, { 1, "One" } };
    // With size 4 the valid ids are 0 to 3, so -1 and 5 are dropped. Id 2 ends as "Second Two", id
    // 3 has no row and stays empty, and id 0 has no row and becomes "Off".
    const auto list = buildModulationChoiceList (rows, 4);

    EXPECT_EQ (list, juce::StringArray ({ "Off", "One", "Second Two", "" }));

    // A row that names id 0 keeps its own name, since "Off" only fills an empty entry. Size 0
    // gives an empty list, without even the "Off".
    const std::vector<FakeRow> named { { 0, "None" } };
    EXPECT_EQ (buildModulationChoiceList (named, 2), juce::StringArray ({ "None", "" }));
    EXPECT_TRUE (buildModulationChoiceList (named, 0).isEmpty());
}
