/*
    SampleAssetManager: loads the oscillators' samples on its own thread,
    "OMBRIX SampleAssetManager", and hands each result back to the processor
    on the message thread.

    Requests are numbered; the manager remembers the latest request of each
    oscillator so a result that a newer request superseded can be recognised.
    Results travel through an asynchronous call carrying a shared alive flag:
    the destructor clears the flag before it stops the thread, so a result
    still queued when the manager goes is dropped and never reaches the
    processor. The thread sleeps on its wake-up event and checks for exit at
    least every 50 ms. Hashing and the sample cache grow here.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "platform/AsyncResultChannel.h"
#include "platform/WorkerThreads.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace OMBRIX::Sampling
{
class SampleAssetManager : private OMBRIX::WorkerThread
{
public:
    /** The result of one sample request. */
    struct LoadResult
    {
        int oscillatorIndex = 0; ///< 1 or 2
        std::uint64_t requestId = 0;
        juce::String status; ///< "ok", or a sentence saying why nothing was loaded
        std::shared_ptr<const SampleAsset> asset;
        juce::String contentHash;
        juce::String cachePath;
    };

    using ResultCallback = std::function<void (const LoadResult&)>;

    /** Creates the manager for the data root folder and starts its thread. */
    SampleAssetManager (const juce::File& dataRootFolder, ResultCallback onResult);
    ~SampleAssetManager() override;

    /** Queues a load of the file for oscillator 1 or 2; returns its request id, 0 for any other oscillator. */
    std::uint64_t requestLoad (int oscillatorIndex, const juce::File& file);

    /** The id of the oscillator's latest request, 0 when none (or for an oscillator other than 1 or 2). */
    std::uint64_t getLatestRequestId (int oscillatorIndex) const noexcept;

    /** Largest sample accepted, in bytes of decoded 32-bit samples. */
    static constexpr juce::int64 kMaxDecodedBytes = 128 * 1024 * 1024;

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

private:
    struct Request
    {
        int oscillatorIndex = 0;
        std::uint64_t requestId = 0;
        juce::File file;
    };

    bool performWork() override;
    LoadResult load (const Request& request);

    std::atomic<bool> stopping { false };
    const juce::File dataRootFolder;
    AsyncResultChannel<LoadResult> results;
    juce::CriticalSection queueLock;
    std::deque<Request> queue;
    std::atomic<std::uint64_t> requestCounter { 0 };
    std::array<std::atomic<std::uint64_t>, 3> latestRequestId {};
    juce::AudioFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleAssetManager)
};
} // namespace OMBRIX::Sampling
