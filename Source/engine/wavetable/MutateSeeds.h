/*
    Where Mutate and DNA Flux seeds come from: the seed derived from an
    oscillator and its source (so an auto-mutate of the same source always
    gives the same table), fresh random seeds, and the DNA Flux mode list.

    Fresh seeds come from a generator of the calling thread's own, seeded
    from the system's entropy on first use: the message thread and the Forge
    generator thread both draw seeds, and one generator shared between them
    would be raced on.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OMBRIX::Wavetable
{
/** A random 64-bit value from the calling thread's own generator. */
std::uint64_t nextThreadRandomSeed();

/** A random seed that is neither 0 nor previous (up to eight draws of the thread's generator; then the time
    mixed in, and 1 or 2 as the last resort). */
juce::int64 makeFreshSeed (juce::int64 previous);

/** The auto-mutate seed of oscillator osc: the 64-bit string hash of
    "OMBRIX_AUTO_MUTATE_SEED|osc=<osc>|src=" + ("forge:" or "wt:") + source, with a hash of 0 replaced. */
juce::int64 makeAutoMutateSeed (int osc, bool forge, const juce::String& source);

/** A DNA Flux mode as a Mutate mode: 0..7 as they are, anything else 2 (Wavefold). */
int dnaFluxModeToMutateMode (int mode) noexcept;
} // namespace OMBRIX::Wavetable
