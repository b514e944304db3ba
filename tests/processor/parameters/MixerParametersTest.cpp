// The mixer block, positions 60 to 67.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

// These eight rows cover every position of the block, so a parameter inserted or moved within it
// shifts at least one of them. Pan and FM amount are the two that run from -1 to 1, with 0 as
// their default.
TEST (MixerParameters, Rows)
{
    const Row rows[] = {
        choiceRow (60, "SUB_WAVE", "Sub Wave", 3, 0),
        floatRow (61, "SUB_LEVEL", "Sub Level", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (62, "NOISE_LEVEL", "Noise Level", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (63, "NOISE_COLOR", "Noise Color", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (64, "MIX", "Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (65, "PAN", "Pan", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        boolRow (66, "OSC_SYNC", "Osc Sync", false),
        floatRow (67, "FM_AMOUNT", "FM Amount", -1.0f, 1.0f, 0.001f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Index 0 is the default, so a fresh sub is a sine. The order differs from the main
    // oscillators' wave list, which starts with "Saw".
    EXPECT_EQ (choicesOf ("SUB_WAVE"), juce::StringArray ({ "Sine", "Square", "Triangle" }));
}
