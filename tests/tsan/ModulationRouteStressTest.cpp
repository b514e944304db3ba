// The FX lane registry under contention: one thread rebinds routes, edits
// single route fields, rebuilds and installs, moves and removes EQ instances
// as fast as it can while an audio thread reads every route each block and
// evaluates the matrix. Every write leaves a route whose fields all carry
// the same number, so a torn read shows up as fields that disagree. Built
// with ThreadSanitizer, which also reports any access outside the atomics.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneRegistry.h"
#include "engine/modulation/ModulationMatrix.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Registry = FxLaneRegistry;

std::array<Registry::FxRouteDescriptor, kNumModulationSlots> routesCarrying (const std::array<std::int32_t, kNumModulationSlots>& marks)
{
    std::array<Registry::FxRouteDescriptor, kNumModulationSlots> routes;

    for (size_t k = 0; k < routes.size(); ++k)
    {
        auto& route = routes[k];
        route.source = route.destination = route.grainDestination = route.oeqDestination = marks[k];
        route.forgeLiveDestination = route.lane = marks[k];
        route.depth = (float) marks[k];
    }

    return routes;
}

bool isWhole (const Registry::FxRouteBindingCopy& values)
{
    const auto mark = values.source;
    return values.destination == mark && values.grainDestination == mark && values.oeqDestination == mark
           && values.forgeLiveDestination == mark && values.lane == mark && values.depth == (float) mark;
}
} // namespace

TEST (ModulationRouteStress, TheAudioThreadNeverSeesAHalfWrittenRoute)
{
    Registry registry;
    std::array<std::int32_t, kNumModulationSlots> marks {};
    registry.rebuildInstances ({}, routesCarrying (marks));

    std::atomic<bool> stop { false };
    std::atomic<int> tornReads { 0 };
    std::atomic<int> liveReads { 0 };
    std::atomic<int> evaluations { 0 };

    std::thread writer ([&]
                        {
        std::array<Registry::OeqInstanceRequest, kNumFxLanes> requests;

        for (std::int32_t count = 1; ! stop.load(); ++count)
        {
            const auto slot = count % kNumModulationSlots;
            const auto mark = (count & 1) != 0 ? (count & 0xffff) : 0;

            // A whole-route write: lane and EQ destination through a binding, then the other fields one by one.
            {
                const Registry::RouteEditHold hold (registry, slot);
                registry.setRouteBinding (slot, "x", mark, mark);

                for (const auto field : { Registry::RouteField::source, Registry::RouteField::destination,
                                          Registry::RouteField::grainDestination, Registry::RouteField::forgeLiveDestination,
                                          Registry::RouteField::depth })
                    registry.updateRouteField (slot, field, (float) mark);
            }

            marks[(size_t) slot] = mark;

            // A single-field write that keeps the route whole, as host automation of one route parameter does.
            const auto other = (slot + 7) % kNumModulationSlots;
            registry.updateRouteField (other, Registry::RouteField::depth, (float) marks[(size_t) other]);

            const auto id = "eq" + std::to_string (count);
            const auto lane = count % kNumFxLanes;

            if (registry.registerInstance (id, lane))
            {
                registry.moveInstance (id, (lane + 3) % kNumFxLanes);
                registry.unregisterInstance (id);
            }

            if (count % 997 == 0)
            {
                requests[(size_t) lane] = { true, id, lane };
                registry.rebuildInstances (requests, routesCarrying (marks));
            }
        } });

    std::thread audio ([&]
                       {
        Registry::ReaderCopies copies;
        ModulationMatrixInput input;
        ModulationSourceValues sources;
        sources.values.fill (0.5f);
        ModulationOutput output;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (400);

        while (std::chrono::steady_clock::now() < deadline)
        {
            for (int slot = 0; slot < kNumModulationSlots; ++slot)
            {
                const auto view = registry.readRouteBinding (slot, copies);

                if (view.live)
                    ++liveReads;

                if (view.found && ! isWhole (view.values))
                    ++tornReads;

                auto& route = input.slots[(size_t) slot];
                route.src = view.values.source % 26;
                route.dst = view.values.destination % 247;
                route.depth = 1.0f / (1.0f + view.values.depth);
            }

            evaluateModMatrix (input, sources, output);
            ++evaluations;
        }

        stop.store (true); });

    audio.join();
    writer.join();

    EXPECT_EQ (tornReads.load(), 0);
    EXPECT_GT (liveReads.load(), 0);
    EXPECT_GT (evaluations.load(), 10);
}
