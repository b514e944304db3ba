// The Delta, FM routing and sync mode block, positions 1567 to 1578.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

TEST (DeltaParameters, Rows)
{
    // The rows are a selection: positions 1570, 1573 and 1575 are not checked here. The ratio's
    // skew of 0.3 gives the low ratios more travel, with the middle of the control at about 3.4
    // instead of 16.
    const Row rows[] = {
        choiceRow (1567, "DELTA_WAVE", "Delta Wave", 6, 0),
        floatRow (1568, "DELTA_RATIO", "Delta Ratio", 0.25f, 32.0f, 0.01f, 0.3f, 1.0f),
        floatRow (1569, "DELTA_FEEDBACK", "Delta Feedback", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (1571, "DELTA_AMOUNT", "Delta Mod Amount", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        choiceRow (1572, "FM_ALGO", "FM Algorithm", 8, 0),
        floatRow (1574, "FM_DEPTH_D_A", "FM Depth Delta->A", 0.0f, 4.0f, 0.01f, 1.0f, 0.0f),
        floatRow (1576, "FM_DEPTH_B_A", "FM Depth B->A", 0.0f, 4.0f, 0.01f, 1.0f, 0.0f),
        choiceRow (1577, "SYNC_MODE", "Sync Mode", 5, 0),
        floatRow (1578, "SYNC_AMOUNT", "Sync Amount", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Index 5 is the last of the six waves. The sync modes are compared whole, so the default
    // index 0 is known to mean "Off".
    EXPECT_EQ (choicesOf ("DELTA_WAVE")[5], "Noise (Pink)");
    EXPECT_EQ (choicesOf ("FM_ALGO")[3], "A->(B+C)");
    EXPECT_EQ (choicesOf ("SYNC_MODE"), juce::StringArray ({ "Off", "Legacy", "Hard", "Soft", "Windowed" }));
}
