/*
 * Keeps a material engine's shared material in step with the controls while the scheduling thread
 * itself builds nothing. setTargetControls notes the wanted values, and schedule turns them into a
 * numbered request that occupies a lane and goes to one worker's queue, or to all of them when
 * urgent. A worker claims a free slot, builds into it and marks it ready if the request is still
 * wanted; a later schedule call makes it current and starts a fade from the old slot, which
 * advanceRdnaCrossfade frees. The slot state decides who may touch a slot's contents, so its
 * fields are written before the state that publishes them.
 */
#include "engine/forge/RdnaMaterialRuntime.h"

#include "engine/forge/RdnaHashes.h"
#include "platform/WorkerThreads.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace obdna
{
namespace
{
constexpr auto kWorkerIdleSleep = std::chrono::microseconds (200);
constexpr auto kOfflineWaitStep = std::chrono::microseconds (100);
// With the 100 microsecond step this bounds the offline wait at about 2 seconds, or somewhat more
// where sleeps overrun.
constexpr int kOfflineWaitSteps = 20000;
constexpr std::int32_t kBaseHopSamples = 256;
constexpr double kBaseSampleRate = 48000.0;

/** a is newer than b under wrap-around. */
bool isNewer (std::int32_t a, std::int32_t b) noexcept
{
    // The unsigned difference read as signed keeps the order across the wrap: 2 against -1 gives
    // 3, so 2 is newer. It holds while the two sequences lie less than half the 32-bit range
    // apart.
    return (std::int32_t) ((std::uint32_t) a - (std::uint32_t) b) > 0;
}

std::uint64_t steadyMicros() noexcept
{
    return (std::uint64_t) std::chrono::duration_cast<std::chrono::microseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

RdnaRuntimeConfig makeRdnaRuntimeConfig (double sampleRate) noexcept
{
    // The hop grows in whole multiples of 256 so that it lasts a similar time at high rates: 44100
    // rounds to 1 and gives 256 samples, 96000 gives 512 and 192000 gives 1024. Rates that round
    // to 0, such as 22050, are raised to 1, and a rate that is not finite or not above 0 counts as
    // 1.
    const auto multiple = std::isfinite (sampleRate) && sampleRate > 0.0 ? std::lround (sampleRate / kBaseSampleRate) : 1L;

    RdnaRuntimeConfig config;
    config.hopSamples = kBaseHopSamples * (std::int32_t) std::max (1L, multiple);
    config.deadlineHops = 2;
    config.minSubmitIntervalHops = 2;
    config.crossfadeSamples = 2 * config.hopSamples;
    config.workerCount = 2;
    return config;
}

//==============================================================================
bool RdnaJobQueue::push (const RdnaMaterialJob& job) noexcept
{
    // One thread pushes and one pops, so each side reads its own count relaxed and the other's
    // with acquire. The counts run on without being reduced to the queue size; their difference is
    // the number of queued jobs, and only the index is taken modulo the size.
    const auto write = writeCount.load (std::memory_order_relaxed);

    if (write - readCount.load (std::memory_order_acquire) > (std::uint32_t) (kRdnaJobQueueSize - 1))
        return false;

    jobs[write % kRdnaJobQueueSize] = job;
    // The release store comes after the job is copied in, so a consumer that sees the new count
    // also sees the whole job.
    writeCount.store (write + 1, std::memory_order_release);
    return true;
}

bool RdnaJobQueue::pop (RdnaMaterialJob& job) noexcept
{
    const auto read = readCount.load (std::memory_order_relaxed);

    if (writeCount.load (std::memory_order_acquire) == read)
        return false;

    job = jobs[read % kRdnaJobQueueSize];
    // Moving the read count hands the entry back to the producer, so the job must be copied out
    // first.
    readCount.store (read + 1, std::memory_order_release);
    return true;
}

bool RdnaJobQueue::isFull() const noexcept
{
    // For the producer's side: the queue can only get emptier after this check, since no other
    // thread pushes. submit relies on that when it tests all queues before pushing an urgent job.
    return writeCount.load (std::memory_order_relaxed) - readCount.load (std::memory_order_acquire) > (std::uint32_t) (kRdnaJobQueueSize - 1);
}

void RdnaJobQueue::reset() noexcept
{
    // Neither side may be using the queue here; start calls this after the old workers have been
    // joined and before new ones run.
    readCount.store (0);
    writeCount.store (0);
}

//==============================================================================
// A worker is a plain loop around workerLoop; it leaves when the runtime's
// stop flag is set, and the runtime joins it without a time-out, since a
// build may take as long as it needs and must not be killed halfway.
class RdnaMaterialRuntime::Worker : public juce::Thread
{
public:
    Worker (RdnaMaterialRuntime& owner, int index)
        : juce::Thread ("OMBRIX DNA Material"), runtime (owner), workerIndex (index)
    {
    }

    void run() override
    {
        OMBRIX::labelCurrentWorkerThread (getThreadName());
        runtime.workerLoop (workerIndex);
    }

private:
    RdnaMaterialRuntime& runtime;
    const int workerIndex;

    JUCE_DECLARE_NON_COPYABLE (Worker)
};

//==============================================================================
RdnaMaterialRuntime::RdnaMaterialRuntime() = default;

RdnaMaterialRuntime::~RdnaMaterialRuntime()
{
    // Workers use the builders and write into the slots' materials, so they must be joined before
    // either is destroyed.
    stop();
    builders.clear();

    for (auto& slot : slots)
        slot.material.reset();
}

juce::Result RdnaMaterialRuntime::start (MaterialEngine& materialEngine, RdnaRuntimeConfig newConfig, const RdnaControlValues& initialValues)
{
    // A restart joins the earlier workers first, because everything below rewrites state they read
    // without locks.
    stop();

    newConfig.hopSamples = std::max (1, newConfig.hopSamples);
    newConfig.workerCount = juce::jlimit (1, kRdnaMaxWorkers, newConfig.workerCount);
    // A fade may last no longer than the shortest distance between two submissions. With hops of
    // 256 samples and an interval of 2 hops the upper limit is 512; the lower limit of 1 keeps the
    // fade length from being 0.
    newConfig.crossfadeSamples = juce::jlimit (1, std::max (1, newConfig.minSubmitIntervalHops * newConfig.hopSamples), newConfig.crossfadeSamples);
    config = newConfig;
    engine = &materialEngine;

    const auto& controls = materialEngine.descriptor().controls;
    structuralMask = 0;

    // Bit i stands for control i, so structural controls 0 and 3 give the mask 9.
    for (size_t i = 0; i < controls.size() && i < (size_t) kRdnaMaxControls; ++i)
        if (controls[i].kind == kRdnaStructuralControl)
            structuralMask |= std::uint64_t { 1 } << i;

    hasStructural = structuralMask != 0;

    try
    {
        for (auto& slot : slots)
        {
            // Materials from an earlier start are kept and refilled, so a restart needs an engine
            // whose builders can fill them.
            if (slot.material == nullptr)
                slot.material = materialEngine.createMaterial();

            if (slot.material == nullptr)
                return juce::Result::fail ("The engine made no material; it was not activated.");

            slot.state.store (rdnaSlotFree);
            slot.sequence = 0;
            slot.hash = 0;
        }

        for (auto& queue : queues)
            queue.reset();

        for (auto& wanted : wantedSequence)
            wanted.store (0);

        for (auto& hash : workerStructureHash)
            hash.store (0);

        urgentInFlight.store (0);

        {
            // The first material is built here, before any worker exists, so voices have something
            // to read as soon as start succeeds. This builder lives only for the one build.
            auto initialBuilder = materialEngine.createBuilder();

            if (initialBuilder == nullptr)
                return juce::Result::fail ("The engine made no material builder; it was not activated.");

            initialBuilder->build (initialValues, *slots[0].material);
        }

        // Sequence 0 marks the initial material; requests skip that number, so it can't be
        // mistaken for one of theirs.
        slots[0].sequence = 0;
        slots[0].hash = hashControlValues (initialValues);
        slots[0].controls = initialValues;
        slots[0].state.store (rdnaSlotActive);

        currentSlot = 0;
        fadingSlot = -1;
        fadePosition = 0;
        target = initialValues;
        active = initialValues;
        activeHash = slots[0].hash;
        dirty = false;
        nextSequence = 0;
        lanes = {};
        outstanding = 0;
        lastSubmitHop = 0;
        hasSubmitted = false;

        // All builders must exist before the first thread starts, because workerLoop takes a
        // reference to its own one on entry.
        builders.clear();

        for (int k = 0; k < config.workerCount; ++k)
        {
            builders.push_back (materialEngine.createBuilder());

            if (builders.back() == nullptr)
                return juce::Result::fail ("The engine made no material builder; it was not activated.");
        }

        // A warm-up build moves every builder to the initial structure, so its
        // caches match the jobs that will be routed to it; slot 1 stays free.
        if (hasStructural)
        {
            const auto structure = hashStructuralControls (initialValues, structuralMask);

            for (int k = 0; k < config.workerCount; ++k)
            {
                // Slot 1 is only scratch space here. It keeps the state free, which is fine as no
                // worker is running yet to claim it.
                builders[(size_t) k]->build (initialValues, *slots[1].material);
                workerStructureHash[(size_t) k].store (structure);
            }
        }
    }
    catch (const std::exception& e)
    {
        return juce::Result::fail ("The engine's material could not be built (" + juce::String (e.what()) + "); it was not activated.");
    }

    // Must be cleared before the threads start, or they would leave their loop at once.
    stopFlag.store (false);

    for (int k = 0; k < config.workerCount; ++k)
    {
        workers.push_back (std::make_unique<Worker> (*this, k));

        if (! workers.back()->startThread())
        {
            // Joins the workers that did start, so a failed start leaves no thread behind and
            // schedule keeps doing nothing.
            stop();
            return juce::Result::fail ("The engine's material workers could not be started; it was not activated.");
        }
    }

    running = true;
    return juce::Result::ok();
}

void RdnaMaterialRuntime::stop()
{
    // Raised once for all workers before the first join, so they wind down together. A worker in
    // the middle of a build finishes it first, and the caller waits that long.
    stopFlag.store (true);

    for (auto& worker : workers)
    {
        // A worker that stopped its own runtime would wait for itself forever.
        jassert (juce::Thread::getCurrentThreadId() != worker->getThreadId());
        worker->waitForThreadToExit (-1);
    }

    workers.clear();
    running = false;
}

//==============================================================================
bool RdnaMaterialRuntime::isWanted (std::int32_t sequence) const noexcept
{
    // 0 in wantedSequence means that the lane wants nothing, so it must not match a job.
    if (sequence == 0)
        return false;

    for (const auto& wanted : wantedSequence)
        if (wanted.load() == sequence)
            return true;

    return false;
}

int RdnaMaterialRuntime::claimFreeSlot() noexcept
{
    for (int i = 0; i < kRdnaMaterialSlots; ++i)
    {
        auto expected = (std::int32_t) rdnaSlotFree;

        // Both the workers and the scheduling thread change slot states, so the claim is a
        // compare-exchange: if two workers try the same slot, one gets it and the other moves on
        // to the next index.
        if (slots[(size_t) i].state.compare_exchange_strong (expected, rdnaSlotBuilding, std::memory_order_acq_rel))
            return i;
    }

    return -1;
}

void RdnaMaterialRuntime::workerLoop (int workerIndex)
{
    auto& queue = queues[(size_t) workerIndex];
    auto& builder = *builders[(size_t) workerIndex];
    RdnaMaterialJob job;

    while (! stopFlag.load())
    {
        if (! queue.pop (job))
        {
            std::this_thread::sleep_for (kWorkerIdleSleep);
            continue;
        }

        // Counted from the pop until the job is built or dropped, so jobIsUrgent still sees the
        // work after its lane has been replaced.
        if (job.urgent)
            urgentInFlight.fetch_add (1);

        const auto sequence = (std::int32_t) job.sequence;
        auto slotIndex = -1;

        // All slots can be taken for a while by builds, ready materials and the fade. The worker
        // waits for one to come free, but gives up as soon as the request is no longer wanted or
        // the runtime stops.
        while (isWanted (sequence) && ! stopFlag.load())
        {
            slotIndex = claimFreeSlot();

            if (slotIndex >= 0)
                break;

            std::this_thread::sleep_for (kWorkerIdleSleep);
        }

        if (slotIndex < 0)
        {
            counters.staleDrops.fetch_add (1);
        }
        else
        {
            auto& slot = slots[(size_t) slotIndex];
            auto built = true;

            try
            {
                builder.build (job.controls, *slot.material);
            }
            catch (const std::exception&)
            {
                // A build that fails (out of memory) loses this request only.
                built = false;
            }

            // Tells the scheduling side which structure this builder worked on last; chooseWorker
            // and jobIsUrgent compare against it.
            if (hasStructural)
                workerStructureHash[(size_t) workerIndex].store (hashStructuralControls (job.controls, structuralMask));

            // The request may have been replaced or adopted from the other worker's copy during
            // the build, so it is checked again before publishing. If it is given up just after
            // this check, the slot still becomes ready and freeOrphanedSlots collects it.
            if (built && isWanted (sequence))
            {
                slot.sequence = sequence;
                slot.hash = hashControlValues (job.controls);
                slot.controls = job.controls;
                // The release store publishes the sequence, hash and controls above; from here on
                // the scheduling thread owns the slot.
                slot.state.store (rdnaSlotReady, std::memory_order_release);
            }
            else
            {
                slot.state.store (rdnaSlotFree, std::memory_order_release);
                counters.staleDrops.fetch_add (1);
            }
        }

        if (job.urgent)
            urgentInFlight.fetch_sub (1);
    }
}

//==============================================================================
void RdnaMaterialRuntime::setTargetControls (const RdnaControlValues& values) noexcept
{
    const auto hash = hashControlValues (values);
    const auto newest = newestPendingLane();
    // Compares with the newest request under way, not with what is heard now. If A is active and B
    // is pending, going back to A counts as a change and is submitted, while setting B again is
    // not.
    const auto reference = newest >= 0 ? lanes[(size_t) newest].hash : activeHash;

    target = values;
    dirty = hash != reference;
}

void RdnaMaterialRuntime::schedule (std::uint64_t samplePosition, bool nonRealtime) noexcept
{
    if (! running)
        return;

    const auto hop = samplePosition / (std::uint64_t) config.hopSamples;

    // There is room for one fading slot only, so a new material waits until the running fade has
    // ended.
    if (fadingSlot < 0 && outstanding > 0)
        adoptReadyMaterial (samplePosition, nonRealtime);

    // Runs after adoption, so ready slots of requests that were just retired are freed in the same
    // call.
    freeOrphanedSlots();

    if (! dirty)
        return;

    // Changes arriving too early are not lost: dirty stays set and target keeps the latest values.
    // With an interval of 2, a submission in hop 3 allows the next one in hop 5.
    if (hasSubmitted && hop - lastSubmitHop < (std::uint64_t) std::max (0, config.minSubmitIntervalHops))
        return;

    submit (samplePosition, hop);
}

void RdnaMaterialRuntime::adoptReadyMaterial (std::uint64_t position, bool nonRealtime) noexcept
{
    std::array<int, kRdnaRequestLanes> order {};
    const auto count = pendingLanesOldestFirst (order);

    if (count == 0)
        return;

    // Offline, a request whose build is late is waited for, so that it is
    // adopted at its deadline on every run.
    if (nonRealtime)
    {
        const auto& oldest = lanes[(size_t) order[0]];

        if (position >= oldest.deadlineSample)
            for (int i = 0; i < kOfflineWaitSteps && findReadySlot (oldest.sequence) < 0; ++i)
                std::this_thread::sleep_for (kOfflineWaitStep);
    }

    auto candidateLane = -1;
    auto candidateSlot = -1;

    for (int i = 0; i < count; ++i)
    {
        const auto& lane = lanes[(size_t) order[(size_t) i]];
        // In real time an urgent material is taken as soon as it is ready. Offline even urgent
        // ones wait for their deadline, so the moment of the change does not depend on how fast
        // the workers were.
        const auto eligible = (lane.urgent && ! nonRealtime) || position >= lane.deadlineSample;

        if (! eligible)
            continue;

        const auto ready = findReadySlot (lane.sequence);

        if (ready >= 0)
        {
            // Going from oldest to newest and overwriting leaves the newest ready request. With 5,
            // 6 and 7 pending and 5 and 6 ready, 6 is adopted, 5 is skipped and 7 stays pending.
            candidateLane = order[(size_t) i];
            candidateSlot = ready;
        }
    }

    if (candidateLane < 0)
        return;

    auto& slot = slots[(size_t) candidateSlot];
    // No compare-exchange is needed, since workers claim only free slots and this one is ready.
    slot.state.store (rdnaSlotActive);
    fadingSlot = currentSlot;
    fadePosition = 0;
    currentSlot = candidateSlot;
    activeHash = slot.hash;
    // Kept beside the hash because jobIsUrgent compares the structural values one by one.
    active = slot.controls;

    if (lanes[(size_t) candidateLane].urgent)
        counters.urgentAdopted.fetch_add (1);
    else
        counters.normalAdopted.fetch_add (1);

    // The adopted request and every older one are done with; older ones that
    // never became ready are given up, and the workers drop their jobs.
    const auto adopted = lanes[(size_t) candidateLane].sequence;

    for (int i = 0; i < kRdnaRequestLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];

        if (lane.pending && ! isNewer (lane.sequence, adopted))
        {
            lane.pending = false;
            wantedSequence[(size_t) i].store (0);
            --outstanding;
        }
    }
}

void RdnaMaterialRuntime::freeOrphanedSlots() noexcept
{
    for (auto& slot : slots)
    {
        // The acquire load must come before slot.sequence is read, since a worker may still be
        // writing that field in a slot that is being built.
        if (slot.state.load (std::memory_order_acquire) != rdnaSlotReady)
            continue;

        // An urgent job is built by every worker, so two slots can be ready for the same sequence;
        // once one is adopted, the other matches no pending lane and is freed here.
        auto wanted = false;

        for (const auto& lane : lanes)
            wanted = wanted || (lane.pending && lane.sequence == slot.sequence);

        if (! wanted)
            slot.state.store (rdnaSlotFree, std::memory_order_release);
    }
}

bool RdnaMaterialRuntime::jobIsUrgent() const noexcept
{
    // Without structural controls each request goes to a single worker as a normal one.
    if (! hasStructural)
        return false;

    // While an urgent request is pending, any newer one is urgent too and will replace it.
    for (const auto& lane : lanes)
        if (lane.pending && lane.urgent)
            return true;

    if (urgentInFlight.load() >= 1 || target.count != active.count)
        return true;

    for (int i = 0; i < juce::jlimit (0, kRdnaMaxControls, (int) target.count); ++i)
        if (((structuralMask >> i) & 1u) != 0 && target.values[(size_t) i] != active.values[(size_t) i])
            return true;

    const auto structure = hashStructuralControls (target, structuralMask);

    // The structure equals the active one here, but that helps only if some builder worked on it
    // last. One match is enough, as chooseWorker will route the job there.
    for (int k = 0; k < config.workerCount; ++k)
        if (workerStructureHash[(size_t) k].load() == structure)
            return false;

    return true;
}

int RdnaMaterialRuntime::chooseLane() const noexcept
{
    for (int i = 0; i < kRdnaRequestLanes; ++i)
        if (! lanes[(size_t) i].pending)
            return i;

    // No lane is free, so an urgent request takes over the oldest urgent one. submit has already
    // checked that a free or an urgent lane exists, so its result is never -1 there.
    auto oldestUrgent = -1;

    for (int i = 0; i < kRdnaRequestLanes; ++i)
    {
        const auto& lane = lanes[(size_t) i];

        if (lane.pending && lane.urgent && (oldestUrgent < 0 || isNewer (lanes[(size_t) oldestUrgent].sequence, lane.sequence)))
            oldestUrgent = i;
    }

    return oldestUrgent;
}

int RdnaMaterialRuntime::chooseWorker (std::uint32_t sequence, const RdnaControlValues& controls) const noexcept
{
    // Alternates the workers by sequence: with two of them, 7 goes to worker 1. If only worker 0
    // has the matching structure it gets the job instead, and with no match at all it stays with
    // worker 1.
    const auto worker = (int) (sequence % (std::uint32_t) config.workerCount);

    if (! hasStructural)
        return worker;

    // Jobs go to the builder that last built the same structure, so it keeps its caches.
    const auto structure = hashStructuralControls (controls, structuralMask);

    if (workerStructureHash[(size_t) worker].load() == structure)
        return worker;

    for (int k = 0; k < config.workerCount; ++k)
        if (workerStructureHash[(size_t) k].load() == structure)
            return k;

    return worker;
}

// Leaves wantedSequence alone, because for the lane being reused it already holds the new
// sequence; callers clear it for other lanes.
void RdnaMaterialRuntime::giveUpLane (int lane) noexcept
{
    lanes[(size_t) lane].pending = false;
    --outstanding;
    counters.urgentSuperseded.fetch_add (1);
}

void RdnaMaterialRuntime::submit (std::uint64_t position, std::uint64_t hop) noexcept
{
    const auto urgent = jobIsUrgent();
    auto pendingUrgent = 0;

    for (const auto& lane : lanes)
        pendingUrgent += (lane.pending && lane.urgent) ? 1 : 0;

    // Urgent requests that this one will replace do not count against the limit. Returning here
    // leaves dirty set, so the next schedule call tries again.
    if (outstanding - (urgent ? pendingUrgent : 0) >= kRdnaRequestLanes)
        return;

    // An urgent job must reach every worker or none, so all queues are checked before anything is
    // changed.
    if (urgent)
        for (int k = 0; k < config.workerCount; ++k)
            if (queues[(size_t) k].isFull())
                return;

    const auto previousSequence = nextSequence;
    auto sequence = nextSequence + 1;

    // Skips 0 when the counter wraps, since 0 means that nothing is wanted.
    if (sequence == 0)
        sequence = 1;

    nextSequence = sequence;

    RdnaMaterialJob job;
    job.sequence = sequence;
    job.controls = target;
    job.urgent = urgent;
    job.submitMicros = steadyMicros();

    const auto laneIndex = chooseLane();
    const auto lanePending = lanes[(size_t) laneIndex].pending;
    // Set before the job is pushed; a worker that popped it earlier would find it unwanted and
    // drop it.
    const auto previousWanted = wantedSequence[(size_t) laneIndex].exchange ((std::int32_t) sequence);

    auto pushed = true;

    if (urgent)
    {
        for (int k = 0; k < config.workerCount; ++k)
            pushed = queues[(size_t) k].push (job) && pushed;
    }
    else
    {
        pushed = queues[(size_t) chooseWorker (sequence, job.controls)].push (job);
    }

    if (! pushed)
    {
        // Undoes the lane and the sequence number, so a full queue leaves no trace and the still
        // dirty target is submitted later.
        wantedSequence[(size_t) laneIndex].store (previousWanted);
        nextSequence = previousSequence;
        return;
    }

    // An urgent request replaces every urgent one still in flight.
    if (urgent)
    {
        if (lanePending)
            giveUpLane (laneIndex);

        for (int i = 0; i < kRdnaRequestLanes; ++i)
        {
            if (i != laneIndex && lanes[(size_t) i].pending && lanes[(size_t) i].urgent)
            {
                giveUpLane (i);
                wantedSequence[(size_t) i].store (0);
            }
        }
    }

    auto& lane = lanes[(size_t) laneIndex];
    lane.sequence = (std::int32_t) sequence;
    // Counted from the submitting position: with 256-sample hops and 2 deadline hops, a request
    // made at sample 1000 is due at 1512.
    lane.deadlineSample = position + (std::uint64_t) config.hopSamples * (std::uint64_t) std::max (0, config.deadlineHops);
    lane.hash = hashControlValues (job.controls);
    lane.pending = true;
    lane.urgent = urgent;
    // Matches the number of pending lanes; giveUpLane and adoption take away one for each lane
    // they clear.
    ++outstanding;
    lastSubmitHop = hop;
    hasSubmitted = true;
    dirty = false;

    if (urgent)
        counters.urgentSubmitted.fetch_add (1);
    else
        counters.normalSubmitted.fetch_add (1);
}

//==============================================================================
void RdnaMaterialRuntime::advanceRdnaCrossfade (int numSamples) noexcept
{
    if (fadingSlot < 0)
        return;

    // Call this after the samples have been rendered. With a fade of 512 samples, the second
    // stretch of 256 ends it.
    fadePosition += numSamples;

    if (fadePosition >= config.crossfadeSamples)
    {
        // A worker may claim and overwrite the slot right after this store, so a pointer from
        // getFadingMaterial must not be used any more.
        slots[(size_t) fadingSlot].state.store (rdnaSlotFree, std::memory_order_release);
        fadingSlot = -1;
        fadePosition = 0;
    }
}

const Material* RdnaMaterialRuntime::getCurrentMaterial() const noexcept
{
    // Set once start has succeeded, as slot 0 then holds the initial material.
    return slots[(size_t) currentSlot].material.get();
}

const Material* RdnaMaterialRuntime::getFadingMaterial() const noexcept
{
    return fadingSlot >= 0 ? slots[(size_t) fadingSlot].material.get() : nullptr;
}

bool RdnaMaterialRuntime::hasPendingWork() const noexcept
{
    return counters.staleDrops.load() + counters.normalAdopted.load() < counters.normalSubmitted.load()
           || counters.urgentSuperseded.load() + counters.urgentAdopted.load() < counters.urgentSubmitted.load();
}

int RdnaMaterialRuntime::findReadySlot (std::int32_t sequence) const noexcept
{
    // The state is tested first on purpose: the sequence may be read only once the acquire load
    // has seen the slot ready. If two slots hold the same sequence, the lower index is returned.
    for (int i = 0; i < kRdnaMaterialSlots; ++i)
        if (slots[(size_t) i].state.load (std::memory_order_acquire) == rdnaSlotReady && slots[(size_t) i].sequence == sequence)
            return i;

    return -1;
}

int RdnaMaterialRuntime::pendingLanesOldestFirst (std::array<int, kRdnaRequestLanes>& lanesOut) const noexcept
{
    // Only the first count entries of the array are filled and sorted; the rest keep what the
    // caller put there.
    auto count = 0;

    for (int i = 0; i < kRdnaRequestLanes; ++i)
        if (lanes[(size_t) i].pending)
            lanesOut[(size_t) count++] = i;

    // Sorts with isNewer rather than by plain value, so a request numbered 1 after the wrap still
    // comes behind one numbered -1.
    std::sort (lanesOut.begin(), lanesOut.begin() + count, [this] (int a, int b)
               { return isNewer (lanes[(size_t) b].sequence, lanes[(size_t) a].sequence); });
    return count;
}

int RdnaMaterialRuntime::newestPendingLane() const noexcept
{
    // Stays -1 when no lane is pending, which tells setTargetControls to compare with the active
    // material instead.
    auto newest = -1;

    for (int i = 0; i < kRdnaRequestLanes; ++i)
        if (lanes[(size_t) i].pending && (newest < 0 || isNewer (lanes[(size_t) i].sequence, lanes[(size_t) newest].sequence)))
            newest = i;

    return newest;
}
} // namespace obdna
