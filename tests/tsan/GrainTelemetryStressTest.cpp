// The grain telemetry hand-over under contention: the audio thread publishes
// frames as fast as it can while another thread reads them; every frame a
// read accepts is one whole frame (all its fields come from the same
// publication) and frames never go backwards. Built with ThreadSanitizer,
// which reports any access to a slot that is not ordered by the sequence
// words.
#include <gtest/gtest.h>

#include "engine/oscillators/GrainTelemetry.h"

#include <atomic>
#include <thread>

using OMBRIX::Oscillators::GrainTelemetry;
using OMBRIX::Oscillators::GrainTelemetryChannel;

namespace
{
// A frame whose every field is derived from k, so a torn copy cannot pass for a whole one.
GrainTelemetry frameOf (std::uint64_t k)
{
    GrainTelemetry f;
    f.sampleCounter = k;
    f.spawnedCount = k * 3;
    f.droppedCount = k * 7;
    f.activeCount = (int) (k % 1000);
    f.grainCount = (int) (k % 33);
    f.scanPosition = (float) (k % 4096) / 4096.0f;

    for (auto& g : f.grains)
        g.start = f.scanPosition;

    return f;
}

bool isWhole (const GrainTelemetry& f)
{
    const auto k = f.sampleCounter;
    auto whole = f.spawnedCount == k * 3 && f.droppedCount == k * 7 && f.activeCount == (int) (k % 1000)
                 && f.grainCount == (int) (k % 33) && f.scanPosition == (float) (k % 4096) / 4096.0f;

    for (const auto& g : f.grains)
        whole = whole && g.start == f.scanPosition;

    return whole;
}
} // namespace

TEST (GrainTelemetryStress, AReaderOnlyEverAcceptsWholeFramesInOrder)
{
    GrainTelemetryChannel channel;
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 }, backwards { 0 }, accepted { 0 };

    std::thread reader ([&]
                        {
        std::uint64_t last = 0;

        while (! stop.load())
        {
            GrainTelemetry f;

            if (! channel.read (f))
                continue;

            torn += isWhole (f) ? 0 : 1;
            backwards += f.sampleCounter < last ? 1 : 0;
            last = f.sampleCounter;
            ++accepted;
        } });

    for (std::uint64_t k = 1; k < 200000 || accepted.load() < 1000; ++k)
        channel.publish (frameOf (k));

    stop.store (true);
    reader.join();

    EXPECT_EQ (torn.load(), 0);
    EXPECT_EQ (backwards.load(), 0);
    EXPECT_GE (accepted.load(), 1000);
}
