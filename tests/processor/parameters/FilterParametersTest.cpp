// The filter block, positions 121 to 136.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

TEST (FilterParameters, Rows)
{
    // Each filter has six settings in the same order, so a filter 2 setting sits 6 after its
    // filter 1 twin: cutoff at 122 and 128, character at 126 and 132. The four settings from 133
    // on exist once. The cutoff skew of 0.45 puts the middle of the travel near 4.3 kHz, and the
    // default is the top of the range.
    const Row rows[] = {
        choiceRow (121, "FILTER1_TYPE", "Filt1 Type", 13, 0),
        floatRow (122, "FILTER1_CUTOFF", "Filt1 Cutoff", 20.0f, 20000.0f, 0.01f, 0.45f, 20000.0f),
        floatRow (123, "FILTER1_RESONANCE", "Filt1 Reso", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (124, "FILTER1_ENV_AMOUNT", "Filt1 Env", -10000.0f, 10000.0f, 0.01f, 1.0f, 0.0f),
        floatRow (125, "FILTER1_DRIVE", "Filt1 Drive", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        choiceRow (126, "FILTER1_CHARACTER", "Filt1 Character", 4, 0),
        choiceRow (127, "FILTER2_TYPE", "Filt2 Type", 13, 0),
        floatRow (128, "FILTER2_CUTOFF", "Filt2 Cutoff", 20.0f, 20000.0f, 0.01f, 0.45f, 20000.0f),
        choiceRow (132, "FILTER2_CHARACTER", "Filt2 Character", 4, 0),
        boolRow (133, "FILTER_LINK", "Filter Link", false),
        choiceRow (134, "FILTER_ROUTING", "Filt Routing", 2, 0),
        floatRow (135, "FILTER_BALANCE", "Filt Balance", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (136, "KEYTRACK", "Keytrack", 0.0f, 2.0f, 0.01f, 1.0f, 1.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // The routing default of 0 therefore means "Serial".
    EXPECT_EQ (choicesOf ("FILTER_ROUTING"), juce::StringArray ({ "Serial", "Parallel" }));
    // Indices count from 0, so this is the eleventh of the thirteen types.
    EXPECT_EQ (choicesOf ("FILTER2_TYPE")[10], "Phase Filter");
}
