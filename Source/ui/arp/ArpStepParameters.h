/*
    ArpStepParameters: the parameter objects of the sixteen arpeggiator
    steps, looked up once: each step's switch, velocity and gate
    (ARP_STEP_n, ARP_VEL_n, ARP_GATE_n, n from 1) and its five lanes
    (arpStepPitch_k ..., k from 0). A parameter the state does not have is
    null and is skipped by every reader and writer.
*/
#pragma once

#include "engine/arp/ArpConstants.h"
#include "ui/arp/ArpStepLanes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace OMBRIX::UI
{
struct ArpStepParameters
{
    static constexpr int kNumSteps = OMBRIX::Arp::kNumSteps;

    explicit ArpStepParameters (juce::AudioProcessorValueTreeState& state);

    std::array<juce::RangedAudioParameter*, kNumSteps> on {};
    std::array<juce::RangedAudioParameter*, kNumSteps> velocity {};
    std::array<juce::RangedAudioParameter*, kNumSteps> gate {};
    std::array<std::array<juce::RangedAudioParameter*, kNumSteps>, kNumFocusLanes> lanes {};

    juce::RangedAudioParameter* lane (FocusLane l, int step) const noexcept
    {
        return step >= 0 && step < kNumSteps ? lanes[(size_t) l][(size_t) step] : nullptr;
    }
};
} // namespace OMBRIX::UI
