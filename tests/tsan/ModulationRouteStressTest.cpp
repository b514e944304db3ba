// Route entries under contention: one thread sets and clears routes as fast
// as it can while an audio thread reads every entry and evaluates the matrix.
// Every write stores a whole route whose fields all carry the same number, so
// a torn read shows up as fields that disagree. Built with ThreadSanitizer,
// which also reports any access outside the entries' atomics.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneRegistry.h"
#include "engine/modulation/ModulationMatrix.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
FxLaneRegistry::RouteValues routeCarrying (std::int32_t mark)
{
    FxLaneRegistry::RouteValues values;
    values.src = values.dst = values.grainDst = values.oeqDst = values.flDst = values.lane = mark;
    values.depth = (float) mark;
    return values;
}

bool isWhole (const FxLaneRegistry::RouteValues& values)
{
    const auto mark = values.src;
    return values.dst == mark && values.grainDst == mark && values.oeqDst == mark && values.flDst == mark
           && values.lane == mark && values.depth == (float) mark;
}
} // namespace

TEST (ModulationRouteStress, TheAudioThreadNeverSeesAHalfWrittenRoute)
{
    FxLaneRegistry registry;

    // A new entry has no lane (-1); start from whole routes.
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        registry.setRoute (slot, routeCarrying (0));

    std::atomic<bool> stop { false };
    std::atomic<int> tornReads { 0 };
    std::atomic<int> acceptedReads { 0 };
    std::atomic<int> evaluations { 0 };

    std::thread writer ([&]
                        {
        // A single-field write (host automation of one slot parameter) stores the value the
        // route already carries, so every state the reader may take is whole.
        std::array<std::int32_t, kNumModulationSlots> marks {};

        for (std::int32_t count = 1; ! stop.load(); ++count)
        {
            const auto slot = count % kNumModulationSlots;
            const auto other = (slot + 7) % kNumModulationSlots;
            marks[(size_t) slot] = (count & 1) != 0 ? (count & 0xffff) : 0;  // set, or clear
            registry.setRoute (slot, routeCarrying (marks[(size_t) slot]));
            registry.setRouteField (other, FxLaneRegistry::RouteField::depth, (float) marks[(size_t) other]);
        } });

    std::thread audio ([&]
                       {
        std::array<FxLaneRegistry::RouteValues, kNumModulationSlots> lastGood;
        lastGood.fill (routeCarrying (0));
        ModulationMatrixInput input;
        ModulationSourceValues sources;
        sources.values.fill (0.5f);
        ModulationOutput output;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (400);

        while (std::chrono::steady_clock::now() < deadline)
        {
            for (int slot = 0; slot < kNumModulationSlots; ++slot)
            {
                auto& good = lastGood[(size_t) slot];

                if (registry.readRoute (slot, good))
                    ++acceptedReads;

                if (! isWhole (good))
                    ++tornReads;

                auto& route = input.slots[(size_t) slot];
                route.src = good.src % 26;
                route.dst = good.dst % 247;
                route.depth = 1.0f / (1.0f + good.depth);
            }

            evaluateModMatrix (input, sources, output);
            ++evaluations;
        }

        stop.store (true); });

    audio.join();
    writer.join();

    EXPECT_EQ (tornReads.load(), 0);
    EXPECT_GT (acceptedReads.load(), 0);
    EXPECT_GT (evaluations.load(), 10);
}
