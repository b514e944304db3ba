/*
    Counts the engine, the processor and the editor share: how many of each
    part of the sound there are (voices, envelopes, oscillators, LFOs,
    macros, modulation slots, arpeggiator steps, FX lanes, wavetable slots)
    and where the block-end matrix output keeps the offsets the processor
    reads back. The parameter layout repeats its groups by these counts.
*/
#pragma once

namespace OMBRIX
{
/** Number of main oscillators. */
constexpr int kNumMainOscillators = 2;

/** Number of global LFOs. */
constexpr int kNumLfos = 8;

/** Number of macros. */
constexpr int kNumMacros = 8;

/** Number of modulation matrix slots (routes). */
constexpr int kNumModulationSlots = 32;

/** Number of arpeggiator steps. */
constexpr int kNumArpSteps = 16;

/** Number of FX lanes, numbered 0 to 7 in lane parameter ids. */
constexpr int kNumFxLanes = 8;

/** Number of wavetable catalogue slots, numbered 1 to 4096. */
constexpr int kMaxWavetableSlots = 4096;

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
} // namespace OMBRIX
