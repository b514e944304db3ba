/*
    GrainTelemetry: the frame a grain engine publishes for the editor's grain
    views, and GrainTelemetryChannel, the two-slot sequence-locked hand-over
    that carries it from the audio thread to readers on any thread.

    The writer never blocks: it marks a slot odd (being written), copies the
    frame in as atomic words, stamps the frame number and marks the slot even
    again. A reader copies the slot of the last published frame and
    keeps the copy only when the slot's sequence word was even and unchanged
    across the copy and the frame number is the one it asked for; it gives up
    after three collisions with the writer.
*/
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace OMBRIX::Oscillators
{
/** Grains a telemetry frame lists. */
constexpr int kNumTelemetryGrains = 32;

/** One sounding grain as the editor draws it. */
struct GrainTelemetryEntry
{
    float start = 0.0f;    ///< start position normalised to the sample
    float progress = 0.0f; ///< 0..1 of the grain played
    float length = 0.0f;   ///< grain length relative to half a second, 0..1
    float pan = 0.0f;      ///< -1 left .. 1 right
};

struct GrainTelemetry
{
    std::uint64_t sampleCounter = 0;
    std::uint64_t spawnedCount = 0;
    std::uint64_t droppedCount = 0;
    float scanPosition = 0.5f; ///< the scan point normalised to the sample
    float fill = 0.0f;         ///< sounding grains / 48
    float anchor = 0.0f;       ///< the anchor setting in force
    int activeCount = 0;
    int grainCount = 0; ///< entries of grains in use, at most 32
    bool frozen = false;
    bool anchorsReady = false;
    bool zerozIzodaActive = false;
    bool noteGrainEnabled = false;
    std::array<GrainTelemetryEntry, kNumTelemetryGrains> grains {};
};

static_assert (std::is_trivially_copyable_v<GrainTelemetry>);

class GrainTelemetryChannel
{
public:
    /** Audio thread: publishes a frame; never blocks. */
    void publish (const GrainTelemetry& frame) noexcept
    {
        const auto n = writeCounter.fetch_add (1, std::memory_order_relaxed) + 1;
        auto& slot = slots[(size_t) (n & 1)];
        const auto s = slot.sequence.load (std::memory_order_relaxed);
        slot.sequence.store ((s + 1) | 1, std::memory_order_relaxed);

        // Release stores: a reader that sees any word of this frame also sees the odd sequence word.
        Words words {};
        std::memcpy (words.data(), &frame, sizeof (GrainTelemetry));

        for (size_t i = 0; i < words.size(); ++i)
            slot.words[i].store (words[i], std::memory_order_release);

        slot.frameNumber.store (n, std::memory_order_release);
        slot.sequence.store ((s + 2) & ~std::uint64_t { 1 }, std::memory_order_release);
        published.store (n, std::memory_order_release);
    }

    /** Any thread: copies the latest frame; false before the first publication or after three collisions. */
    bool read (GrainTelemetry& out) const noexcept
    {
        const auto p = published.load (std::memory_order_acquire);

        if (p == 0)
            return false;

        const auto& slot = slots[(size_t) (p & 1)];

        for (int attempt = 0; attempt < 3; ++attempt)
        {
            const auto before = slot.sequence.load (std::memory_order_acquire);

            if ((before & 1) != 0)
                continue;

            Words words {};

            // Acquire loads: the second look at the sequence word cannot move before them.
            for (size_t i = 0; i < words.size(); ++i)
                words[i] = slot.words[i].load (std::memory_order_acquire);

            const auto number = slot.frameNumber.load (std::memory_order_acquire);
            const auto after = slot.sequence.load (std::memory_order_relaxed);

            if (after == before && number == p)
            {
                std::memcpy (static_cast<void*> (&out), words.data(), sizeof (GrainTelemetry));
                return true;
            }
        }

        return false;
    }

private:
    static constexpr size_t kWords = (sizeof (GrainTelemetry) + 7) / 8;
    using Words = std::array<std::uint64_t, kWords>;

    struct Slot
    {
        std::atomic<std::uint64_t> sequence { 0 };
        std::atomic<std::uint64_t> frameNumber { 0 };
        std::array<std::atomic<std::uint64_t>, kWords> words {};
    };

    std::atomic<std::uint64_t> writeCounter { 0 };
    std::atomic<std::uint64_t> published { 0 };
    std::array<Slot, 2> slots {};
};
} // namespace OMBRIX::Oscillators
