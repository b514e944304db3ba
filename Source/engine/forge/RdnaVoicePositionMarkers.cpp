/*
 * Packs a voice's position and the block tick into one 64-bit word, tick in the upper half and
 * float bits in the lower, so one atomic store publishes both. Reading splits the word again
 * without judging its age; the caller compares the marker's tick with currentTick().
 */
#include "engine/forge/RdnaVoicePositionMarkers.h"

#include <cmath>
#include <cstring>

namespace obfl
{
namespace
{
bool inRange (int oscillator, int voice) noexcept
{
    return (oscillator == 0 || oscillator == 1) && voice >= 0 && voice < RdnaVoicePositionMarkers::kVoices;
}
} // namespace

void RdnaVoicePositionMarkers::advanceTick() noexcept
{
    // Tick 0 marks an empty slot, so the wrap skips it.
    if (tick.fetch_add (1, std::memory_order_acq_rel) + 1 == 0)
        tick.fetch_add (1, std::memory_order_acq_rel);
}

void RdnaVoicePositionMarkers::store (int oscillator, int voice, float value) noexcept
{
    if (! inRange (oscillator, voice) || ! std::isfinite (value))
        return;

    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    // 0.5 stored in tick 3 becomes 0x000000033F000000; bits is unsigned, so widening it leaves the
    // tick half untouched.
    const auto packed = ((std::uint64_t) currentTick() << 32) | bits;
    slots[(size_t) oscillator][(size_t) voice].store (packed, std::memory_order_release);
}

RdnaVoicePositionMarkers::Marker RdnaVoicePositionMarkers::read (int oscillator, int voice) const noexcept
{
    if (! inRange (oscillator, voice))
        return {};

    const auto packed = slots[(size_t) oscillator][(size_t) voice].load (std::memory_order_acquire);
    Marker marker;
    const auto bits = (std::uint32_t) (packed & 0xffffffffu);
    std::memcpy (&marker.value, &bits, sizeof bits);
    marker.tick = (std::uint32_t) (packed >> 32);
    return marker;
}
} // namespace obfl
