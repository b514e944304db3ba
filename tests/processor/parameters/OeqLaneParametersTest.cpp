// The EQ lane block, positions 1659 to 2138: eight lanes of 56 EQ
// parameters and the 32 EQ selectors.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/parameters/OeqLaneParameters.h"

using namespace OMBRIX::Parameters;

using namespace ParameterLayoutExpectations;

TEST (OeqLaneParameters, Rows)
{
    // A lane holds six bands of nine settings, then mode and output: 6 * 9 + 2 = 56. Lane 4 band 6
    // therefore starts at 1659 + 4 * 56 + 5 * 9 = 1928, and the selectors start at 1659 + 8 * 56 =
    // 2107. Band 6 differs from bands 1 and 5 by starting switched off.
    const Row rows[] = {
        choiceRow (1659, "vavavovuz_0_oeq_b1_type", "Vavavovuz 0 OMBRIX EQ B1 Type", 7, 2),
        floatRow (1660, "vavavovuz_0_oeq_b1_freq", "Vavavovuz 0 OMBRIX EQ B1 Freq", 20.0f, 20000.0f, 0.0f, 1.0f, 80.0f),
        floatRow (1661, "vavavovuz_0_oeq_b1_q", "Vavavovuz 0 OMBRIX EQ B1 Q", 0.1f, 18.0f, 0.0f, 1.0f, 0.707f),
        floatRow (1662, "vavavovuz_0_oeq_b1_gain", "Vavavovuz 0 OMBRIX EQ B1 Gain", -24.0f, 24.0f, 0.0f, 1.0f, 0.0f),
        boolRow (1663, "vavavovuz_0_oeq_b1_on", "Vavavovuz 0 OMBRIX EQ B1 On", true),
        choiceRow (1664, "vavavovuz_0_oeq_b1_slope", "Vavavovuz 0 OMBRIX EQ B1 Slope", 4, 1),
        boolRow (1665, "vavavovuz_0_oeq_b1_dyn_on", "Vavavovuz 0 OMBRIX EQ B1 Dyn On", false),
        floatRow (1666, "vavavovuz_0_oeq_b1_dyn_thresh", "Vavavovuz 0 OMBRIX EQ B1 Dyn Threshold", -60.0f, 0.0f, 0.0f, 1.0f, -12.0f),
        floatRow (1667, "vavavovuz_0_oeq_b1_dyn_amt", "Vavavovuz 0 OMBRIX EQ B1 Dyn Amount", -1.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        choiceRow (1713, "vavavovuz_0_oeq_mode", "Vavavovuz 0 OMBRIX EQ Mode", 3, 0),
        floatRow (1714, "vavavovuz_0_oeq_output", "Vavavovuz 0 OMBRIX EQ Output", -24.0f, 24.0f, 0.0f, 1.0f, 0.0f),
        choiceRow (1928, "vavavovuz_4_oeq_b6_type", "Vavavovuz 4 OMBRIX EQ B6 Type", 7, 5),
        floatRow (1929, "vavavovuz_4_oeq_b6_freq", "Vavavovuz 4 OMBRIX EQ B6 Freq", 20.0f, 20000.0f, 0.0f, 1.0f, 50.0f),
        floatRow (1930, "vavavovuz_4_oeq_b6_q", "Vavavovuz 4 OMBRIX EQ B6 Q", 0.1f, 18.0f, 0.0f, 1.0f, 4.0f),
        boolRow (1932, "vavavovuz_4_oeq_b6_on", "Vavavovuz 4 OMBRIX EQ B6 On", false),
        boolRow (1923, "vavavovuz_4_oeq_b5_on", "Vavavovuz 4 OMBRIX EQ B5 On", true),
        floatRow (2106, "vavavovuz_7_oeq_output", "Vavavovuz 7 OMBRIX EQ Output", -24.0f, 24.0f, 0.0f, 1.0f, 0.0f),
        choiceRow (2107, "MOD1_OEQ_DST", "Mod 1 OMBRIX EQ Destination", 31, 0),
        choiceRow (2138, "MOD32_OEQ_DST", "Mod 32 OMBRIX EQ Destination", 31, 0),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// The rows show a skew of 1 for frequency and Q, which does not reveal their logarithmic mapping,
// so it is tested through values here.
TEST (OeqLaneParameters, FrequencyAndQAreLogarithmic)
{
    // Half travel on a logarithmic scale is the geometric mean of the limits: sqrt (20 * 20000) =
    // 632.456. A linear range would give 10010.
    EXPECT_NEAR (valueAt ("vavavovuz_0_oeq_b1_freq", 0.5f), 632.456f, 0.01f);
    // The same rule for Q: sqrt (0.1 * 18) = 1.3416.
    EXPECT_NEAR (valueAt ("vavavovuz_3_oeq_b2_q", 0.5f), 1.3416f, 1.0e-4f);
    // A frequency above 20000 is held at the top of the travel instead of going past 1.
    EXPECT_FLOAT_EQ (find ("vavavovuz_0_oeq_b1_freq")->convertTo0to1 (25000.0f), 1.0f);

    // gains stay linear
    EXPECT_NEAR (valueAt ("vavavovuz_0_oeq_b1_gain", 0.5f), 0.0f, 1.0e-6f);

    // a frequency inside the range keeps its exact value
    auto* frequency = find ("vavavovuz_0_oeq_b3_freq");
    // The interval is 0, so nothing is rounded; a step of 1 would lose the half.
    EXPECT_FLOAT_EQ (frequency->getNormalisableRange().snapToLegalValue (1234.5f), 1234.5f);
}

TEST (OeqLaneParameters, NamesListsAndIds)
{
    // the lane number tells the eight twins apart in a host's automation list
    EXPECT_EQ (find ("vavavovuz_7_oeq_b1_type")->getName (1024), "Vavavovuz 7 OMBRIX EQ B1 Type");
    EXPECT_EQ (choicesOf ("vavavovuz_2_oeq_b4_type")[4], "Peak");
    // Index 1 is the default slope in Rows, so a fresh band 1 has slope "24".
    EXPECT_EQ (choicesOf ("vavavovuz_2_oeq_b4_slope")[1], "24");
    EXPECT_EQ (choicesOf ("vavavovuz_2_oeq_mode")[0], "Stereo");
    // Each band has five destinations after the entry at index 0: band n starts at 1 + 5 * (n -
    // 1), so band 2 starts at 6 and band 6 ends at 30, the last of 31.
    EXPECT_EQ (choicesOf ("MOD3_OEQ_DST")[6], "Band 2 Freq");
    EXPECT_EQ (choicesOf ("MOD3_OEQ_DST")[30], "Band 6 Dyn Amount");

    // the table's global keys name no parameter
    EXPECT_EQ (find ("OEQ_B1_TYPE"), nullptr);
    EXPECT_EQ (find ("OEQ_OUTPUT"), nullptr);

    // The function appends, so the array has to start empty for ids[0] to line up with position
    // 1659.
    juce::StringArray ids;
    appendOeqParameterIds (ids);
    // Eight lanes of 56 and 32 selectors make 480. Stopping on another count avoids comparing
    // positions outside the block.
    ASSERT_EQ (ids.size(), 480);

    // Checks order as well as content: the last id, i = 479, must be the one at position 2138.
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], idAt (1659 + i));
}
