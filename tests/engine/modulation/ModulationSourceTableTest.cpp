// The modulation source table: ids, names and colours that routes, the
// engine and the editor rely on.
#include "engine/modulation/ModulationSourceTable.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Modulation;

TEST (ModulationSourceTable, RowsAreInIdOrder)
{
    // The loop below takes its bound from the table itself, so this fixed count is what catches an
    // added or missing row. Valid ids run from 0 to 25.
    ASSERT_EQ (modulationSourceTable.size(), 26u);

    for (size_t i = 0; i < modulationSourceTable.size(); ++i)
        EXPECT_EQ (modulationSourceTable[i].id, (int) i);
}

TEST (ModulationSourceTable, LooksUpNamesColoursAndCategories)
{
    struct Expected
    {
        int id;
        const char* name;
        uint32_t colour;
        int category;
    };

    // Categories are not unbroken runs of ids. Ids 1, 4, 9 and 12 share category 1 although 5 and
    // 8 between them have category 2, and Mod Wheel at 25 belongs with Velocity at 13.
    const Expected rows[] = {
        { 0, "Off", 0x00000000, 0 },
        { 1, "LFO1", 0xFFFF4500, 1 },
        { 4, "LFO4", 0xFFFF1493, 1 },
        { 5, "Amp Env", 0xFF4169E1, 2 },
        { 8, "Mod Env 2", 0xFF00CED1, 2 },
        { 9, "LFO5", 0xFFFFD700, 1 },
        { 12, "LFO8", 0xFFFF0055, 1 },
        { 13, "Velocity", 0xFF00FF00, 3 },
        { 14, "Note", 0xFF00FFFF, 3 },
        { 15, "Arp Pos", 0xFFFFFF00, 3 },
        { 16, "Macro 1", 0xFF00E0FF, 4 },
        { 23, "Macro 8", 0xFFEEEEFF, 4 },
        { 24, "Delta Mod", 0xFFFF4500, 5 },
        { 25, "Mod Wheel", 0xFF00AEEF, 3 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        EXPECT_EQ (modulationSourceName (row.id), row.name);
        EXPECT_EQ (modulationSourceColour (row.id), row.colour);
        // The category is read by position, which works only while a row's index equals its id, as
        // the test above checks.
        EXPECT_EQ (modulationSourceTable[(size_t) row.id].category, row.category);
    }

    // shared colours are intended: LFO1 and Delta Mod, LFO6 and Note
    EXPECT_EQ (modulationSourceColour (10), modulationSourceColour (14));
}

TEST (ModulationSourceTable, UnknownIdsGiveNoNameAndMagenta)
{
    // -1 and 26 lie directly outside the valid ids at either end.
    for (const int id : { -1, 26, 1000 })
    {
        EXPECT_TRUE (modulationSourceName (id).isEmpty());
        // Magenta keeps an unknown id distinct from Off, whose colour is 0x00000000.
        EXPECT_EQ (modulationSourceColour (id), 0xFFFF00FFu);
    }
}
