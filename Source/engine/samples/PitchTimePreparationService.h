/*
    PitchTimePreparationService: renders the sample of each sample oscillator
    in advance through processPitchTime, so that the voices play finished
    audio and never stretch anything themselves.

    Keep Length renders every note from an octave below to an octave above
    the root, each keeping the sample's duration; a voice plays its note's
    render as it is. Fit to Project renders the root once, stretched to the
    project tempo; the voices repitch that render like the sample itself.

    Threads and ownership. The processor owns the service for its whole life
    and feeds it from its 60 Hz timer on the message thread: it takes the
    service's mutex, writes an oscillator's inputs and calls
    updateOscillator(). Renders run two at a time on the worker threads the
    process's instances share (SharedWorkers); a job holds the mutex only to check its generation at
    the start, to reserve its working memory and to store its result, and
    renders on its own copy of the audio without any lock. Every
    cancellation raises the oscillator's generation, so late results are
    dropped and running renders stop early. Finished renders wait in an
    in-memory cache (least recently used first out) and are gathered into an
    immutable PitchTimePreparedSet, which reaches the audio thread through
    one lock-free PreparedSetPublication per oscillator; the voices pin and
    unpin with atomic counters only.

    Memory. Cached renders and the working memory of the renders in flight
    (the source copy and the stretch buffers) share one budget of 128 MiB
    for both oscillators. A plan's need is checked before any work starts,
    so a sample too long for Keep Length is refused at once.

    Lock order: the service mutex, then a publication's writer mutex.
*/
#pragma once

#include "engine/samples/PitchTimePlan.h"
#include "engine/samples/PitchTimePreparedSet.h"
#include "engine/samples/PitchTimeRenderCache.h"
#include "engine/samples/PitchTimeStatus.h"
#include "platform/SharedWorkers.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::Sampling
{
/** One oscillator's inputs, prepared material, preparation in flight and status; guarded by the
    service mutex. */
struct OscillatorPitchTimeState
{
    // Inputs, written by the processor's timer
    std::shared_ptr<const SampleAsset> sample;
    std::int32_t rootNote = 60;
    double rootCents = 0.0;
    SampleTempoSettings tempo;
    double projectBpm = 0.0;

    // The current set
    bool hasPreparedSet = false;
    PitchTimePlan preparedPlan;
    std::vector<juce::String> preparedKeys; ///< cache keys of the set's rendered notes, in job order
    std::shared_ptr<const PitchTimePreparedSet> preparedSet;

    // The preparation in flight
    bool preparing = false;
    PitchTimePlan pendingPlan; ///< being prepared, or waiting out a tempo change
    std::vector<PitchTimeNoteJob> jobs;
    std::uint64_t generation = 0;
    std::int32_t jobsDone = 0;
    float peakDb = -100.0f;
    bool refit = false;         ///< replaces a Fit to Project set after a tempo change; the old set plays on
    double pendingSince = -1.0; ///< when a tempo change was seen, ms; -1 when none

    // A plan that failed is not retried while it stays the same
    bool failed = false;
    PitchTimePlan failedPlan;

    PitchTimeStatus status;
};

class PitchTimePreparationService
{
public:
    using OscillatorPitchTimeState = OMBRIX::Sampling::OscillatorPitchTimeState;
    using PitchTimeStatus = OMBRIX::Sampling::PitchTimeStatus;

    PitchTimePreparationService();
    ~PitchTimePreparationService();

    /** Memory for cached renders and renders in flight, both oscillators together, in bytes. */
    static constexpr std::int64_t kMemoryBudgetBytes = 128 * 1024 * 1024;

    /** Renders at once. */
    static constexpr int kNumThreads = 2;

    /** Time running renders are given to stop at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 20000;

    /** A new project tempo must hold this long before a Fit to Project set is refitted, in ms. */
    static constexpr double kRefitQuietMs = 500.0;

    /** Seed of every render. */
    static constexpr std::uint32_t kRenderSeed = 5905927;

    /** Working memory of one render beyond its source copy and buffers: the stretcher's own. */
    static constexpr std::int64_t kStretcherWorkingBytes = 4 * 1024 * 1024;

    //==============================================================================
    /** The service mutex; hold it around every call below but the constructor, the destructor,
        invalidateOscillator() and getStatus(). */
    juce::CriticalSection& getMutex() noexcept { return mutex; }

    /** Oscillator index 0 (oscillator 1) or 1 (oscillator 2); other indices give the first. */
    OscillatorPitchTimeState& getOscillator (int index) noexcept { return oscillators[indexOf (index)]; }

    /** Re-evaluates an oscillator after its inputs were written. nowMs is the millisecond counter of the
        timer tick; force refits a Fit to Project set whose new tempo has been quiet long enough. */
    void updateOscillator (int index, double nowMs, bool force);

    /** Shows the voices the oscillator's current set, or none while there is none or compare is on. */
    void publishPreparedSet (int index);

    /** Refits every oscillator whose tempo change has been quiet for kRefitQuietMs, then frees the
        retired sets nobody plays any more. */
    void refitAfterQuietPeriod (double nowMs);

    /** Lets oscillator 1 or 2 (any other number: 1) try a plan that failed before; takes the mutex. */
    void invalidateOscillator (int oscillator);

    /** A copy of oscillator index 0 or 1's status, under the mutex. */
    PitchTimeStatus getStatus (int index) const;

    /** The voices' view of oscillator index 0 or 1's prepared sets; other indices give the first. */
    PreparedSetPublication& getPublication (int index) noexcept { return publications[indexOf (index)]; }

    //==============================================================================
    // Diagnostics, under the mutex
    int getNumCachedRenders() const noexcept { return cache.size(); }
    std::int64_t getWorkingBytes() const noexcept { return workingBytes; }
    std::int64_t getPeakCommittedBytes() const noexcept { return peakCommittedBytes; }

private:
    static size_t indexOf (int index) noexcept { return index == 1 ? 1 : 0; }

    void cancelJobs (int index);
    void schedulePreparation (int index, const OMBRIX::Sampling::PitchTimePlan& plan);
    void assemblePreparedSet (int index);
    void runPitchTimeJob (int index, std::uint64_t generation, const OMBRIX::Sampling::PitchTimeNoteJob& job,
                          const std::shared_ptr<const OMBRIX::Sampling::SampleAsset>& sample);
    bool reserveWorkingMemory (int index, std::uint64_t generation, std::int64_t bytes);
    OMBRIX::Sampling::PitchTimeRenderCache::KeySet protectedKeys() const;
    void stopForCacheFull (int index, std::int64_t bytes);
    void noteCommitted();
    void withdrawPreparedSet (int index);

    mutable juce::CriticalSection mutex;
    std::array<OscillatorPitchTimeState, 2> oscillators;
    std::array<PreparedSetPublication, 2> publications;
    OMBRIX::Sampling::PitchTimeRenderCache cache;
    std::uint64_t useClock = 0;
    std::uint64_t generationCounter = 0;
    std::int64_t workingBytes = 0;       ///< reserved by renders in flight
    std::int64_t peakCommittedBytes = 0; ///< highest cached plus working bytes so far

    // Mirrors of the oscillators' generations and the shutdown flag, read by running renders without the mutex.
    std::array<std::atomic<std::uint64_t>, 2> liveGeneration {};
    std::atomic<bool> stopping { false };

    OMBRIX::SharedWorkers workers { kNumThreads };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTimePreparationService)
};
} // namespace OMBRIX::Sampling
