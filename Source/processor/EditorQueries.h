/*
    Records the processor hands the editor's playing furniture: what a
    parameter's MIDI-learn binding looks like, and which keys the sample
    engine marks for the focused oscillator. Plain values, copied out.
*/
#pragma once

#include "engine/samples/PitchTimeStatus.h"

#include <cstdint>

namespace OMBRIX::Processor
{
/** A snapshot of one parameter's MIDI-learn binding. */
struct MidiLearnBindingInfo
{
    bool valid = false;           ///< the parameter has a learnable binding
    bool learned = false;         ///< a controller is assigned
    bool pending = false;         ///< a learn request for this binding waits for a controller
    int channel = 0;              ///< 1..16, 0 when none
    int controller = -1;          ///< 0..119, -1 when none
    std::uint32_t generation = 0; ///< grows (skipping 0) with every assignment; 24 bits
};

/** An oscillator's pitch/time status: the keys its prepared sample covers (lowNote..highNote, marked
    at rootNote, shown while processedAvailable is set) and the state the pitch/time controls show. */
using SamplePlaybackInfo = OMBRIX::Sampling::PitchTimeStatus;

/** An oscillator's sample tempo settings, as far as the keyboard reads them. */
struct SampleTempoSettings
{
    int keepLength = 0;   ///< 1 Keep Length, 0 Repitch
    int fitToProject = 0; ///< 1 on
};
} // namespace OMBRIX::Processor
