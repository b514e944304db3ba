// Processor lifetime under AddressSanitizer: repeated construction and
// destruction, and two instances side by side, leave no leak, no freed
// memory in use and no thread running, and each cycle is quick.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "support/ThreadCensus.h"

#include <memory>

namespace
{
using OMBRIX::Testing::runningThreadNames;
using OMBRIX::Testing::waitForThreadCountAtMost;

void letTimersRun (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The threads running once JUCE's shared ones (the timer thread and the
// like, started by the first processor and kept for the process) are up.
int baselineThreadCount()
{
    {
        TarnwickAudioProcessor warmUp;
        letTimersRun (20);
    }
    letTimersRun (20);
    return runningThreadNames().size();
}

TEST (ProcessorLifetime, FiftyConstructionsInARowLeaveNothingRunning)
{
    const auto baseline = baselineThreadCount();

    double slowestStopSeconds = 0.0;
    for (int i = 0; i < 50; ++i)
    {
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        processor->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        processor->releaseResources();

        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor.reset();
        slowestStopSeconds = juce::jmax (slowestStopSeconds, (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        ASSERT_TRUE (waitForThreadCountAtMost (baseline, 2000))
            << "threads still running after destruction " << i << ": " << runningThreadNames().joinIntoString (", ");
    }
    // Only the destruction is timed: construction builds tables and, under the
    // sanitizer on a loaded machine, its time says nothing about the workers.
    // A worker that waits out its stop time-out (the shortest is 1.5 s) shows
    // here; a cooperative stop takes milliseconds.
    EXPECT_LT (slowestStopSeconds, 1.4) << "a worker did not stop cooperatively";
}

TEST (ProcessorLifetime, TwoInstancesLiveSideBySide)
{
    const auto baseline = baselineThreadCount();
    {
        auto first = std::make_unique<TarnwickAudioProcessor>();
        auto second = std::make_unique<TarnwickAudioProcessor>();
        ASSERT_NE (first->getUpdaterCoordinator(), nullptr);
        EXPECT_EQ (first->getUpdaterCoordinator(), second->getUpdaterCoordinator());
        first->prepareToPlay (44100.0, 256);
        second->prepareToPlay (96000.0, 64);
        letTimersRun (100);

        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        first->processBlock (buffer, midi);
        buffer.setSize (2, 64);
        second->processBlock (buffer, midi);

        first.reset();
        letTimersRun (50);
        buffer.setSize (2, 64);
        second->processBlock (buffer, midi);
    }
    EXPECT_TRUE (waitForThreadCountAtMost (baseline, 2000)) << runningThreadNames().joinIntoString (", ");
}
} // namespace
