// The route slots under contention. The FX lane registry on its own: one
// thread rebinds routes, edits single route fields, rebuilds and installs,
// moves and removes EQ instances as fast as it can while an audio thread
// reads every route each block and evaluates the matrix. Every write leaves
// a route whose fields all carry the same number, so a torn read shows up as
// fields that disagree. And the whole processor: the message thread writes,
// publishes and clears routes of every kind with the editor's route index
// listening, while an audio thread plays and a host thread automates the
// route depths. Built with ThreadSanitizer, which also reports any access
// outside the atomics.
#include <gtest/gtest.h>

#include "processor/forge/RdnaCoordinator.h"
#include "engine/fx/FxLaneRegistry.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationMatrix.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/RoutePublication.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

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

TEST (ModulationRouteStress, RouteWritesWhileTheAudioThreadPlaysAndAHostAutomatesTheDepths)
{
    using namespace OMBRIX::UI;

    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    auto& engine = *processor.getFxRack().getFxEngine();
    ASSERT_FALSE (engine.addModuleAt (0, "OmbrixEQ", 2).isEmpty());
    const auto eq = processor.getFxRack().insertOeqInstance (0, 2);
    ASSERT_TRUE (processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, 0, "hme"));
    const RouteWriteTarget target { processor.parameters, processor.getModulationRoutes(), processor,
                                    &processor.getDiverUrorCoordinator() };
    ModulationManager index (processor.parameters);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, automations { 0 }, nonFiniteBlocks { 0 };

    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int n = 0; running.load(); ++n)
        {
            midi.clear();
            if (n % 16 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + n % 24, (juce::uint8) 100), 0);
            if (n % 16 == 8)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);

            processor.processBlock (buffer, midi);
            const auto level = buffer.getMagnitude (0, buffer.getNumSamples());
            nonFiniteBlocks += std::isfinite (level) ? 0 : 1;
            ++blocks;
        } });

    // A host automating every route's depth from its own thread, as it may from its audio thread.
    std::thread host ([&]
                      {
        for (int n = 0; running.load(); ++n)
        {
            auto* depth = processor.parameters.getParameter ("MOD" + juce::String (n % kNumModulationSlots + 1) + "_DEPTH");
            depth->setValueNotifyingHost ((float) (n % 101) / 100.0f);
            ++automations;
            std::this_thread::yield();
        } });

    // Each route edit is an undo step, and under the sanitizer a step's two state captures are slow: the
    // writes go on until slots have been freed and written again (more writes than slots), within a
    // generous limit.
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    const auto limit = juce::Time::getMillisecondCounter() + 60000;
    int published = 0;

    for (int step = 0;
         juce::Time::getMillisecondCounter() < limit
         && (juce::Time::getMillisecondCounter() < end || blocks.load() < 50 || automations.load() < 200
             || published <= kNumModulationSlots + 8);
         ++step)
    {
        const auto source = step % 25 + 1;
        const int slots[] = { processor.getModulationRoutes().setModulationRoute (source, step % 2 == 0 ? 8 : 134, step % 8, {}, {}),
                              publishGrainRoute (target, source, step % 18 + 1, {}, {}),
                              publishOeqRoute (target, source, step % 30 + 1, eq, {}, {}),
                              publishForgeLiveRoute (target, source, step % 24 + 1, {}, {}) };

        for (const auto written : slots)
            published += written >= 0 ? 1 : 0;

        // Take some of the routes out again, each by its own remover, so slots keep being freed and reused.
        const auto slot = (step * 7) % kNumModulationSlots;
        const auto route = readModulationSlot (processor.parameters, slot);

        if (route.kind == ModulationRoute::Kind::Oeq)
            clearOeqModulationSlot (target, slot);
        else if (route.kind == ModulationRoute::Kind::ForgeLive)
            clearModulationSlot (target, slot);
        else
        {
            clearSlotGrainDestination (target, slot);
            processor.getModulationRoutes().clearModulationRoute (slot);
        }

        if (step % 5 == 0)
            index.rebuildNow();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    running.store (false);
    audio.join();
    host.join();

    // Once the writes stop, the index agrees with the slots it was built from.
    index.rebuildNow();
    int indexed = 0, active = 0;

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto route = readModulationSlot (processor.parameters, slot);

        if (! route.isActive)
            continue;

        ++active;
        const auto& list = route.kind == ModulationRoute::Kind::Grain       ? index.findGrainRoutes (route.grainDestination)
                           : route.kind == ModulationRoute::Kind::Oeq       ? index.findOeqRoutes (route.oeqDestination, route.oeqInstanceId)
                           : route.kind == ModulationRoute::Kind::ForgeLive ? index.findForgeLiveRoutes (route.forgeLiveDestination)
                                                                            : index.findRoutes (route.destination, isFxLaneModulationDestination (route.destination) ? route.lane : -1);
        for (const auto& info : list)
            indexed += info.slot == slot ? 1 : 0;
    }

    EXPECT_GT (published, kNumModulationSlots + 8) << "slots must have been freed and written again";
    EXPECT_GT (active, 0);
    EXPECT_EQ (indexed, active);
    EXPECT_EQ (nonFiniteBlocks.load(), 0);
    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (automations.load(), 0);
    processor.releaseResources();
}
