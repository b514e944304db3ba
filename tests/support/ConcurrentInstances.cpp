/*
 * Creates, plays and destroys many processors on several threads at once and reports how often the
 * data they share was built. The threads start together, make their instances and wait; the
 * calling thread then lets them render while it runs the message loop. After the join it destroys
 * the instances one by one and compares the build counters with those read at the start. It has to
 * be called on the message thread, with nothing else holding the shared data, or the release check
 * fails.
 */
#include "support/ConcurrentInstances.h"

#include "engine/forge/InitialForgeTables.h"
#include "engine/wavetable/BuiltInWavetables.h"
#include "platform/ProcessShared.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/parameters/ParameterLayoutTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <set>
#include <thread>

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

// The factory tables the instances play: two, so that two threads build at once.
constexpr int kFactorySlots[] = { 2, 3 };

using TableLibrary = ProcessShared<Wavetable::BuiltInWavetableLibrary>;
using LayoutTables = ProcessShared<ParameterLayoutTables>;
using ForgeTables = ProcessShared<Forge::InitialForgeTables>;

// Takes the value in the parameter's own units and normalises it for the host call; an unknown id
// is passed over silently.
void setParameter (TarnwickAudioProcessor& processor, const char* id, float plainValue)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** Waits until every thread has arrived; the last one lets them all go. */
class StartLine
{
public:
    // Good for one use, and the number must be exactly that of the threads that arrive: with one
    // too few arriving, the others would spin for ever.
    explicit StartLine (int numThreads) : waiting (numThreads) {}

    void arriveAndWait()
    {
        waiting.fetch_sub (1);

        while (waiting.load() > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> waiting;
};
} // namespace

ConcurrentInstancesReport runConcurrentInstances (int numInstances, int numThreads, int blocksPerInstance)
{
    ConcurrentInstancesReport report;
    // The build counters are not reset for a run, so only the difference from these readings
    // belongs to this one.
    const auto librariesBefore = TableLibrary::getNumBuilds();
    const auto layoutsBefore = LayoutTables::getNumBuilds();
    const auto forgesBefore = ForgeTables::getNumBuilds();
    // Whole division: 10 instances on 4 threads would make 2 each, 8 in all, and the check on the
    // number of peaks would fail. numInstances should be a multiple of numThreads, which must not
    // be zero.
    const auto perThread = numInstances / numThreads;

    // Sized before any thread starts and not resized after; each thread touches only its own
    // entry, so no lock is needed.
    std::vector<std::vector<std::unique_ptr<TarnwickAudioProcessor>>> processors ((size_t) numThreads);
    std::vector<std::vector<float>> peaks ((size_t) numThreads);
    std::atomic<int> created { 0 };
    std::atomic<int> finished { 0 };
    std::atomic<bool> renderNow { false };
    StartLine startLine (numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
    {
        threads.emplace_back ([&, t]
                              {
            auto& mine = processors[(size_t) t];
            startLine.arriveAndWait();

            // Every thread creates its instances at once with the others, the
            // way a host that loads a project on several threads does.
            for (int i = 0; i < perThread; ++i)
            {
                auto processor = std::make_unique<TarnwickAudioProcessor>();
                // Thread 0 begins with slot 2 and thread 1 with slot 3, and each then alternates,
                // so neighbouring threads ask for different tables first while others ask for the
                // same one.
                const auto slot = kFactorySlots[(size_t) ((t + i) % (int) std::size (kFactorySlots))];
                processor->setPlayConfigDetails (0, 2, kRate, kBlock);
                processor->prepareToPlay (kRate, kBlock);
                setParameter (*processor, "OSC1_WT_TABLE", (float) slot);
                // Called for its effect, the result being dropped: the table is asked for on this
                // thread, before rendering. The parameter counts one higher than this call, so
                // value 2 is slot 1 here.
                processor->getOscillatorTables().getWavetableForSlot (slot - 1);
                mine.push_back (std::move (processor));
            }

            created.fetch_add (1);

            while (! renderNow.load())
                std::this_thread::yield();

            // Each thread is the audio thread of its instances.
            juce::AudioBuffer<float> buffer (2, kBlock);

            for (auto& processor : mine)
            {
                juce::MidiBuffer midi;
                // Only the first block carries the note-on; the buffer is cleared after it and the
                // note stays held for the rest.
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + t, (juce::uint8) 100), 0);
                auto peak = 0.0f;

                for (int block = 0; block < blocksPerInstance; ++block)
                {
                    processor->processBlock (buffer, midi);
                    midi.clear();
                    peak = std::max (peak, buffer.getMagnitude (0, kBlock));
                }

                peaks[(size_t) t].push_back (peak);
            }

            finished.fetch_add (1); });
    }

    // The message thread waits while the instances are made (as the plug-in
    // wrappers make them under its lock), then runs their timers and
    // asynchronous calls while they play.
    while (created.load() < numThreads)
        std::this_thread::yield();

    {
        // Holds the library until its tables have been counted. The block ends before the
        // instances are destroyed, so this reference cannot make the data look still held in the
        // report.
        auto library = Wavetable::BuiltInWavetableLibrary::acquire();
        report.factoryTablesPlayed = (int) std::size (kFactorySlots);
        renderNow.store (true);

        // Short turns of 5 ms, so the loop keeps noticing when the last thread has finished.
        while (finished.load() < numThreads)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        report.builtInTablesBuilt = library->getNumBuiltTables();
    }

    // Once joined, the threads can no longer touch peaks or processors, which are read and emptied
    // below.
    for (auto& thread : threads)
        thread.join();

    for (const auto& threadPeaks : peaks)
        report.peaks.insert (report.peaks.end(), threadPeaks.begin(), threadPeaks.end());

    // Destroyed in a shuffled order, as a host closes the tracks of a project.
    std::vector<std::unique_ptr<TarnwickAudioProcessor>> all;

    for (auto& threadProcessors : processors)
        for (auto& processor : threadProcessors)
            all.push_back (std::move (processor));

    // The fixed seed gives the same order in each run, so a failure can be repeated.
    std::shuffle (all.begin(), all.end(), std::mt19937 (17));

    for (auto& processor : all)
    {
        processor->releaseResources();
        processor.reset();
        // Lets messages that a destroyed instance left behind be delivered while the others still
        // live.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    report.tableLibraryBuilds = TableLibrary::getNumBuilds() - librariesBefore;
    report.layoutTableBuilds = LayoutTables::getNumBuilds() - layoutsBefore;
    report.forgeTableBuilds = ForgeTables::getNumBuilds() - forgesBefore;
    // Read last, when every instance has been reset; one holder left of any of the three makes it
    // false.
    report.sharedDataReleased = ! TableLibrary::isHeld() && ! LayoutTables::isHeld() && ! ForgeTables::isHeld();
    return report;
}

void expectOneBuildOfWhatIsShared (const ConcurrentInstancesReport& report, int numInstances)
{
    EXPECT_EQ (report.tableLibraryBuilds, 1);
    EXPECT_EQ (report.layoutTableBuilds, 1);
    EXPECT_EQ (report.forgeTableBuilds, 1);
    // With the two factory slots this is 1 + 2 = 3, however many instances asked for them.
    EXPECT_EQ (report.builtInTablesBuilt, 1 + report.factoryTablesPlayed) << "Basic Shapes and each played table, once";
    EXPECT_TRUE (report.sharedDataReleased) << "the last instance lets go of what they share";
    // Checked before the loop, which would pass without a single check if no peaks had been
    // reported.
    ASSERT_EQ ((int) report.peaks.size(), numInstances);

    for (const auto peak : report.peaks)
        EXPECT_GT (peak, 0.01f) << "every instance plays its note";
}
} // namespace OMBRIX::Testing
