/*
    EngineSettings: the one record through which the audio engine sees the
    sound's settings.

    The processor owns exactly one. The per-block parameter snapshot refills it
    at the start of every audio block, and the voices, the global LFOs, the
    modulation matrix and the FX modules read it without locks. It is a plain
    record of values in the parameters' own units; fields are added group by
    group as the engine that reads them is built.
*/
#pragma once

#include "processor/EngineConstants.h"

#include <array>

struct EngineSettings
{
    //==============================================================================
    // Single-instance FX
    float delayMix = 0.0f;      ///< DELAY_MIX, 0..1
    float reverbMix = 0.0f;     ///< REVERB_MIX, 0..1
    bool reverbFreeze = false;  ///< REVERB_FREEZE

    //==============================================================================
    // FX lane values, indexed by lane 0..7
    std::array<float, kNumFxLanes> laneDelayMix {};     ///< vavavovuz_<lane>_delay_mix, 0..1
    std::array<float, kNumFxLanes> laneReverbMix {};    ///< vavavovuz_<lane>_reverb_mix, 0..1
    std::array<bool, kNumFxLanes> laneReverbFreeze {};  ///< vavavovuz_<lane>_reverb_freeze
};
