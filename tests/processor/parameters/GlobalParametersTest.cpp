// The voice settings, display and macro blocks, positions 1552 to 1566.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

// Covers both ends of the macro group; the eight macros take consecutive positions, so macro 8 is
// at 1559 + 7 = 1566. Their interval of 0 leaves them without steps.
TEST (GlobalParameters, Rows)
{
    const Row rows[] = {
        intRow (1552, "VOICES", "Voices", 1, 16, 8),
        floatRow (1553, "GLIDE_TIME", "Glide Time", 0.0f, 400.0f, 0.01f, 1.0f, 0.0f),
        floatRow (1554, "MASTER_LEVEL", "Master Level", -48.0f, 6.0f, 0.01f, 1.0f, -6.0f),
        choiceRow (1555, "OVERSAMPLING", "Oversampling", 3, 0),
        choiceRow (1556, "GLOBAL_WT_QUALITY", "Global WT Quality", 2, 0),
        boolRow (1557, "ADVANCED_VISUALIZATION", "Advanced Visualization", false),
        choiceRow (1558, "VISUALIZATION_MODE", "Visualization Mode", 6, 3),
        floatRow (1559, "MACRO1", "Macro 1", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (1566, "MACRO8", "Macro 8", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Indices 3 and 0 are the defaults in Rows, so these two names are what a fresh instance
    // selects.
    EXPECT_EQ (choicesOf ("VISUALIZATION_MODE")[3], "Orrery");
    EXPECT_EQ (choicesOf ("OVERSAMPLING")[0], "1x (Off)");
}
