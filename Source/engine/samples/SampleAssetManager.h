/*
    SampleAssetManager: turns the processor's sample requests (load this
    file into oscillator 1; re-link oscillator 2's missing sample to this
    file; restore oscillator 1's sample from its saved record) into decoded,
    checked, hashed and cached samples or failure records, one request at a
    time, on the worker threads the process's instances share.

    Supersession. Requests are numbered from one counter for both
    oscillators, and the manager remembers the newest request id of each
    oscillator. A request is decoded only while it is still its
    oscillator's newest; older ones are answered "Superseded" without any
    work. The processor can reserve a fresh id to make everything older
    stale (a clear, a whole-state restore) and discards any result whose id
    is no longer the newest, so a decode that was already running when a
    newer request came changes nothing either.

    Results travel to the message thread by asynchronous calls carrying a
    shared alive flag; the destructor clears the flag before it stops the
    loads, so a result still queued when the manager goes never reaches its
    callback. Decoding, limits, hashing and the cache are loadSample
    (SampleAssetLoading.cpp).
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "platform/AsyncResultChannel.h"
#include "platform/SharedWorkers.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace OMBRIX::Sampling
{
/** One queued request. */
struct SampleAssetRequest
{
    std::int32_t oscIndex = 0; ///< 1 or 2
    std::uint64_t requestId = 0;
    std::uint64_t callerToken = 0; ///< returned unchanged in the result
    juce::String path;
    juce::String expectedContentHash; ///< empty for plain loads
    OscSampleRecord record;           ///< the record being restored; default otherwise
    std::int32_t sourceKind = ChosenFile;
    bool isRestore = false;
    bool isRelink = false; ///< locate and restore requests
};

class SampleAssetManager
{
public:
    /** The outcome of one request. */
    struct LoadResult
    {
        std::int32_t oscIndex = 0;
        std::uint64_t requestId = 0;
        std::uint64_t callerToken = 0;
        bool isRelink = false;
        std::int32_t sourceKind = ChosenFile;
        std::int32_t status = Failed;             ///< a SampleLoadStatus
        juce::String message;                     ///< user-facing sentence
        std::shared_ptr<const SampleAsset> asset; ///< set only when status is Ok
        OscSampleRecord record;                   ///< what the processor should keep for the oscillator
    };

    using ResultCallback = std::function<void (const LoadResult&)>;

    /** Creates the manager for the user data root (the cache lies below it) and starts its thread;
        onResult runs through the delivery (the message thread's in the plug-in), which must outlive it. */
    SampleAssetManager (const juce::File& userDataRoot, Platform::ResultDelivery& delivery, ResultCallback onResult);
    ~SampleAssetManager();

    /** A plain load of a file the user chose; returns the oscillator's newest request id, 0 for an
        oscillator other than 1 or 2. Any thread. */
    std::uint64_t requestLoad (int oscIndex, const juce::String& path, std::uint64_t callerToken);

    /** Re-links a missing sample to a chosen file, which must have the expected content hash. */
    std::uint64_t requestLocate (int oscIndex, const juce::String& path, std::uint64_t callerToken,
                                 const juce::String& expectedContentHash);

    /** Reloads a remembered sample from its cache copy (kind CachedCopy) or original file (OriginalFile);
        the file must have the record's content hash (its asset id when the hash is empty). */
    std::uint64_t requestRestore (int oscIndex, const juce::String& path, std::uint64_t callerToken,
                                  const OscSampleRecord& record, int sourceKind);

    /** Makes every request of the oscillator so far stale by reserving a fresh id as its newest; returns it. */
    std::uint64_t supersedeRequests (int oscIndex);

    /** The oscillator's newest request id (or reserved id), 0 when none or for another oscillator. */
    std::uint64_t getLatestRequestId (int oscIndex) const noexcept;

    /** The decoding of one request; runs on the manager's thread (public for tests and benchmarks). */
    LoadResult loadSample (const SampleAssetRequest& request) const;

    /** Most decoded bytes of 32-bit samples per oscillator (128 MiB). */
    static constexpr juce::int64 kMaxDecodedBytes = 134217728;

    /** Largest sample file read: twice the decoded limit (64-bit files) and room for headers and metadata. */
    static constexpr juce::int64 kMaxFileBytes = 2 * kMaxDecodedBytes + 16 * 1024 * 1024;

    /** Time a running load is given to finish at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

private:
    std::uint64_t enqueue (SampleAssetRequest request);
    void loadNext();
    void postLoadResult (LoadResult result) const;

    const juce::File userDataRoot;
    std::atomic<bool> stopping { false };
    AsyncResultChannel<LoadResult> results;
    juce::CriticalSection queueLock;
    std::deque<SampleAssetRequest> queue;
    std::atomic<std::uint64_t> requestCounter { 0 };
    std::array<std::atomic<std::uint64_t>, 3> latestRequestId {};
    OMBRIX::SharedWorkers loads { 1 }; // one request at a time, oldest first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleAssetManager)
};
} // namespace OMBRIX::Sampling
