/*
 * Looks up the parameters of all steps once, so that later readers only index arrays by a step
 * counted from 0.
 */
#include "ui/arp/ArpStepParameters.h"

namespace OMBRIX::UI
{
ArpStepParameters::ArpStepParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int k = 0; k < kNumSteps; ++k)
    {
        // Step k = 0 reads "ARP_STEP_1" but lane id "arpStepPitch_0".
        const auto n = juce::String (k + 1);
        on[(size_t) k] = state.getParameter ("ARP_STEP_" + n);
        velocity[(size_t) k] = state.getParameter ("ARP_VEL_" + n);
        gate[(size_t) k] = state.getParameter ("ARP_GATE_" + n);
        for (int l = 0; l < kNumFocusLanes; ++l)
            lanes[(size_t) l][(size_t) k] = state.getParameter (laneParameterId ((FocusLane) l, k));
    }
}
} // namespace OMBRIX::UI
