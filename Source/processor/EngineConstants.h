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

/** Channels of the processor's modulation buffer: LFO1..8 on 0..7, the macros on 8..15. */
constexpr int kNumModulationChannels = 16;

/** Where the block-end matrix output keeps the "Macro1 Value" .. "Macro8 Value" offsets. */
constexpr int kMacroValueOffsetIndex = 451;

/** Where the block-end matrix output keeps the "LFO1 Rate" .. "LFO8 Rate" offsets, in Hz. */
constexpr int kLfoRateOffsetIndex = 459;

/** Per-oscillator arrays are indexed by the oscillator number 1 or 2; entry 0 stays empty. */
constexpr int kOscillatorSlots = 3;
} // namespace OMBRIX
