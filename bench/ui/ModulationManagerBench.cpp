// What one rebuild of the editor's route index costs on the message thread
// (aim: under 0.2 ms): all 32 slots hold routes of every kind the index
// keeps (fixed destinations, FX-lane destinations in a lane, grain settings,
// bands of an EQ module, whose binding the rebuild checks against the FX
// chain, and Diver Uror controls), so every slot is decoded and indexed.
// The machine may be shared: read the "min" row, the smallest of the
// repeated runs.
#include "processor/forge/RdnaCoordinator.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/RoutePublication.h"

#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
using namespace OMBRIX::UI;

/** Fills every slot: eight routes of each of four kinds, from sources 1..8. */
void fillEverySlot (TarnwickAudioProcessor& processor)
{
    const auto eqLane = 2;
    auto& engine = *processor.getFxRack().getFxEngine();
    engine.addModuleAt (0, "OmbrixEQ", eqLane);
    const auto eq = processor.getFxRack().insertOeqInstance (0, eqLane);
    const RouteWriteTarget target { processor.parameters, processor.getModulationRoutes(), processor,
                                    &processor.getDiverUrorCoordinator() };
    processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, 0, "hme");

    for (int k = 0; k < 8; ++k)
    {
        const auto source = k + 1;
        processor.getModulationRoutes().setModulationRoute (source, k % 2 == 0 ? 8 + k : 134 + k, k % 2 == 0 ? -1 : k % 8, {}, {});
        publishGrainRoute (target, source, k + 1, {}, {});
        publishOeqRoute (target, source, k + 1, eq, {}, {});
        publishForgeLiveRoute (target, source, k + 1, {}, {});
    }
}

void modulationManagerRebuild (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    fillEverySlot (*processor);
    auto manager = std::make_unique<ModulationManager> (processor->parameters);

    for (auto _ : state)
    {
        manager->rebuildNow();
        benchmark::DoNotOptimize (manager->findRoutes (8, -1).data());
    }

    // The matrix was full: every slot decoded as a live route.
    auto activeSlots = 0;

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
        activeSlots += readModulationSlot (processor->parameters, slot).isActive ? 1 : 0;

    state.counters["activeSlots"] = activeSlots;
    manager.reset();
    processor.reset();
}
} // namespace

BENCHMARK (modulationManagerRebuild)
    ->Unit (benchmark::kMicrosecond)
    ->Repetitions (5)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest)
    ->ReportAggregatesOnly (true);
