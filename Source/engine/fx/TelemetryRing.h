/*
    TelemetryRing: four frames between one producer, a module's process on
    the audio thread, and consumers on the message thread (its panel's timer,
    the performance page), which never overlap one another.

    The ring is empty when the two indices are equal and full when the write
    index plus one equals the read index, so at most three frames wait. A
    full ring drops what the producer offers; the reader sees fewer frames,
    never a half-written one. The producer publishes the write index with
    release ordering after the frame is complete, the consumer the read index
    with release ordering after its copy; each reads the other's with acquire.
    The indices sit on cache lines of their own, so the two sides do not share
    one.

    A second reader that only wants to show the module's current state reads
    the newest published frame without consuming it (readLatest), so the
    ring's own consumer keeps every frame. The producer never writes the
    newest published slot while the read index stands still: its next slot is
    always ahead of it, and it stops one short of the read index. Both readers
    run on the message thread, so the read index cannot move during the copy.
*/
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vavavovuz
{
template <typename Frame>
class TelemetryRing
{
public:
    /** Frames the ring holds, one of which always stays free. */
    static constexpr int kNumFrames = 4;

    /** Copies a frame in; false (and nothing changes) when the ring is full. Producer only. */
    bool push (const Frame& frame) noexcept
    {
        auto* slot = reserve();

        if (slot == nullptr)
            return false;

        *slot = frame;
        commit();
        return true;
    }

    /** The frame the producer may fill in place, or null when the ring is full. The frame
        becomes visible only at commit; reserving again before that returns the same frame. Producer only. */
    Frame* reserve() noexcept
    {
        const auto w = writeIndex.load (std::memory_order_relaxed);

        if (next (w) == readIndex.load (std::memory_order_acquire))
            return nullptr;

        return &frames[(std::size_t) w];
    }

    /** Publishes the frame reserve returned. Producer only, and only after a successful reserve. */
    void commit() noexcept
    {
        const auto count = published.load (std::memory_order_relaxed) + 1;
        writeIndex.store (next (writeIndex.load (std::memory_order_relaxed)), std::memory_order_release);
        published.store (count, std::memory_order_release);
    }

    /** Copies the oldest waiting frame out; false (destination untouched) when none waits. Consumer only. */
    bool pop (Frame& destination) noexcept
    {
        const auto r = readIndex.load (std::memory_order_relaxed);

        if (r == writeIndex.load (std::memory_order_acquire))
            return false;

        destination = frames[(std::size_t) r];
        readIndex.store (next (r), std::memory_order_release);
        return true;
    }

    /** Copies the newest published frame out without consuming it and returns how many frames had been
        published by then (a reader compares it with the last count it saw to tell a new frame); 0, with
        the destination untouched, before the first. Message thread, like the consumer. */
    std::uint32_t readLatest (Frame& destination) const noexcept
    {
        const auto count = published.load (std::memory_order_acquire);

        if (count == 0)
            return 0;

        destination = frames[(std::size_t) ((count - 1) % (std::uint32_t) kNumFrames)];
        return count;
    }

private:
    static constexpr int next (int index) noexcept { return (index + 1) % kNumFrames; }

    std::array<Frame, kNumFrames> frames {};
    alignas (64) std::atomic<int> writeIndex { 0 };
    std::atomic<std::uint32_t> published { 0 }; ///< frames committed so far; the newest sits at (published - 1) mod 4
    alignas (64) std::atomic<int> readIndex { 0 };
};
} // namespace Vavavovuz
