/*
    FilterResponseRing: four slots between one producer thread and one
    consumer thread, without a lock. The producer writes a slot and then
    publishes its index; the consumer reads the index before the slot. At most
    three entries wait; a push into a full ring is refused, and the consumer
    takes only the newest of what waits.
*/
#pragma once

#include <array>
#include <atomic>

namespace OMBRIX::UI
{
template <typename Record>
class FilterResponseRing
{
public:
    static constexpr int kNumSlots = 4;

    /** Producer: false (nothing written) when three entries already wait. */
    bool push (const Record& record) noexcept
    {
        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto next = (write + 1) % kNumSlots;

        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        slots[(size_t) write] = record;
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    /** Consumer: takes every waiting entry, leaving the newest in out; false (out untouched) when none waits. */
    bool popNewest (Record& out) noexcept
    {
        auto read = readIndex.load (std::memory_order_relaxed);
        auto any = false;

        while (read != writeIndex.load (std::memory_order_acquire))
        {
            out = slots[(size_t) read];
            read = (read + 1) % kNumSlots;
            readIndex.store (read, std::memory_order_release);
            any = true;
        }

        return any;
    }

    /** Consumer: drops every waiting entry unread. */
    void discardPending() noexcept { readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release); }

    /** Consumer: true while an entry waits. */
    bool hasPending() const noexcept { return readIndex.load (std::memory_order_relaxed) != writeIndex.load (std::memory_order_acquire); }

private:
    std::array<Record, kNumSlots> slots {};
    alignas (64) std::atomic<int> writeIndex { 0 };
    alignas (64) std::atomic<int> readIndex { 0 };
};
} // namespace OMBRIX::UI
