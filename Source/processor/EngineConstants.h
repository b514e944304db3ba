/*
    Counts the processor and the engine share beyond those of the parameter
    layout (FX lanes, LFOs, modulation slots, wavetable slots), which live in
    processor/parameters/ParameterConstants.h and are included here.
*/
#pragma once

#include "processor/parameters/ParameterConstants.h"

namespace OMBRIX
{
/** Number of synthesiser voices. */
constexpr int kNumVoices = 16;

/** Number of envelopes per voice: Amp, Filter, Mod 1, Mod 2. */
constexpr int kNumEnvelopes = 4;

/** Per-oscillator arrays are indexed by the oscillator number 1 or 2; entry 0 stays empty. */
constexpr int kOscillatorSlots = 3;
} // namespace OMBRIX
