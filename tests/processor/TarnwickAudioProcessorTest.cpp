// Lifetime of the processor: the worker threads it starts carry their names,
// every one of them is gone after destruction, construction plus destruction
// is quick, and two instances share the updater coordinator and the worker
// pool while keeping their own voices and the rest of their threads.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "platform/SharedWorkers.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "support/KorrinSessionShutdown.h"
#include "support/ThreadCensus.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

using namespace OMBRIX::Processor;

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
// Linux keeps at most 15 characters of a thread's name.
std::string kernelThreadName (const std::string& name) { return name.substr (0, 15); }

// Counts the process's threads by name, as the kernel reports them.
std::map<std::string, int> countThreadsByName()
{
    std::map<std::string, int> counts;

    for (const auto& name : OMBRIX::Testing::runningThreadNames())
        ++counts[name.toStdString()];

    return counts;
}

int countThreads (const std::map<std::string, int>& counts, const std::string& name)
{
    const auto found = counts.find (kernelThreadName (name));
    return found == counts.end() ? 0 : found->second;
}

// A new thread names itself when it starts running, so counts are polled briefly.
std::map<std::string, int> waitForWorkerCounts (const std::map<std::string, int>& before, int instances);

// Threads each instance starts of its own.
const char* const kProcessorWorkerNames[] = {
    "OMBRIX Forge Generator",
};

// Threads the instances of a process share: one while any instance lives.
const char* const kProcessWideWorkerNames[] = {
    "OMBRIX Ticker",
};

std::map<std::string, int> waitForWorkerCounts (const std::map<std::string, int>& before, int instances)
{
    auto counts = countThreadsByName();

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        bool complete = true;

        for (const auto* name : kProcessorWorkerNames)
            complete = complete && countThreads (counts, name) == countThreads (before, name) + instances;

        for (const auto* name : kProcessWideWorkerNames)
            complete = complete && countThreads (counts, name) == 1;

        if (complete)
            break;

        juce::Thread::sleep (10);
        counts = countThreadsByName();
    }

    return counts;
}

// A stopped JUCE thread leaves the kernel's task list a moment after it has
// been joined (JUCE threads are detached), so a census polls until the
// counts hold still: a thread of an earlier test may still be on its way out.
std::map<std::string, int> settledThreadCounts()
{
    auto previous = countThreadsByName();
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        juce::Thread::sleep (10);
        const auto now = countThreadsByName();
        if (now == previous)
            return now;
        previous = now;
    }
    return previous;
}

// Waits up to two seconds for the census to come back to the given counts.
std::map<std::string, int> waitForThreadCounts (const std::map<std::string, int>& expected)
{
    auto counts = countThreadsByName();
    for (int attempt = 0; attempt < 200 && counts != expected; ++attempt)
    {
        juce::Thread::sleep (10);
        counts = countThreadsByName();
    }
    return counts;
}

// The census once every instance's start-up preset scan, whose thread ends with the scan, is over.
std::map<std::string, int> steadyThreadCounts()
{
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        const auto counts = settledThreadCounts();
        if (countThreads (counts, "OMBRIX Preset Scan Thread") == 0)
            return counts;
        juce::Thread::sleep (10);
    }
    return settledThreadCounts();
}

class TarnwickAudioProcessorLifetime : public ::testing::Test
{
};
} // namespace

TEST_F (TarnwickAudioProcessorLifetime, IdentifiesItselfToTheHost)
{
    TarnwickAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "OMBRIX");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.parameters.state.getType().toString(), "PARAMS_V2");
}

TEST_F (TarnwickAudioProcessorLifetime, FactoryCreatesAProcessorOnA64ByteBoundary)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<TarnwickAudioProcessor*> (processor.get()), nullptr);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (dynamic_cast<TarnwickAudioProcessor*> (processor.get())) % 64, 0u);
}

TEST_F (TarnwickAudioProcessorLifetime, StartsNamedWorkersAndStopsAllOfThemQuickly)
{
    const auto before = settledThreadCounts();

    {
        TarnwickAudioProcessor processor;
        const auto running = waitForWorkerCounts (before, 1);

        for (const auto* name : kProcessorWorkerNames)
            EXPECT_EQ (countThreads (running, name), countThreads (before, name) + 1) << name;

        for (const auto* name : kProcessWideWorkerNames)
            EXPECT_EQ (countThreads (running, name), 1) << name;

        // The Korrin session's thread starts only on demand.
        EXPECT_EQ (countThreads (running, "OMBRIX KORRIN client"), countThreads (before, "OMBRIX KORRIN client"));
    }

    EXPECT_EQ (waitForThreadCounts (before), before);
}

TEST_F (TarnwickAudioProcessorLifetime, AnInstanceThatNeverUsesKorrinStartsNoKorrinThread)
{
    const auto before = OMBRIX::Testing::runningKorrinThreads();
    {
        TarnwickAudioProcessor processor;
        processor.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        for (int block = 0; block < 50; ++block)
            processor.processBlock (buffer, midi);

        // What a host does with an idle instance: its message loop runs, it saves the state and restores it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3000);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), (int) state.getSize());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

        EXPECT_EQ (OMBRIX::Testing::runningKorrinThreads(), before);
        processor.releaseResources();
    }
}

TEST_F (TarnwickAudioProcessorLifetime, FurtherInstancesShareTheBackgroundThreads)
{
    const auto before = settledThreadCounts();
    const auto total = [] (const std::map<std::string, int>& counts)
    {
        auto sum = 0;
        for (const auto& [name, count] : counts)
            sum += count;
        return sum;
    };

    {
        TarnwickAudioProcessor first;
        waitForWorkerCounts (before, 1);
        const auto withOne = steadyThreadCounts();

        {
            TarnwickAudioProcessor second, third, fourth;
            waitForWorkerCounts (before, 4);
            const auto withFour = steadyThreadCounts();

            EXPECT_LE (total (withFour) - total (withOne), 3) << "more than one thread per further instance";

            for (const auto* name : kProcessWideWorkerNames)
                EXPECT_EQ (countThreads (withFour, name), 1) << name;
        }

        // The shared thread stays while an instance needs it.
        const auto afterThree = waitForThreadCounts (withOne);
        for (const auto* name : kProcessWideWorkerNames)
            EXPECT_EQ (countThreads (afterThree, name), 1) << name;
    }

    EXPECT_EQ (waitForThreadCounts (before), before);
}

TEST_F (TarnwickAudioProcessorLifetime, ConstructionPlusDestructionFinishesWithinSeconds)
{
    // The first processor of a process also builds what every instance
    // shares (measured by the instanceCost benchmark); this measures an
    // instance's own construction and teardown. The speed aim belongs to the
    // benchmark; this bound only catches a hang or a pathological slowdown,
    // and stays generous because a loaded machine (a CI run beside other
    // builds) took more than half a second here.
    delete new TarnwickAudioProcessor();

    const auto started = std::chrono::steady_clock::now();
    delete new TarnwickAudioProcessor();
    const auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_LT (std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count(), 5000);
}

TEST_F (TarnwickAudioProcessorLifetime, ConstructionsInARowLeaveNoThreadBehind)
{
    const auto before = settledThreadCounts();

    for (int i = 0; i < 10; ++i)
    {
        TarnwickAudioProcessor processor;
        ASSERT_EQ (processor.getSynth().getNumVoices(), 16);
    }

    EXPECT_EQ (waitForThreadCounts (before), before);
}

TEST_F (TarnwickAudioProcessorLifetime, TwoInstancesShareTheUpdaterButNotTheirVoicesOrThreads)
{
    const auto before = settledThreadCounts();

    {
        auto first = std::make_unique<TarnwickAudioProcessor>();
        auto second = std::make_unique<TarnwickAudioProcessor>();

        const auto coordinator = first->getUpdaterCoordinator();
        ASSERT_NE (coordinator, nullptr);
        EXPECT_EQ (coordinator, second->getUpdaterCoordinator());
        EXPECT_EQ (coordinator->getActiveClientCount(), 2);

        EXPECT_EQ (first->getSynth().getNumVoices(), 16);
        EXPECT_EQ (second->getSynth().getNumVoices(), 16);
        EXPECT_NE (first->getSynth().getVoice (0), second->getSynth().getVoice (0));

        const auto running = waitForWorkerCounts (before, 2);

        for (const auto* name : kProcessorWorkerNames)
            EXPECT_EQ (countThreads (running, name), countThreads (before, name) + 2) << name;

        // Their pitch renders and preview loads share the process's workers, which start only for work.
        EXPECT_EQ (OMBRIX::SharedWorkers::getNumThreads(), 0);

        first.reset();
        EXPECT_EQ (coordinator->getActiveClientCount(), 1);
        EXPECT_FALSE (coordinator->isStopped());

        second.reset();
        EXPECT_EQ (coordinator->getActiveClientCount(), 0);
        EXPECT_TRUE (coordinator->isStopped());
    }

    EXPECT_EQ (waitForThreadCounts (before), before);
}

TEST_F (TarnwickAudioProcessorLifetime, DestructionThroughAnyBaseDestroysTheWholeProcessor)
{
    const auto before = settledThreadCounts();

    delete static_cast<juce::ValueTree::Listener*> (new TarnwickAudioProcessor());
    delete static_cast<juce::ChangeBroadcaster*> (new TarnwickAudioProcessor());
    delete static_cast<juce::AudioProcessor*> (new TarnwickAudioProcessor());

    EXPECT_EQ (waitForThreadCounts (before), before);
}

TEST_F (TarnwickAudioProcessorLifetime, FreshStateHoldsTheDefaultFxChainChildren)
{
    TarnwickAudioProcessor processor;
    const auto& state = processor.parameters.state;

    EXPECT_EQ ((int) state.getChildWithName ("VavavovuzChain")["version"], 1);
    EXPECT_EQ (state.getChildWithName ("VavavovuzChain").getNumChildren(), 0);
    EXPECT_EQ ((int) state.getChildWithName ("VavavovuzUI")["focusedIndex"], -1);
    EXPECT_EQ ((int) state.getChildWithName ("VavavovuzModuleStates")["activeOrdinal_Reverb"], -1);
    EXPECT_FALSE (state.getChildWithName ("NoteDNA").isValid());
}

TEST_F (TarnwickAudioProcessorLifetime, ConstructionWritesTheNeutralRouteIntoTheFirstSlotOnly)
{
    TarnwickAudioProcessor processor;
    const auto& state = processor.parameters.state;

    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("MOD1_DEPTH")->load(), 0.0f);
    EXPECT_EQ ((int) state["MOD1_LANE"], -1);
    EXPECT_FALSE (state.hasProperty ("MOD1_PARAM_ID"));
    EXPECT_FALSE (state.hasProperty ("MOD1_DISPLAY"));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("MOD1_SRC")->load(), 0.0f);
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("MOD1_DST")->load(), 0.0f);

    for (int slot = 2; slot <= 32; ++slot)
    {
        const auto prefix = "MOD" + juce::String (slot);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (prefix + "_DEPTH")->load(), -1.0f) << slot;
        EXPECT_FALSE (state.hasProperty (prefix + "_LANE")) << slot;
    }

    // Slot 1 stays free, so the next route lands there.
    EXPECT_EQ (processor.getModulationRoutes().setModulationRoute (3, 10, -1, {}, {}), 0);
    EXPECT_EQ (processor.getModulationRoutes().setModulationRoute (4, 11, 5, {}, {}), 1);
    EXPECT_EQ ((int) state["MOD2_LANE"], -1); // a lane only counts for an FX-lane destination
}
