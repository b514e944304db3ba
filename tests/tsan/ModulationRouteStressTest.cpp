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
    std::atomic<bool> stop { false };
    std::atomic<int> tornReads { 0 };
    std::atomic<int> acceptedReads { 0 };
    std::atomic<int> evaluations { 0 };

    std::thread writer ([&]
    {
        for (std::int32_t mark = 1; ! stop.load(); ++mark)
        {
            const auto slot = mark % kNumModulationSlots;
            registry.setRoute (slot, (mark & 1) != 0 ? routeCarrying (mark & 0xffff) : routeCarrying (0));
            registry.setRouteField ((slot + 7) % kNumModulationSlots, FxLaneRegistry::RouteField::depth, 0.0f);
            registry.setRoute ((slot + 7) % kNumModulationSlots, routeCarrying (0));
        }
    });

    std::thread audio ([&]
    {
        std::array<FxLaneRegistry::RouteValues, kNumModulationSlots> lastGood {};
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

        stop.store (true);
    });

    audio.join();
    writer.join();

    EXPECT_EQ (tornReads.load(), 0);
    EXPECT_GT (acceptedReads.load(), 0);
    EXPECT_GT (evaluations.load(), 10);
}
