// The voice parts the sound can play; see VoiceMemoryReach.h.
#include "engine/voice/VoiceMemoryReach.h"

#include "engine/filters/FilterConstants.h"
#include "engine/voice/ForgeLiveVoiceHost.h"
#include "engine/voice/VoiceConstants.h"

#include <algorithm>

namespace OMBRIX::Voice
{
// Every field starts at zero, and a value out of range leaves its field that way. Filter type 5
// sets bit 5, the mask 32.
VoiceMemoryReach VoiceMemoryReach::of (std::array<int, 2> filterTypeOfSlot, int oversamplingIndex,
                                       std::array<int, 2> diverUrorUnisonVoices) noexcept
{
    VoiceMemoryReach reach;

    for (size_t slot = 0; slot < reach.filterTypes.size(); ++slot)
        if (const auto type = filterTypeOfSlot[slot]; type >= 0 && type < OMBRIXFilters::kNumFilterTypes)
            reach.filterTypes[slot] = (std::uint16_t) (1u << type);

    // Index 0, no oversampling, needs no buffers and sets no bit; index 2 gives 1 << 2 = 4.
    if (oversamplingIndex > 0 && oversamplingIndex < kNumOversamplingChoices)
        reach.oversamplers = (std::uint8_t) (1u << oversamplingIndex);

    for (size_t o = 0; o < reach.diverUrorUnison.size(); ++o)
        reach.diverUrorUnison[o] = std::clamp (diverUrorUnisonVoices[o], 0, kForgeLiveUnisonVoices);

    return reach;
}

VoiceMemoryReach VoiceMemoryReach::beyond (const VoiceMemoryReach& done) const noexcept
{
    VoiceMemoryReach result;

    // The operands widen to int, so ~ also sets the bits above 15; the & clears them again and the
    // cast loses nothing.
    for (size_t slot = 0; slot < filterTypes.size(); ++slot)
        result.filterTypes[slot] = (std::uint16_t) (filterTypes[slot] & ~done.filterTypes[slot]);

    result.oversamplers = (std::uint8_t) (oversamplers & ~done.oversamplers);

    // A larger count is passed on whole, not as a difference: 7 against 4 gives 7, while 4 against
    // 4 gives 0.
    for (size_t o = 0; o < diverUrorUnison.size(); ++o)
        result.diverUrorUnison[o] = diverUrorUnison[o] > done.diverUrorUnison[o] ? diverUrorUnison[o] : 0;

    return result;
}

// Bits are only added and counts only grow, so once done has included a reach, that reach's beyond
// (done) is empty.
void VoiceMemoryReach::include (const VoiceMemoryReach& other) noexcept
{
    for (size_t slot = 0; slot < filterTypes.size(); ++slot)
        filterTypes[slot] = (std::uint16_t) (filterTypes[slot] | other.filterTypes[slot]);

    oversamplers = (std::uint8_t) (oversamplers | other.oversamplers);

    for (size_t o = 0; o < diverUrorUnison.size(); ++o)
        diverUrorUnison[o] = std::max (diverUrorUnison[o], other.diverUrorUnison[o]);
}

bool VoiceMemoryReach::isEmpty() const noexcept
{
    return *this == VoiceMemoryReach {};
}
} // namespace OMBRIX::Voice
