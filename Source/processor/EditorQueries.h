/*
    Records the processor hands the editor's playing furniture: what a
    parameter's MIDI-learn binding looks like, and which keys the sample
    engine marks for the focused oscillator. Plain values, copied out.
*/
#pragma once

#include <cstdint>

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

/** The keys a prepared sample covers, as the keyboard marks them. */
struct SamplePlaybackInfo
{
    bool rangeFlag = false; ///< the range below is meant to be shown
    int firstKey = 0;
    int lastKey = -1; ///< none while below firstKey
    int markedKey = -1;
};

/** An oscillator's sample tempo settings, as far as the keyboard reads them. */
struct SampleTempoSettings
{
    int keepLength = 0;   ///< 1 Keep Length, 0 Repitch
    int fitToProject = 0; ///< 1 on
};
