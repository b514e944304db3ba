/*
    Counts shared by the processor and the engine: voices, FX lanes, global
    LFOs, modulation slots and the oscillators that carry per-oscillator state.
*/
#pragma once

namespace OMBRIX
{
/** Number of synthesiser voices. */
constexpr int kNumVoices = 16;

/** Number of FX lanes (and the most modules the FX chain can hold). */
constexpr int kNumFxLanes = 8;

/** Number of global LFOs. */
constexpr int kNumGlobalLfos = 8;

/** Number of modulation matrix slots. */
constexpr int kNumModulationSlots = 32;

/** Number of envelopes per voice: Amp, Filter, Mod 1, Mod 2. */
constexpr int kNumEnvelopes = 4;

/** Per-oscillator arrays are indexed by the oscillator number 1 or 2; entry 0 stays empty. */
constexpr int kOscillatorSlots = 3;
} // namespace OMBRIX
