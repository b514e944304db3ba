/*
    Arpeggiator parameters. The first three settings of a step have
    upper-case ids counted from 1 (ARP_STEP_1); the step lanes added later
    have "arpStep" ids counted from 0 (arpStepProb_0). All names count from 1.
*/
#include "engine/parameters/ArpeggiatorParameters.h"

#include "engine/EngineSettings.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
// Adds the eight settings of one step, so a step's settings stay together in the list. The step
// counts from 1 and must be at least 1: the array index is step - 1 as an unsigned value, so 0
// would wrap to a huge index.
void addStep (ParameterSpecList& list, int step)
{
    // Three forms of the same step number are needed. For step 1 the upper-case id is ARP_STEP_1,
    // the lane id is arpStepProb_0, the shown name is "Step 1 Probability" and the value lands in
    // element 0 of its array.
    const juce::String number (step);
    const juce::String laneIndex (step - 1);
    const juce::String laneName = "Step " + number + " ";
    const auto& f = settingsLayout();
    const auto s = (size_t) step - 1;

    addBoolParameter (list, "ARP_STEP_" + number, "Arp Step " + number, true).landsIn (f.arpStepOn[s]);
    addFloatParameter (list, "ARP_VEL_" + number, "Arp Vel " + number, kUnitRange, 0.8f)
        .landsIn (f.arpStepVelocity[s]);
    addFloatParameter (list, "ARP_GATE_" + number, "Arp Gate " + number, RangeSpec::stepped (0.01f, 1.0f, 0.01f), 0.5f)
        .landsIn (f.arpStepGate[s]);
    addFloatParameter (list, "arpStepProb_" + laneIndex, laneName + "Probability", kUnitRange, 1.0f)
        .landsIn (f.arpStepProbability[s]);
    addIntParameter (list, "arpStepRatchet_" + laneIndex, laneName + "Ratchet", 1, 8, 1).landsIn (f.arpStepRatchet[s]);
    addIntParameter (list, "arpStepPitch_" + laneIndex, laneName + "Pitch Offset", -24, 24, 0).landsIn (f.arpStepPitch[s]);
    addFloatParameter (list, "arpStepHTiming_" + laneIndex, laneName + "Humanize Timing",
                       RangeSpec::stepped (-0.05f, 0.05f, 0.001f), 0.0f)
        .landsIn (f.arpStepHumanizeTiming[s]);
    addFloatParameter (list, "arpStepHVel_" + laneIndex, laneName + "Humanize Velocity",
                       RangeSpec::stepped (-0.2f, 0.2f, 0.01f), 0.0f)
        .landsIn (f.arpStepHumanizeVelocity[s]);
}
} // namespace

// The globals go in first, then the steps in ascending order: 6 + 16 * 8 = 134 parameters.
void addArpeggiatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    const auto& f = settingsLayout();

    addBoolParameter (list, "ARP_ON", "Arp On", false).landsIn (f.arpOn);
    addChoiceParameter (list, "ARP_MODE", "Arp Mode", lists.arpModeChoices, 0).landsIn (f.arpMode);
    addIntParameter (list, "ARP_OCTAVES", "Arp Octaves", 1, 4, 1).landsIn (f.arpOctaves);
    // The default is an index into the shared tempo list, counted from 0, so 12 selects "1/16". An
    // entry inserted before it would change the default as well as stored choices.
    addChoiceParameter (list, "ARP_RATE_SYNC", "Arp Rate", lists.syncChoices, 12).landsIn (f.arpRateSync);
    addFloatParameter (list, "ARP_GATE", "Arp Gate", RangeSpec::stepped (0.01f, 1.0f, 0.01f), 0.5f).landsIn (f.arpGate);
    addFloatParameter (list, "ARP_SWING", "Arp Swing", kUnitRange, 0.0f).landsIn (f.arpSwing);

    // The loop runs from 1 up to and including kNumArpSteps because addStep expects the number as
    // shown to the user.
    for (int step = 1; step <= kNumArpSteps; ++step)
        addStep (list, step);
}
} // namespace OMBRIX::Parameters
