/*
    Arpeggiator parameters. The first three settings of a step have
    upper-case ids counted from 1 (ARP_STEP_1); the step lanes added later
    have "arpStep" ids counted from 0 (arpStepProb_0). All names count from 1.
*/
#include "processor/parameters/ArpeggiatorParameters.h"

#include "processor/parameters/ParameterConstants.h"

namespace
{
// Appends the eight settings of one step, where step counts from 1. The calls fix the creation
// order, so everything for step 1 comes before anything for step 2, rather than one lane running
// through all the steps.
void addStep (ParameterSpecList& list, int step)
{
    const juce::String number (step);
    // The lane ids run one behind the names: step 16 gives ARP_STEP_16 and arpStepProb_15, yet the
    // latter is still named "Step 16 Probability".
    const juce::String laneIndex (step - 1);
    const juce::String laneName = "Step " + number + " ";

    addBoolParameter (list, "ARP_STEP_" + number, "Arp Step " + number, true);
    addFloatParameter (list, "ARP_VEL_" + number, "Arp Vel " + number, RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.8f);
    addFloatParameter (list, "ARP_GATE_" + number, "Arp Gate " + number, RangeSpec::stepped (0.01f, 1.0f, 0.01f), 0.5f);
    addFloatParameter (list, "arpStepProb_" + laneIndex, laneName + "Probability", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 1.0f);
    addIntParameter (list, "arpStepRatchet_" + laneIndex, laneName + "Ratchet", 1, 8, 1);
    addIntParameter (list, "arpStepPitch_" + laneIndex, laneName + "Pitch Offset", -24, 24, 0);
    addFloatParameter (list, "arpStepHTiming_" + laneIndex, laneName + "Humanize Timing",
                       RangeSpec::stepped (-0.05f, 0.05f, 0.001f), 0.0f);
    addFloatParameter (list, "arpStepHVel_" + laneIndex, laneName + "Humanize Velocity",
                       RangeSpec::stepped (-0.2f, 0.2f, 0.01f), 0.0f);
}
} // namespace

void addArpeggiatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    addBoolParameter (list, "ARP_ON", "Arp On", false);
    addChoiceParameter (list, "ARP_MODE", "Arp Mode", lists.arpModeChoices, 0);
    addIntParameter (list, "ARP_OCTAVES", "Arp Octaves", 1, 4, 1);
    // The default is an index, so syncChoices must hold at least 13 entries.
    addChoiceParameter (list, "ARP_RATE_SYNC", "Arp Rate", lists.syncChoices, 12);
    addFloatParameter (list, "ARP_GATE", "Arp Gate", RangeSpec::stepped (0.01f, 1.0f, 0.01f), 0.5f);
    addFloatParameter (list, "ARP_SWING", "Arp Swing", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.0f);

    // Starts at 1 because addStep subtracts 1 for the lane ids. Sixteen steps of eight settings
    // after the six above give 134 parameters.
    for (int step = 1; step <= kNumArpSteps; ++step)
        addStep (list, step);
}
