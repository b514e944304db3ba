// The modulation destination table: its ids, the menu order of its rows,
// the FX-lane run and its indices, and the lookups.
#include "engine/modulation/ModulationDestinationTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace OMBRIX::Modulation;

namespace
{
// Gathers pointers to the rows of the FX-lane group in table order. A row's position in the result
// is its FX-lane index, which the test of the run checks, so neither the table nor this vector may
// be sorted by id. The pointers refer to the table's own rows; nothing is copied.
std::vector<const ModulationDestinationInfo*> fxLaneRun()
{
    std::vector<const ModulationDestinationInfo*> run;

    for (const auto& row : modulationDestinationTable)
        if (row.group == kFxLaneDestinationGroup)
            run.push_back (&row);

    return run;
}
} // namespace

TEST (ModulationDestinationTable, IdsCoverZeroTo246ExceptThreeGaps)
{
    // Ids 0 to 246 are 247 numbers, less the three of the gap 54 to 56, which leaves 244. With
    // this size, no duplicates and every expected id present, no row can carry an id outside the
    // range.
    ASSERT_EQ (modulationDestinationTable.size(), 244u);
    std::set<int> ids;

    for (const auto& row : modulationDestinationTable)
    {
        EXPECT_TRUE (ids.insert (row.id).second) << "duplicate id " << row.id;
        EXPECT_GE (row.group, 0);
        EXPECT_LE (row.group, 11);
    }

    for (int id = 0; id <= 246; ++id)
        EXPECT_EQ (ids.count (id), (id >= 54 && id <= 56) ? 0u : 1u) << id;
}

TEST (ModulationDestinationTable, NamesById)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "Off" },
        { 1, "Pitch" },
        { 7, "FM Amt" },
        { 14, "Filt Bal" },
        { 40, "DNA Flux 2" },
        { 53, "DelayModDepth" },
        { 57, "LFO1 Rate" },
        { 64, "LFO8 Rate" },
        { 74, "PhaseFilt2 Swp" },
        { 111, "Mod2 Crv" },
        { 115, "Macro4 Value" },
        { 123, "Delta Amt" },
        { 133, "ReverbCharacter" },
        { 190, "Sample2 Var" },
        { 191, "Route 1 Depth" },
        { 222, "Route 32 Depth" },
        { 232, "Mx Dyn Up/Down" },
        { 246, "Mx Delay Character" },
    };

    for (const auto& [id, name] : cases)
        EXPECT_EQ (modulationDestinationName (id), name) << id;

    // The three gap ids and the numbers just past either end of the range give an empty name.
    for (const int id : { 54, 55, 56, 247, -1 })
        EXPECT_TRUE (modulationDestinationName (id).isEmpty()) << id;
}

TEST (ModulationDestinationTable, MenuOrderAndGroups)
{
    // rows are in menu order, not id order: the reverb tone follows the reverb mix
    const auto& table = modulationDestinationTable;
    size_t mixRow = 0;

    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].id == 66)
            mixRow = i;

    EXPECT_EQ (table[mixRow + 1].id, 129);
    EXPECT_EQ (table.front().id, 0);
    EXPECT_EQ (table.front().group, 0);
    // The last row holds id 222 although ids run up to 246: the higher ids sit among earlier rows,
    // so the last row is not the highest id.
    EXPECT_EQ (table.back().id, 222);
    EXPECT_EQ (table.back().group, 11);

    EXPECT_EQ (modulationDestinationGroupLabel (1), "Pitch & Osc");
    EXPECT_EQ (modulationDestinationGroupLabel (9), "Vavaz");
    EXPECT_EQ (modulationDestinationGroupLabel (10), "Vavavovuz");
    EXPECT_EQ (modulationDestinationGroupLabel (11), "Route Depth");
    EXPECT_EQ (modulationDestinationGroupLabel (12), "Other");
    EXPECT_EQ (modulationDestinationGroupLabel (-1), "Other");
}

TEST (ModulationDestinationTable, FxLaneRunGivesTheFxLaneIndices)
{
    const auto run = fxLaneRun();
    ASSERT_EQ ((int) run.size(), kNumFxLaneDestinations);

    EXPECT_EQ (run[0]->id, 134);
    // The index is the position in the run and cannot be computed from the id: 244 stands at 6,
    // ahead of 140 at 9. The matrix places a lane's offset by this index.
    EXPECT_EQ (run[6]->id, 244);
    EXPECT_STREQ (run[6]->name, "Mx Delay Rhythm");
    EXPECT_EQ (run[9]->id, 140);
    EXPECT_EQ (run[67]->id, 243);
    EXPECT_EQ (run[72]->id, 233);
    EXPECT_STREQ (run[72]->name, "Mx Dyn SC HPF");

    // the group-10 rows are exactly the FX-lane destination ids
    for (int id = -1; id <= 247; ++id)
    {
        // Compares the lookup with the table itself, from one below the lowest id to one above the
        // highest, so an id missing from the lookup fails as well as one too many.
        bool inRun = false;

        for (const auto* row : run)
            inRun = inRun || row->id == id;

        EXPECT_EQ (isFxLaneModulationDestination (id), inRun) << id;
    }
}
