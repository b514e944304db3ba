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
*/
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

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
        writeIndex.store (next (writeIndex.load (std::memory_order_relaxed)), std::memory_order_release);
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

private:
    static constexpr int next (int index) noexcept { return (index + 1) % kNumFrames; }

    std::array<Frame, kNumFrames> frames {};
    alignas (64) std::atomic<int> writeIndex { 0 };
    alignas (64) std::atomic<int> readIndex { 0 };
};
