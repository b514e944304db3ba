/*
    RdnaVoicePositionMarkers: where each sounding voice stands on its Diver
    Uror engine's position control, for the terrain views to mark.

    Every voice that renders a live oscillator stores its effective position
    value with the current block tick into its own slot (voice 0..15) of that
    oscillator; the coordinator advances the tick once per block. A reader
    takes the slots whose tick is recent: a voice that stopped rendering
    simply ages out.

    Lock-free and fixed in size: each slot is one 64-bit atomic holding the
    value's bits and the tick, so a slot is always read whole, never torn.
    The audio thread writes, any thread reads.
*/
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace obfl
{
class RdnaVoicePositionMarkers
{
public:
    static constexpr int kVoices = 16;

    /** One voice's position and the block tick it was stored in; tick 0 = never stored. */
    struct Marker
    {
        float value = 0.0f;
        std::uint32_t tick = 0;
    };

    /** Audio thread, once per block: the tick the following stores carry (never 0). */
    void advanceTick() noexcept;

    /** Audio thread: voice v's position on oscillator 0 or 1 in the current block; a value that is not
        finite, an oscillator or voice out of range is ignored. */
    void store (int oscillator, int voice, float value) noexcept;

    /** Any thread. */
    std::uint32_t currentTick() const noexcept { return tick.load (std::memory_order_acquire); }

    /** Any thread: voice v's last stored marker on oscillator 0 or 1; an empty one out of range. */
    Marker read (int oscillator, int voice) const noexcept;

private:
    std::atomic<std::uint32_t> tick { 1 };
    std::array<std::array<std::atomic<std::uint64_t>, kVoices>, 2> slots {};
};
} // namespace obfl
