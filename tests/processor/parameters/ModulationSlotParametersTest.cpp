// The modulation slot block, positions 319 to 414.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

using namespace ParameterLayoutExpectations;

// Each slot takes three positions, source, destination and depth, so slot n starts at 319 + 3 * (n
// - 1): slot 9 at 343, slot 32 at 412.
TEST (ModulationSlotParameters, Rows)
{
    const Row rows[] = {
        choiceRow (319, "MOD1_SRC", "Mod 1 Source", 26, 0),
        choiceRow (320, "MOD1_DST", "Mod 1 Dest", 247, 0),
        floatRow (321, "MOD1_DEPTH", "Mod 1 Depth", -1.0f, 1.0f, 0.01f, 1.0f, -1.0f),
        choiceRow (343, "MOD9_SRC", "Mod 9 Source", 26, 0),
        choiceRow (347, "MOD10_DST", "Mod 10 Dest", 247, 0),
        choiceRow (412, "MOD32_SRC", "Mod 32 Source", 26, 0),
        floatRow (414, "MOD32_DEPTH", "Mod 32 Depth", -1.0f, 1.0f, 0.01f, 1.0f, -1.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Slot 32 ends at 414; the FX block must follow without a gap.
    EXPECT_EQ (idAt (415), "DIST_ALGO");
}

TEST (ModulationSlotParameters, FreshSlotsAreOffWithDepthAtTheBottom)
{
    // All slots are walked because Rows samples just four of them.
    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
    {
        const juce::String prefix = "MOD" + juce::String (slot) + "_";
        SCOPED_TRACE (prefix);
        EXPECT_FLOAT_EQ (plainDefault (*find (prefix + "SRC")), 0.0f);
        EXPECT_FLOAT_EQ (plainDefault (*find (prefix + "DST")), 0.0f);
        EXPECT_FLOAT_EQ (plainDefault (*find (prefix + "DEPTH")), -1.0f);
        // The same default on the 0 to 1 scale: -1 is the bottom of the range -1 to 1, so it reads
        // as 0 there and not as 0.5.
        EXPECT_FLOAT_EQ (find (prefix + "DEPTH")->getDefaultValue(), 0.0f);
    }
}

// Writes to a live parameter and sets it back to 0, its default, at the end.
TEST (ModulationSlotParameters, ChoiceIndexSelectsTheTableId)
{
    auto* source = dynamic_cast<juce::AudioParameterChoice*> (find ("MOD1_SRC"));
    auto* destination = dynamic_cast<juce::AudioParameterChoice*> (find ("MOD1_DST"));
    // dynamic_cast gives null for a missing or differently typed parameter, so both are checked
    // before use.
    ASSERT_NE (source, nullptr);
    ASSERT_NE (destination, nullptr);

    // 25 and 246 are the last indices of the 26 sources and 247 destinations.
    EXPECT_EQ (source->choices[25], "Mod Wheel");
    EXPECT_EQ (destination->choices[246], "Mx Delay Character");
    EXPECT_EQ (destination->choices[57], "LFO1 Rate");

    // a host value that selects index 57 reads back as destination 57
    *destination = 57;
    // The assignment passes through the 0 to 1 scale, 57 / 246 = 0.2317, and must come back as
    // exactly 57 and not a neighbour.
    EXPECT_EQ (destination->getIndex(), 57);
    EXPECT_EQ (destination->getCurrentChoiceName(), "LFO1 Rate");
    *destination = 0;
}
