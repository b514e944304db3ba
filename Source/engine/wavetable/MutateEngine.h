/*
    The Mutate engine: turns a wavetable into a related but different one by
    one of eight modes, an amount, a seed and three spectral settings. The
    result is reproducible from those inputs, which is what lets a saved
    mutation be rebuilt from its seed when a sound is restored. The modes
    grow here; until they exist no Mutate table can be made, and a mutated
    oscillator plays its selected table.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>

class WavetableSet;

namespace OMBRIX::Wavetable
{
/** The three spectral Mutate settings, each 0..1. */
struct MutateSmfSettings
{
    float density = 0.0f;
    float decay = 0.0f;
    float gain = 0.0f;
};

/** Oscillator 1 or 2's spectral settings from "OSC<n>_MUTATE_SMF_DENSITY", "_DECAY" and "_GAIN" (range
    0.5..2, 1 when missing), each mapped onto 0..1. */
MutateSmfSettings readMutateSmfSettings (const juce::AudioProcessorValueTreeState& parameters, int oscillator);

/** A Mutate table made from the source by mode 0..7 with the amount 0..1, the seed and the settings; null
    when none can be made. */
std::shared_ptr<WavetableSet> mutateWavetableSet (const WavetableSet& source, int mode, float amount, std::uint64_t seed,
                                                  const MutateSmfSettings& settings);
} // namespace OMBRIX::Wavetable
