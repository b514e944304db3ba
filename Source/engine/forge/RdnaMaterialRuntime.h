/*
    RdnaMaterialRuntime: lets a material engine follow moving controls even
    though its materials cannot be built on the audio thread.

    The audio thread hands the runtime the control values of every block
    (setTargetControls) and calls schedule at every hop boundary. There the
    runtime adopts a finished material whose deadline has come (starting a
    crossfade from the old one), frees ready materials nobody waits for, and
    when the values have changed sends a build job to its worker threads. An
    ordinary change is built ahead with a fixed deadline, so it reaches the
    sound a fixed number of samples after it was submitted (deadlineHops
    hops, or the first hop after that at which it is ready); a change of a
    structural control is sent to every worker and adopted as soon as one of
    them has finished it. Requests follow each other at most every
    minSubmitIntervalHops hops, and at most four are outstanding.

    Ownership and threads. The coordinator owns one runtime per activated
    material-engine instance (and one for its DNA Flux variant); the engine
    instance owns the engine. The message thread calls start, stop and the
    destructor, only while the audio thread does not use the runtime. The
    audio thread calls setTargetControls, schedule, advanceRdnaCrossfade and
    the material readers; it never waits on a worker in real-time operation
    and allocates nothing (every material, queue and builder is made in
    start). Only offline (non-realtime) scheduling waits, up to about 2 s,
    for a late material, so offline renders repeat. Each worker reads its own
    single-producer single-consumer job queue; a material slot passes between
    a worker and the audio thread through its atomic state alone.

    Sequence numbers wrap: a is older than b when the signed 32-bit
    difference a - b is negative, and 0 is never given out.
*/
#pragma once

#include "engine/forge/RdnaEngine.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace obdna
{
/** The runtime's timing and worker count. */
struct RdnaRuntimeConfig
{
    std::int32_t hopSamples = 256;          ///< samples between scheduling points
    std::int32_t deadlineHops = 2;          ///< hops from an ordinary submission to its adoption
    std::int32_t minSubmitIntervalHops = 2; ///< fewest hops between two submissions
    std::int32_t crossfadeSamples = 512;    ///< material crossfade length in samples
    std::int32_t workerCount = 2;           ///< worker threads, 1..4
};

/** The configuration every runtime starts with at a sample rate in Hz: hops of 256 samples times the
    rate's multiple of 48 kHz (rounded, at least 1), a deadline of 2 hops, submissions at most every
    2 hops, a crossfade of 2 hops and 2 workers. */
RdnaRuntimeConfig makeRdnaRuntimeConfig (double sampleRate) noexcept;

/** Materials each runtime keeps. */
constexpr int kRdnaMaterialSlots = 14;

/** Most worker threads (and job queues) of a runtime. */
constexpr int kRdnaMaxWorkers = 4;

/** Requests a runtime keeps in flight at most. */
constexpr int kRdnaRequestLanes = 4;

/** Jobs one worker's queue holds. */
constexpr int kRdnaJobQueueSize = 64;

/** States of a material slot. */
enum RdnaSlotState : std::int32_t
{
    rdnaSlotFree = 0,
    rdnaSlotBuilding = 1,
    rdnaSlotReady = 2,
    rdnaSlotActive = 3
};

/** One material and what it was built from. Its fields belong to the worker that claimed it while
    it is being built, and to the audio thread once it is ready. */
struct RdnaMaterialSlot
{
    std::unique_ptr<Material> material;
    std::atomic<std::int32_t> state { rdnaSlotFree };
    std::int32_t sequence = 0;  ///< the request it was built for
    std::uint64_t hash = 0;     ///< hashControlValues of controls
    RdnaControlValues controls; ///< the values it was built from
};

/** A build request as a worker receives it. */
struct RdnaMaterialJob
{
    std::uint32_t sequence = 0;
    RdnaControlValues controls;
    bool urgent = false;
    std::uint64_t submitMicros = 0; ///< steady clock, microseconds
};

/** A worker's job ring: the audio thread is the only writer, the worker the only reader. */
class RdnaJobQueue
{
public:
    /** Copies the job in; false (nothing queued) when the queue is full. */
    bool push (const RdnaMaterialJob& job) noexcept;

    /** Copies the oldest job out; false when the queue is empty. */
    bool pop (RdnaMaterialJob& job) noexcept;

    /** True when no further job fits. */
    bool isFull() const noexcept;

    /** Empties the queue; only while neither side uses it. */
    void reset() noexcept;

private:
    std::array<RdnaMaterialJob, kRdnaJobQueueSize> jobs;
    std::atomic<std::uint32_t> readCount { 0 };
    std::atomic<std::uint32_t> writeCount { 0 };
};

/** A submitted request that has been neither adopted nor given up. */
struct RdnaRequestLane
{
    std::int32_t sequence = 0;
    std::uint64_t deadlineSample = 0;
    std::uint64_t hash = 0; ///< hashControlValues of the job's values
    bool pending = false;
    bool urgent = false;
};

/** The runtime's counters, readable from any thread. */
struct RdnaRuntimeCounters
{
    std::atomic<std::uint64_t> normalSubmitted { 0 };
    std::atomic<std::uint64_t> normalAdopted { 0 };
    std::atomic<std::uint64_t> staleDrops { 0 };
    std::atomic<std::uint64_t> urgentSubmitted { 0 };
    std::atomic<std::uint64_t> urgentAdopted { 0 };
    std::atomic<std::uint64_t> urgentSuperseded { 0 };
};

class RdnaMaterialRuntime
{
public:
    /** An empty runtime: 14 free slots and 4 queues, no materials, builders or workers. */
    RdnaMaterialRuntime();

    /** Stops the workers, then destroys the builders and materials. */
    ~RdnaMaterialRuntime();

    //==============================================================================
    // Message thread
    /** Stops any earlier workers, makes the 14 materials, builds the initial values into slot 0 (now
        current) on the calling thread, makes one builder per worker and starts the workers. On failure
        (a worker thread that cannot start, or an exception from the engine) the runtime is left
        stopped and the result says what was not activated; nothing throws. */
    juce::Result start (MaterialEngine& engine, RdnaRuntimeConfig config, const RdnaControlValues& initialValues);

    /** Asks the workers to leave their loops and waits until each has (never from a worker). */
    void stop();

    /** True between a successful start and stop. */
    bool isRunning() const noexcept { return running; }

    /** The configuration as start clamped it. */
    const RdnaRuntimeConfig& getConfig() const noexcept { return config; }

    //==============================================================================
    // Audio thread
    /** The newest control values; every block. */
    void setTargetControls (const RdnaControlValues& values) noexcept;

    /** Adoption, freeing of orphans and submission at a sample position that is a multiple of the
        hop; nonRealtime waits for a late material instead of missing its deadline. */
    void schedule (std::uint64_t samplePosition, bool nonRealtime) noexcept;

    /** Counts rendered samples towards the running crossfade and frees the faded slot when it ends. */
    void advanceRdnaCrossfade (int numSamples) noexcept;

    /** The current material (null before start). */
    const Material* getCurrentMaterial() const noexcept;

    /** The material being faded out, or null. */
    const Material* getFadingMaterial() const noexcept;

    /** Crossfade samples done so far. */
    int getFadePosition() const noexcept { return fadePosition; }

    /** Crossfade length in samples. */
    int getCrossfadeSamples() const noexcept { return config.crossfadeSamples; }

    /** Samples per hop. */
    int getHopSamples() const noexcept { return config.hopSamples; }

    //==============================================================================
    // Any thread
    /** True while a submitted request has been neither adopted, dropped nor superseded. */
    bool hasPendingWork() const noexcept;

    /** The lowest slot index that is ready with that sequence, or -1. */
    int findReadySlot (std::int32_t sequence) const noexcept;

    /** The six counters. */
    const RdnaRuntimeCounters& getCounters() const noexcept { return counters; }

private:
    class Worker;

    void workerLoop (int workerIndex);
    bool isWanted (std::int32_t sequence) const noexcept;
    int claimFreeSlot() noexcept;
    void adoptReadyMaterial (std::uint64_t position, bool nonRealtime) noexcept;
    void freeOrphanedSlots() noexcept;
    void submit (std::uint64_t position, std::uint64_t hop) noexcept;
    bool jobIsUrgent() const noexcept;
    int chooseLane() const noexcept;
    int chooseWorker (std::uint32_t sequence, const RdnaControlValues& controls) const noexcept;
    void giveUpLane (int lane) noexcept;
    int pendingLanesOldestFirst (std::array<int, kRdnaRequestLanes>& lanesOut) const noexcept;
    int newestPendingLane() const noexcept;

    RdnaRuntimeConfig config;
    MaterialEngine* engine = nullptr;
    std::uint64_t structuralMask = 0;
    bool hasStructural = false;
    std::array<RdnaMaterialSlot, kRdnaMaterialSlots> slots;
    std::vector<std::unique_ptr<MaterialBuilder>> builders;
    std::array<RdnaJobQueue, kRdnaMaxWorkers> queues;
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<bool> stopFlag { false };
    std::array<std::atomic<std::int32_t>, kRdnaRequestLanes> wantedSequence {};
    std::atomic<std::int32_t> urgentInFlight { 0 };
    std::array<std::atomic<std::uint64_t>, kRdnaMaxWorkers> workerStructureHash {};
    bool running = false;

    // The audio thread's own state.
    int currentSlot = 0;
    int fadingSlot = -1;
    int fadePosition = 0;
    RdnaControlValues target;
    RdnaControlValues active;
    std::uint64_t activeHash = 0;
    bool dirty = false;
    std::uint32_t nextSequence = 0;
    std::array<RdnaRequestLane, kRdnaRequestLanes> lanes;
    int outstanding = 0;
    std::uint64_t lastSubmitHop = 0;
    bool hasSubmitted = false;

    RdnaRuntimeCounters counters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaMaterialRuntime)
};
} // namespace obdna
