/*
    SampleToWavetableConversionManager: turns user samples into wavetables on
    its own thread, "OMBRIX SampleToWavetableConversion", writing the results
    into the generated-wavetables folder.

    Each finished job reaches its owner (the processor) on the message thread
    through an asynchronous call that carries the manager's shared alive flag;
    the destructor clears that flag before it stops the thread, so a result
    still queued when the manager goes is dropped. The thread sleeps on its
    wake-up event and checks for exit at least every 50 ms. The converters and
    the job queue grow here; until a job can be submitted the thread stays
    idle.
*/
#pragma once

#include "platform/AsyncResultChannel.h"
#include "platform/WorkerThreads.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class WavetableSet;

namespace OMBRIX::Wavetable
{
/** The result of one sample-to-wavetable conversion job. */
struct SampleToWTJobResult
{
    std::uint64_t jobId = 0;
    int oscillatorIndex = 0; ///< 1 or 2
    bool succeeded = false;
    juce::String message;
    juce::File outputFile;
    std::shared_ptr<WavetableSet> table;
};

class SampleToWavetableConversionManager : private OMBRIX::WorkerThread
{
public:
    using ResultCallback = std::function<void (const SampleToWTJobResult&)>;

    /** Creates the manager for the output folder and starts its thread; onResult runs on the message thread. */
    SampleToWavetableConversionManager (const juce::File& generatedWavetablesFolder, ResultCallback onResult);
    ~SampleToWavetableConversionManager() override;

    /** The folder converted tables are written to. */
    const juce::File& getOutputFolder() const noexcept { return outputFolder; }

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

private:
    std::atomic<bool> stopping { false };
    const juce::File outputFolder;
    OMBRIX::AsyncResultChannel<SampleToWTJobResult> results;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleToWavetableConversionManager)
};
} // namespace OMBRIX::Wavetable
