// The grain block, positions 1599 to 1658: two oscillators' ZEROZIZODA
// settings and the 32 grain selectors.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/oscillators/GrainControlTable.h"
#include "engine/parameters/GrainParameters.h"

using namespace OMBRIX::Parameters;

using namespace ParameterLayoutExpectations;

// Each oscillator takes 14 positions in the same order, so an oscillator 2 row lies 14 after its
// twin: size moves from 1602 to 1616 and freeze from 1612 to 1626. The 32 selectors follow, one
// per modulation slot, up to 1627 + 31 = 1658.
TEST (GrainParameters, Rows)
{
    const Row rows[] = {
        boolRow (1599, "OSC1_ZEROZIZODA_ENABLE", "Osc1 Grain Enable", false),
        floatRow (1600, "OSC1_GRAIN_POSITION", "Osc1 Grain Position", 0.0f, 1.0f, 0.0f, 1.0f, 0.5f),
        floatRow (1601, "OSC1_GRAIN_SCAN_RATE", "Osc1 Grain Scan Rate", -4.0f, 4.0f, 0.001f, 1.0f, 0.0f),
        floatRow (1602, "OSC1_GRAIN_SIZE_MS", "Osc1 Grain Size", 5.0f, 500.0f, 0.01f, 0.3934f, 90.0f),
        floatRow (1603, "OSC1_GRAIN_DENSITY", "Osc1 Grain Density", 0.25f, 120.0f, 0.01f, 0.2986f, 12.0f),
        floatRow (1604, "OSC1_GRAIN_SPRAY", "Osc1 Grain Spray", 0.0f, 1.0f, 0.0f, 1.0f, 0.08f),
        floatRow (1605, "OSC1_GRAIN_PITCH_SPREAD", "Osc1 Grain Pitch Spread", 0.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        floatRow (1606, "OSC1_GRAIN_COHERENCE", "Osc1 Grain Coherence", 0.0f, 1.0f, 0.0f, 1.0f, 0.72f),
        floatRow (1607, "OSC1_GRAIN_STEREO_FIELD", "Osc1 Grain Stereo Field", 0.0f, 1.0f, 0.0f, 1.0f, 0.55f),
        floatRow (1609, "OSC1_GRAIN_SEED", "Osc1 Grain Seed", 0.0f, 1.0f, 0.0f, 1.0f, 0.5f),
        choiceRow (1610, "OSC1_GRAIN_DIRECTION", "Osc1 Grain Direction", 4, 0),
        choiceRow (1611, "OSC1_GRAIN_WINDOW", "Osc1 Grain Window", 3, 0),
        boolRow (1612, "OSC1_GRAIN_FREEZE", "Osc1 Grain Freeze", false),
        boolRow (1613, "OSC2_ZEROZIZODA_ENABLE", "Osc2 Grain Enable", false),
        floatRow (1616, "OSC2_GRAIN_SIZE_MS", "Osc2 Grain Size", 5.0f, 500.0f, 0.01f, 0.3934f, 90.0f),
        boolRow (1626, "OSC2_GRAIN_FREEZE", "Osc2 Grain Freeze", false),
        choiceRow (1627, "MOD1_GRAIN_DST", "Mod 1 Grain Destination", 19, 0),
        choiceRow (1658, "MOD32_GRAIN_DST", "Mod 32 Grain Destination", 19, 0),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// Size and density are skewed so that the default sits at half travel. For size, 90 is (90 - 5) /
// (500 - 5) = 0.1717 of the range, and ln 0.5 / ln 0.1717 gives the 0.3934 in the row.
TEST (GrainParameters, SizeRangeAndChoiceLists)
{
    EXPECT_NEAR (valueAt ("OSC2_GRAIN_SIZE_MS", 0.5f), 90.0f, 1.0e-3f);
    // A skew bends the travel between the limits but must leave the limits themselves exact.
    EXPECT_FLOAT_EQ (valueAt ("OSC2_GRAIN_SIZE_MS", 0.0f), 5.0f);
    EXPECT_FLOAT_EQ (valueAt ("OSC2_GRAIN_SIZE_MS", 1.0f), 500.0f);
    EXPECT_NEAR (valueAt ("OSC1_GRAIN_DENSITY", 0.5f), 12.0f, 1.0e-3f);
    // The scan range is symmetric and unskewed, so half travel is 0, its default.
    EXPECT_FLOAT_EQ (valueAt ("OSC1_GRAIN_SCAN_RATE", 0.5f), 0.0f);

    EXPECT_EQ (choicesOf ("OSC1_GRAIN_DIRECTION"), juce::StringArray ({ "Forward", "Reverse", "Alternating", "Random" }));
    EXPECT_EQ (choicesOf ("OSC2_GRAIN_WINDOW"), juce::StringArray ({ "Hann", "Blackman-Harris", "Tukey" }));
}

// The list is "Off" followed by nine settings for each oscillator, 1 + 2 * 9 = 19 entries. A
// setting k, counted from 0, is at 1 + 9 * (oscillator - 1) + k, so the last one, k = 8, is at 9
// for oscillator 1 and at 18 for oscillator 2.
TEST (GrainParameters, DestinationListNamesOscillatorAndSetting)
{
    const auto names = makeGrainDestinationNames();
    ASSERT_EQ (names.size(), 19);
    EXPECT_EQ (names[0], "Off");
    EXPECT_EQ (names[1], "OSC1 Grain Position");
    EXPECT_EQ (names[6], "OSC1 Grain Pitch Spread");
    EXPECT_EQ (names[9], "OSC1 Grain Anchor");
    EXPECT_EQ (names[10], "OSC2 Grain Position");
    EXPECT_EQ (names[18], "OSC2 Grain Anchor");
    // One slot from the middle of the 32 shows that the selectors offer this very list in this
    // order.
    EXPECT_EQ (choicesOf ("MOD17_GRAIN_DST"), names);
}

// Guards the link between the control table and the id list, which are matched by index. If one is
// reordered without the other, a control's index would lead to a different setting's id.
TEST (GrainParameters, TheGrainTableNamesTheSettingsARouteDrivesInOrder)
{
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        // Both lists are checked per oscillator, since the ids differ only in the number after
        // "OSC".
        const auto ids = grainParameterIds (oscillator);

        // The + 1 steps over the first id, the enable switch, whose "_ZEROZIZODA_ENABLE" ending
        // does not fit the "_GRAIN_" pattern. Control index 0 therefore reads ids[1].
        for (const auto& control : OMBRIX::Oscillators::grainControlTable)
            EXPECT_EQ (ids[(size_t) control.index + 1],
                       "OSC" + juce::String (oscillator) + "_GRAIN_" + control.parameterSuffix);
    }
}
