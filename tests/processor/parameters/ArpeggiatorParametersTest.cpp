// The arpeggiator block, positions 185 to 318.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

// Each row pins a parameter's position together with its id, name, range and default, so inserting
// or reordering a parameter shifts the later positions and fails here.
TEST (ArpeggiatorParameters, GlobalRows)
{
    const Row rows[] = {
        boolRow (185, "ARP_ON", "Arp On", false),
        choiceRow (186, "ARP_MODE", "Arp Mode", 4, 0),
        intRow (187, "ARP_OCTAVES", "Arp Octaves", 1, 4, 1),
        choiceRow (188, "ARP_RATE_SYNC", "Arp Rate", 16, 12),
        floatRow (189, "ARP_GATE", "Arp Gate", 0.01f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (190, "ARP_SWING", "Arp Swing", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // The rate's default is index 12 of 16, so this ties the default to the text "1/16"; a
    // reordered sync list would change the default rate without changing the number.
    EXPECT_EQ (choicesOf ("ARP_RATE_SYNC")[12], "1/16");
}

TEST (ArpeggiatorParameters, StepRows)
{
    // A step takes eight consecutive positions, so step n starts at 191 + 8 * (n - 1): step 11 at
    // 271, step 16 at 311. The on, velocity and gate ids count from 1, while the arpStep ids count
    // from 0, so arpStepProb_11 belongs to step 12, at 279 + 3 = 282.
    const Row rows[] = {
        boolRow (191, "ARP_STEP_1", "Arp Step 1", true),
        floatRow (192, "ARP_VEL_1", "Arp Vel 1", 0.0f, 1.0f, 0.01f, 1.0f, 0.8f),
        floatRow (193, "ARP_GATE_1", "Arp Gate 1", 0.01f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (194, "arpStepProb_0", "Step 1 Probability", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        intRow (195, "arpStepRatchet_0", "Step 1 Ratchet", 1, 8, 1),
        intRow (196, "arpStepPitch_0", "Step 1 Pitch Offset", -24, 24, 0),
        floatRow (197, "arpStepHTiming_0", "Step 1 Humanize Timing", -0.05f, 0.05f, 0.001f, 1.0f, 0.0f),
        floatRow (198, "arpStepHVel_0", "Step 1 Humanize Velocity", -0.2f, 0.2f, 0.01f, 1.0f, 0.0f),
        boolRow (271, "ARP_STEP_11", "Arp Step 11", true),
        floatRow (282, "arpStepProb_11", "Step 12 Probability", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        boolRow (311, "ARP_STEP_16", "Arp Step 16", true),
        floatRow (318, "arpStepHVel_15", "Step 16 Humanize Velocity", -0.2f, 0.2f, 0.01f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Position 319 belongs to the next block, which proves that the sixteenth step ends at 318.
    EXPECT_EQ (idAt (319), "MOD1_SRC");
    EXPECT_EQ (find ("ARP_STEP_0"), nullptr);
    EXPECT_EQ (find ("arpStepProb_16"), nullptr);
}
