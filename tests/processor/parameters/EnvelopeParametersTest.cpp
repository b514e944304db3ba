// The envelope block, positions 68 to 120: the four envelopes' irregular
// ids and names, their defaults and the centred time range.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

namespace
{
// The skew that puts 0.25 s at the middle of the control's travel: log (0.5) / log (0.2495 /
// 3.9995), about 0.2498. A linear range would have its middle near 2 s and leave little travel for
// short times.
const float kTimeSkew = skewForCentre (0.0005, 4.0, 0.25);
}

TEST (EnvelopeParameters, Rows)
{
    // Each envelope takes eleven positions, starting at 68, 79, 90 and 101, so a setting keeps its
    // offset: the mode switches sit at 75, 86, 97 and 108, each 7 after its attack. The shared and
    // per-envelope MSEG times follow from 112. By default the amp and filter envelopes use mode 1,
    // "MSEG", and the modulation envelopes mode 0, "DAHDSR".
    const Row rows[] = {
        floatRow (68, "ATTACK", "Attack", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.005f),
        floatRow (69, "DECAY", "Decay", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.1f),
        floatRow (70, "SUSTAIN", "Sustain", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        floatRow (71, "RELEASE", "Release", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.05f),
        floatRow (72, "AMP_DELAY", "Amp Delay", 0.0f, 4.0f, 0.001f, 0.3f, 0.0f),
        floatRow (74, "AMP_CURVE", "Amp Curve", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        choiceRow (75, "AMP_MODE_SWITCH", "Amp Mode", 2, 1),
        choiceRow (76, "AMP_MSEG_PLAY_MODE", "Amp MSEG Mode", 3, 0),
        boolRow (77, "AMP_MSEG_LOOP_ENABLE", "Amp MSEG Loop", false),
        choiceRow (78, "AMP_MSEG_RATE_SYNC", "Amp MSEG Rate", 16, 6),
        floatRow (79, "FILTER_ATTACK", "Filt Attack", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.005f),
        floatRow (80, "FILTER_DECAY", "Filt Decay", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.5f),
        floatRow (81, "FILTER_SUSTAIN", "Filt Sustain", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (82, "FILTER_RELEASE", "Filt Release", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.2f),
        choiceRow (86, "FILTER_MODE_SWITCH", "Filt Mode", 2, 1),
        floatRow (90, "MOD1_ATTACK", "ModEnv1 Attack", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.05f),
        floatRow (91, "MOD1_DECAY", "ModEnv1 Decay", 0.0005f, 4.0f, 0.0f, kTimeSkew, 0.0005f),
        floatRow (92, "MOD1_SUSTAIN", "ModEnv1 Sustain", 0.0f, 1.0f, 0.01f, 1.0f, 0.0005f),
        floatRow (94, "MOD1_DELAY", "Mod1 Delay", 0.0f, 4.0f, 0.001f, 0.3f, 0.0f),
        floatRow (95, "MOD1_HOLD", "Mod1 Hold", 0.0f, 4.0f, 0.001f, 0.3f, 0.0f),
        choiceRow (97, "MOD1_MODE_SWITCH", "ModEnv1 Mode", 2, 0),
        choiceRow (108, "MOD2_MODE_SWITCH", "ModEnv2 Mode", 2, 0),
        boolRow (110, "MOD2_MSEG_LOOP_ENABLE", "ModEnv2 MSEG Loop", false),
        choiceRow (111, "MOD2_MSEG_RATE_SYNC", "ModEnv2 MSEG Rate", 16, 6),
        floatRow (112, "MSEG_TIME_SCALE", "MSEG Global Time", 0.25f, 4.0f, 0.01f, 0.5f, 1.0f),
        floatRow (114, "FILTER_MSEG_TIME", "Filter MSEG Time", 0.25f, 4.0f, 0.01f, 0.5f, 1.0f),
        floatRow (117, "AMP_MSEG_RELEASE_TIME", "Amp MSEG Release", 0.001f, 4.0f, 0.001f, 0.3f, 0.05f),
        floatRow (120, "MOD2_MSEG_RELEASE_TIME", "Mod2 MSEG Release", 0.001f, 4.0f, 0.001f, 0.3f, 0.05f),
    };

    for (const auto& row : rows)
        expectRow (row);
}

TEST (EnvelopeParameters, TimesAndModes)
{
    // an attack at the middle of its travel is 0.25 s; 0 s clamps to the bottom of the range
    EXPECT_NEAR (valueAt ("ATTACK", 0.5f), 0.25f, 1.0e-6f);
    // Checks the helper's result against a fixed number, because the rows above take their
    // expected skew from that same helper.
    EXPECT_NEAR (kTimeSkew, 0.24983f, 1.0e-5f);
    EXPECT_FLOAT_EQ (valueAt ("ATTACK", find ("ATTACK")->convertTo0to1 (0.0f)), 0.0005f);

    // the modulation envelopes' sustain starts at 0.0005, which lies below the range's first step:
    // the host sees the snapped default 0
    EXPECT_FLOAT_EQ (plainDefault (*find ("MOD2_SUSTAIN")), 0.0005f);
    // The sustain step is 0.01, so 0.0005 is a twentieth of a step and rounds to 0. Both values
    // are checked because they differ: the plain default keeps 0.0005.
    EXPECT_FLOAT_EQ (find ("MOD2_SUSTAIN")->getDefaultValue(), 0.0f);

    // The mode defaults in the rows are bare indices; these lists give them their meaning, as
    // index 6 of the rate list does for the default "1/4".
    EXPECT_EQ (choicesOf ("AMP_MODE_SWITCH"), juce::StringArray ({ "DAHDSR", "MSEG" }));
    EXPECT_EQ (choicesOf ("MOD2_MSEG_PLAY_MODE"), juce::StringArray ({ "Envelope", "LFO Retrigger", "LFO Sync" }));
    EXPECT_EQ (choicesOf ("FILTER_MSEG_RATE_SYNC")[6], "1/4");

    // the four envelopes keep the same eleven settings in the same order
    for (const auto* first : { "ATTACK", "FILTER_ATTACK", "MOD1_ATTACK", "MOD2_ATTACK" })
        EXPECT_EQ ((positionOf (first) - 68) % 11, 0) << first;
}
