// The grain table: its nine rows as the grain destinations and their spans
// name them, and which row each of the 18 destinations drives.
#include <gtest/gtest.h>

#include "engine/oscillators/GrainControlTable.h"

using namespace OMBRIX::Oscillators;

// Compares the grain table with a second, hand-written copy of its rows, then checks how
// findGrainControl maps destination numbers onto those rows. A change to the order, names or spans
// of the table fails here until both copies agree.
TEST (GrainControlTable, RowsCarryTheSuffixLabelAndSpanOfEachSetting)
{
    struct Row
    {
        const char* suffix;
        const char* label;
        float span;
    };

    const Row expected[] = { { "POSITION", "Position", 1.0f }, { "SCAN_RATE", "Scan", 4.0f }, { "SIZE_MS", "Size", 495.0f }, { "DENSITY", "Density", 119.75f }, { "SPRAY", "Spray", 1.0f }, { "PITCH_SPREAD", "Pitch Spread", 24.0f }, { "COHERENCE", "Coherence", 1.0f }, { "STEREO_FIELD", "Stereo Field", 1.0f }, { "ANCHOR", "Anchor", 1.0f } };

    // Must stop the test on a mismatch, since the loop indexes expected with the table's own size.
    ASSERT_EQ (grainControlTable.size(), std::size (expected));

    for (size_t k = 0; k < grainControlTable.size(); ++k)
    {
        SCOPED_TRACE (k);
        EXPECT_STREQ (grainControlTable[k].parameterSuffix, expected[k].suffix);
        EXPECT_STREQ (grainControlTable[k].label, expected[k].label);
        // Each row stores its own position, so moving a row means renumbering it too.
        EXPECT_EQ (grainControlTable[k].index, (int) k);
        EXPECT_EQ (grainControlTable[k].modulationSpan, expected[k].span);
    }
}

TEST (GrainControlTable, EachOscillatorsNineDestinationsDriveTheRowsInOrder)
{
    const struct
    {
        int destination;
        const char* label; // null: no row
    } cases[] = { { 1, "Position" }, { 2, "Scan" }, { 9, "Anchor" }, { 10, "Position" }, { 12, "Size" }, { 18, "Anchor" }, { 0, nullptr }, { 19, nullptr }, { -1, nullptr } };

    // The rows repeat every nine destinations, counted from 1: destination 12 gives (12 - 1) % 9 =
    // 2, the Size row, and 18 gives 8, the Anchor row. 0, 19 and -1 lie outside 1 to 18 and find
    // no row.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.destination);
        const auto* row = findGrainControl (c.destination);

        if (c.label == nullptr)
        {
            EXPECT_EQ (row, nullptr);
            continue;
        }

        ASSERT_NE (row, nullptr);
        EXPECT_STREQ (row->label, c.label);
    }
}
