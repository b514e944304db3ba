/*
    VoiceMemoryReach: which of a voice's parts that keep their buffers on
    untouched pages the sound can play: the filter models each filter slot
    may switch to, the oversamplers and the Diver Uror arenas. The processor
    works it out from the parameters and has the voices back those parts'
    pages before the audio thread writes them (SynthVoice::makeResident);
    the parts out of reach stay untouched and cost no memory.

    A plain value; any thread.
*/
#pragma once

#include <array>
#include <cstdint>

namespace OMBRIX::Voice
{
struct VoiceMemoryReach
{
    std::array<std::uint16_t, 2> filterTypes {}; ///< per filter slot, bit t: the slot may play filter type t
    std::uint8_t oversamplers = 0;               ///< bit i: the oversampler of index i (1 the 2x, 2 the 4x)
    std::array<int, 2> diverUrorUnison {};       ///< per oscillator, the unison voices its Diver Uror engine plays; 0 none

    /** The reach of one setting: a filter type 0..12 per slot, an oversampling index 0..2 and the unison
        voices of each oscillator's Diver Uror engine (0 when it plays none); values out of range reach nothing. */
    static VoiceMemoryReach of (std::array<int, 2> filterTypeOfSlot, int oversamplingIndex, std::array<int, 2> diverUrorUnisonVoices) noexcept;

    /** What this reaches that done does not (the unison counts: this one's where it is larger). */
    VoiceMemoryReach beyond (const VoiceMemoryReach& done) const noexcept;

    /** Adds what other reaches (the larger unison counts). */
    void include (const VoiceMemoryReach& other) noexcept;

    /** True when it reaches nothing. */
    bool isEmpty() const noexcept;

    bool operator== (const VoiceMemoryReach& other) const noexcept
    {
        return filterTypes == other.filterTypes && oversamplers == other.oversamplers && diverUrorUnison == other.diverUrorUnison;
    }
};
} // namespace OMBRIX::Voice
