/*
 * Turns each oscillator's sample and settings into finished renders and publishes them to the
 * voices as one set. updateOscillator resolves a plan and decides whether to keep, withdraw, delay
 * or replace the current set; schedulePreparation checks memory and queues one worker job for each
 * uncached note. Each job reserves memory, renders without the lock and stores its result, and the
 * job that completes the count calls assemblePreparedSet. Oscillator state, cache and memory
 * counters are shared under the mutex, while a generation number tells a job whether its work is
 * still wanted. Both oscillators draw on one memory budget.
 */
#include "engine/samples/PitchTimePreparationService.h"

#include "engine/samples/PitchTimeProcessor.h"
#include "platform/ResultArrivals.h"

#include <algorithm>
#include <thread>

using namespace OMBRIX::Sampling;

namespace
{
// Oscillators are served while in flight at most this many renders at once each.
constexpr int kParallelRenders = PitchTimePreparationService::kNumThreads;

// A render waiting for another's working memory looks again this often.
constexpr int kMemoryWaitMs = 20;

const juce::String& ellipsis()
{
    // Built once, on first use. The explicit UTF-8 pointer matters because a juce::String made
    // from a plain char pointer expects ASCII.
    static const juce::String text (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    return text;
}

juce::String preparingKeysText (int done, int total)
{
    return "Preparing keys" + ellipsis() + " " + juce::String (done) + "/" + juce::String (total);
}

float decibelsOfPeak (const SampleAsset& asset) { return decibelsOf (asset.peak); }

// What a render holds while it runs beyond the render itself: the copy of the source it reads and the
// stretcher's output buffers, plus the stretcher's own.
std::int64_t workingBytesBeyondRender (const PitchTimeNoteJob& job, const SampleAsset& sample)
{
    // Four bytes per float sample, for the source copy plus an output of the render's length.
    // Stereo with 48000 frames in and out gives 4 * 2 * 96000 = 768000 bytes, plus the stretcher's
    // 4194304, so 4962304. The cast comes first so that the product is computed in 64 bits.
    return 4 * (std::int64_t) sample.numChannels * (sample.lengthSamples + renderFramesOf (job, sample))
           + PitchTimePreparationService::kStretcherWorkingBytes;
}

std::int64_t renderBytes (const PitchTimeNoteJob& job, const SampleAsset& sample)
{
    return 4 * (std::int64_t) sample.numChannels * renderFramesOf (job, sample);
}

// Wraps a result as a SampleAsset so that voices can play it like any sample. It empties the
// result's channels on the way, so the result holds no audio afterwards. Name, sample rate and
// root detection come from the source, while the cache key serves as both identifiers.
std::shared_ptr<const SampleAsset> makeRender (const PitchTimeNoteJob& job, const SampleAsset& sample, PitchTimeResult& result)
{
    auto render = std::make_shared<SampleAsset>();
    render->assetId = job.cacheKey;
    render->contentHash = job.cacheKey;
    render->displayName = sample.displayName;
    render->sampleRate = sample.sampleRate;
    render->numChannels = (std::int32_t) result.channels.size();
    render->detectedRootNote = sample.detectedRootNote;
    render->rootDetected = sample.rootDetected;

    // A result without channels gives a length of 0 instead of reading a first channel that does
    // not exist. The first channel's length is used for all of them.
    const auto frames = result.channels.empty() ? 0 : (int) result.channels[0].size();
    render->lengthSamples = frames;
    render->buffer.setSize (render->numChannels, frames);
    render->peak = 0.0f;

    for (int c = 0; c < render->numChannels; ++c)
    {
        render->buffer.copyFrom (c, 0, result.channels[(size_t) c].data(), frames);
        result.channels[(size_t) c] = {}; // let go of each channel as soon as it is copied
        render->peak = std::max (render->peak, render->buffer.getMagnitude (c, 0, frames));
    }

    return render;
}
} // namespace

PitchTimePreparationService::PitchTimePreparationService() = default;

PitchTimePreparationService::~PitchTimePreparationService()
{
    {
        // The lock covers only this block. Running jobs need the mutex to notice the cancellation
        // or to hand back their memory, so holding it while waiting for the workers would block
        // them until the timeout.
        const juce::ScopedLock sl (mutex);
        stopping.store (true);
        cancelJobs (0);
        cancelJobs (1);
    }

    // Queued jobs are dropped; running renders see the raised generations, stop at their next piece and
    // discard what they made.
    workers.stop (kStopTimeoutMs);
}

//==============================================================================
void PitchTimePreparationService::cancelJobs (int index)
{
    // Needs the mutex. Status, pendingPlan and refit are left as they are, so callers set the
    // status themselves and can still read the plan that was cancelled.
    auto& o = getOscillator (index);
    o.preparing = false;
    o.jobs.clear();
    o.jobsDone = 0;
    // One counter serves both oscillators and only rises, so a job's old generation cannot match
    // again later. The atomic copy lets a running render see the change without taking the mutex.
    o.generation = ++generationCounter;
    liveGeneration[indexOf (index)].store (o.generation);
}

void PitchTimePreparationService::withdrawPreparedSet (int index)
{
    // Dropping the keys as well as the set ends the cache protection of its renders, so later work
    // may evict them. Publishing afterwards shows the voices no set.
    auto& o = getOscillator (index);
    o.hasPreparedSet = false;
    o.preparedSet.reset();
    o.preparedKeys.clear();
    publishPreparedSet (index);
}

void PitchTimePreparationService::updateOscillator (int index, double nowMs, bool force)
{
    auto& o = getOscillator (index);
    const auto resolution = resolvePitchTimePlan (o.sample.get(), o.rootNote, o.rootCents, o.tempo, o.projectBpm);
    const auto& plan = resolution.plan;

    if (! resolution.resolved)
    {
        // Without a plan nothing may continue: work in flight, a waiting tempo change and the
        // current set all go. An error text marks a request that cannot be met; an empty one
        // leaves the default status.
        cancelJobs (index);
        o.pendingSince = -1.0;

        if (o.hasPreparedSet)
            withdrawPreparedSet (index);

        o.status = {};

        if (resolution.error.isNotEmpty())
        {
            o.status.state = PitchTimeState::SettingInvalid;
            o.status.text = resolution.error;
        }

        return;
    }

    // The inputs match the current set again, for instance when the tempo went from 120 to 121 and
    // back to 120. Any refit under way or waiting is dropped, and the set that is still published
    // counts as ready.
    if (o.hasPreparedSet && plan == o.preparedPlan)
    {
        if (o.preparing)
            cancelJobs (index);

        o.pendingSince = -1.0;

        if (o.status.state != PitchTimeState::Ready)
        {
            o.status.state = PitchTimeState::Ready;
            o.status.text = "Ready";
        }

        return;
    }

    // This is called repeatedly with unchanged inputs, so work already running for the same plan
    // must be left alone; otherwise every call would cancel and restart it.
    if (o.preparing && plan == o.pendingPlan)
        return;

    // Keeps a refused or failed plan from being tried again on every call. A different plan, or
    // invalidateOscillator clearing the flag, gets past this check.
    if (o.failed && plan == o.failedPlan)
        return;

    o.failed = false;

    // Only the project tempo changed under Fit to Project: the old set plays on while the new tempo
    // settles, then one refit follows.
    if (o.hasPreparedSet && o.preparedPlan.sourceKey == plan.sourceKey && o.preparedPlan.rootNote == plan.rootNote
        && o.preparedPlan.rootCents == plan.rootCents && o.preparedPlan.fitToProject == 1 && plan.fitToProject == 1)
    {
        if (force)
        {
            o.pendingSince = -1.0;
            o.refit = true;
            schedulePreparation (index, plan);
            return;
        }

        // The same new tempo keeps its first timestamp. Renewing it on each call would mean that
        // the quiet period never ends.
        if (o.pendingSince >= 0.0 && o.pendingPlan.projectBpm == plan.projectBpm)
            return;

        // A refit to an earlier tempo is now out of date, so it is stopped before the newer plan
        // starts its wait.
        if (o.preparing)
            cancelJobs (index);

        o.pendingPlan = plan;
        o.pendingSince = nowMs;
        return;
    }

    o.pendingSince = -1.0;
    o.refit = false;

    // Any other change makes the current set wrong for the new inputs, so the voices lose it
    // before the new preparation starts, unlike in a refit.
    if (o.hasPreparedSet)
    {
        withdrawPreparedSet (index);
        o.status = {};
    }

    schedulePreparation (index, plan);
}

void PitchTimePreparationService::refitAfterQuietPeriod (double nowMs)
{
    for (int i = 0; i < 2; ++i)
    {
        auto& o = getOscillator (i);

        // A pendingSince of -1 means that no change is waiting, hence the first test. A change
        // seen at 1000 ms is refitted on the first call at 1500 ms or later.
        if (o.pendingSince >= 0.0 && nowMs - o.pendingSince >= kRefitQuietMs)
        {
            // Cleared before the forced update, which resolves the plan afresh from the current
            // inputs instead of using the stored pending plan.
            o.pendingSince = -1.0;
            updateOscillator (i, nowMs, true);
        }

        publications[(size_t) i].reclaimRetired();
    }
}

void PitchTimePreparationService::invalidateOscillator (int oscillator)
{
    const juce::ScopedLock sl (mutex);
    // Only clears the flag; the retry happens at the next updateOscillator call. The argument
    // counts oscillators from 1, unlike the index used elsewhere.
    getOscillator (oscillator == 2 ? 1 : 0).failed = false;
}

PitchTimePreparationService::PitchTimeStatus PitchTimePreparationService::getStatus (int index) const
{
    const juce::ScopedLock sl (mutex);
    return oscillators[indexOf (index)].status;
}

//==============================================================================
PitchTimeRenderCache::KeySet PitchTimePreparationService::protectedKeys() const
{
    // Collects what eviction must spare for both oscillators: the renders of current sets and all
    // notes of preparations in flight. Without the latter, a finished note could be evicted before
    // assemblePreparedSet gathers it.
    PitchTimeRenderCache::KeySet keys;

    for (const auto& o : oscillators)
    {
        keys.insert (o.preparedKeys.begin(), o.preparedKeys.end());

        if (o.preparing)
            for (const auto& job : o.jobs)
                keys.insert (job.cacheKey);
    }

    return keys;
}

void PitchTimePreparationService::schedulePreparation (int index, const PitchTimePlan& plan)
{
    auto& o = getOscillator (index);
    // This shared pointer is later copied into each job, which keeps the audio alive if the
    // oscillator switches to another sample meanwhile.
    const auto sample = o.sample;
    const auto refit = o.refit;
    cancelJobs (index);

    if (sample == nullptr)
        return;

    auto jobs = buildNoteJobs (plan, *sample);
    auto keys = protectedKeys();

    // The renders still to make, and the working memory of as many of them as run at once.
    std::int64_t need = 0, largestWorking = 0;
    int pending = 0;

    for (const auto& job : jobs)
    {
        if (job.passthrough)
            continue;

        if (cache.find (job.cacheKey) != nullptr)
        {
            // A cached render is reused, so it costs nothing new, but its bytes must count as
            // occupied when the available memory is worked out below.
            keys.insert (job.cacheKey);
            continue;
        }

        need += renderBytes (job, *sample);
        largestWorking = std::max (largestWorking, workingBytesBeyondRender (job, *sample));
        ++pending;
    }

    // For 24 uncached stereo renders of 48000 frames each, the renders take 24 * 384000 = 9216000
    // bytes and two at once work in 2 * 4962304 = 9924608, so need is 19140608. Unprotected cache
    // entries do not reduce what is available, since they can be evicted.
    need += std::min (pending, kParallelRenders) * largestWorking;
    const auto available = std::max<std::int64_t> (kMemoryBudgetBytes - cache.bytesOf (keys), 0);
    o.status.bytesNeeded = need;
    o.status.bytesAvailable = available;

    if (need > available)
    {
        o.failed = true;
        o.failedPlan = plan;
        o.status.notesDone = o.status.notesTotal = 0;

        // A refused refit leaves the old set published and processedAvailable unchanged, so the
        // voices keep playing the previous tempo's render.
        if (refit)
        {
            o.status.state = PitchTimeState::RefitRefused;
            o.status.text = "Can't refit to " + bpmText (plan.projectBpm) + " BPM: not enough memory";
            return;
        }

        const auto prefix = plan.fitToProject == 0 ? juce::String ("Too long for Keep Length")
                                                   : "Too long to fit to " + bpmText (plan.projectBpm) + " BPM";
        o.status.state = PitchTimeState::TooLong;
        o.status.processedAvailable = false;
        o.status.text = prefix + " (needs " + mibText (need) + ", " + mibText (available) + " free)";
        return;
    }

    o.preparing = true;
    o.pendingPlan = plan;
    o.jobs = std::move (jobs);
    o.jobsDone = 0;
    o.peakDb = -100.0f;
    std::vector<size_t> toRender;

    for (size_t j = 0; j < o.jobs.size(); ++j)
    {
        const auto& job = o.jobs[j];

        if (job.passthrough)
        {
            // Passthrough notes need no work and count as done at once, so progress may start
            // above zero. The source's own peak stands in for theirs.
            ++o.jobsDone;
            o.peakDb = std::max (o.peakDb, decibelsOfPeak (*sample));
        }
        else if (auto* entry = cache.find (job.cacheKey))
        {
            ++o.jobsDone;
            entry->lastUse = ++useClock;
            o.peakDb = std::max (o.peakDb, decibelsOfPeak (*entry->render));
        }
        else
        {
            toRender.push_back (j);
        }
    }

    o.status.notesTotal = (std::int32_t) o.jobs.size();
    o.status.notesDone = o.jobsDone;
    o.status.state = PitchTimeState::Preparing;

    if (! refit)
        o.status.processedAvailable = false;

    o.status.text = plan.fitToProject == 0 ? preparingKeysText (o.jobsDone, o.status.notesTotal)
                                           : "Fitting to " + bpmText (plan.projectBpm) + " BPM" + ellipsis();

    // With every note cached or passed through, no worker will finish a job and trigger the
    // assembly, so it has to happen here.
    if (toRender.empty())
    {
        assemblePreparedSet (index);
        return;
    }

    // The job and generation are captured by value because a cancellation clears o.jobs and
    // changes o.generation while the task may still be queued or running.
    for (const auto j : toRender)
        workers.addJob ([this, index, generation = o.generation, job = o.jobs[j], sample]
                        {
                            runPitchTimeJob (index, generation, job, sample);
                            // A finished note moves the oscillator's status, which an editor at rest shows at once.
                            OMBRIX::Platform::noteResultArrival(); });
}

//==============================================================================
bool PitchTimePreparationService::reserveWorkingMemory (int index, std::uint64_t generation, std::int64_t bytes)
{
    // Waits while other renders in flight hold the memory this one needs; gives up when it is stale, or
    // when protected renders alone leave no room (nothing will free them).
    for (;;)
    {
        {
            // Held for one attempt only and released before the sleep, so that other renders can
            // return their memory in between.
            const juce::ScopedLock sl (mutex);
            auto& o = getOscillator (index);

            if (stopping.load() || generation != o.generation)
                return false;

            const auto keys = protectedKeys();

            // Making room and adding the reservation happen under one lock, so two renders cannot
            // both claim the same free bytes.
            if (cache.makeRoom (bytes, workingBytes, kMemoryBudgetBytes, keys))
            {
                workingBytes += bytes;
                noteCommitted();
                return true;
            }

            // Waiting helps only while other renders hold memory that they will return. With none
            // in flight, or with protected renders plus this request already over the budget, the
            // loop would never succeed.
            if (workingBytes == 0 || cache.bytesOf (keys) + bytes > kMemoryBudgetBytes)
            {
                stopForCacheFull (index, bytes);
                return false;
            }
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (kMemoryWaitMs));
    }
}

void PitchTimePreparationService::stopForCacheFull (int index, std::int64_t bytes)
{
    // Needs the mutex. The cancellation also makes the oscillator's other queued and running jobs
    // stale, so they end without storing anything.
    auto& o = getOscillator (index);
    cancelJobs (index);
    o.status.state = PitchTimeState::TooLong;
    o.status.text = "Too long for Keep Length (needs " + mibText (bytes) + " more, cache full)";
}

void PitchTimePreparationService::noteCommitted()
{
    peakCommittedBytes = std::max (peakCommittedBytes, cache.usedBytes() + workingBytes);
}

void PitchTimePreparationService::runPitchTimeJob (int index, std::uint64_t generation, const PitchTimeNoteJob& job,
                                                   const std::shared_ptr<const SampleAsset>& sample)
{
    // The render itself is part of the working memory until it moves into the cache.
    const auto rendered = renderBytes (job, *sample);
    // The finished asset is counted on top of the stretcher's output because both exist while
    // makeRender copies. The stereo example of 48000 frames reserves 4962304 + 384000 = 5346304
    // bytes.
    const auto working = workingBytesBeyondRender (job, *sample) + rendered;

    if (! reserveWorkingMemory (index, generation, working))
        return;

    PitchTimeResult result;
    std::shared_ptr<const SampleAsset> render;

    {
        // The inner block frees this copy of the source before makeRender allocates the asset.
        PitchTimeSourceAudio source;
        source.sampleRate = (int) std::llround (sample->sampleRate);

        for (int c = 0; c < sample->numChannels; ++c)
        {
            const auto* data = sample->buffer.getReadPointer (c);
            source.channels.emplace_back (data, data + sample->lengthSamples);
        }

        PitchTimeRenderSettings settings;
        settings.semitones = job.semitones;
        settings.cents = job.cents;
        // When an exact length is set, targetFrames decides the duration and the ratio is passed
        // as a neutral 1.
        settings.timeRatio = job.targetFrames > 0 ? 1.0 : job.timeRatio;
        settings.targetFrames = job.targetFrames;
        settings.seed = kRenderSeed;

        PitchTimeCallbacks callbacks;
        // Called during the render, so it reads only atomics and never waits for the mutex.
        callbacks.shouldCancel = [this, slot = indexOf (index), generation]
        { return stopping.load() || liveGeneration[slot].load() != generation; };

        result = processPitchTime (source, settings, PitchTimeLimits(), callbacks);
    }

    // Copying the audio happens before the lock is taken, so the message thread is not held up by
    // it.
    if (result.code == PitchTimeResultCode::OK)
        render = makeRender (job, *sample, result);

    const juce::ScopedLock sl (mutex);
    // Returned before the generation check so that stale, cancelled and failed renders give back
    // their reservation too; otherwise the budget would shrink for good.
    workingBytes -= working;
    auto& o = getOscillator (index);

    // A render stopped by cancellation leaves here, so it is not reported as a failure and cannot
    // disturb the status of newer work.
    if (generation != o.generation)
        return;

    if (result.code == PitchTimeResultCode::OK)
    {
        const auto bytes = (std::int64_t) render->numChannels * render->lengthSamples * 4;

        // The reservation is already released, so the render must find room again as a cache
        // entry. The other oscillator's protected renders may have grown meanwhile.
        if (! cache.makeRoom (bytes, workingBytes, kMemoryBudgetBytes, protectedKeys()))
        {
            stopForCacheFull (index, bytes);
            return;
        }

        cache.store (job.cacheKey, { render, bytes, ++useClock });
        noteCommitted();
        ++o.jobsDone;
        o.peakDb = std::max (o.peakDb, decibelsOfPeak (*render));
        o.status.notesDone = o.jobsDone;

        if (o.pendingPlan.fitToProject == 0)
            o.status.text = preparingKeysText (o.jobsDone, o.status.notesTotal);

        // Jobs finish in any order; the one that brings the count up to the total assembles the
        // set, still under the same lock.
        if (o.jobsDone >= (std::int32_t) o.jobs.size())
            assemblePreparedSet (index);

        return;
    }

    // One failed note ends the whole preparation. The plan is remembered so that updateOscillator
    // does not repeat it, and the cancellation stops the remaining notes.
    o.failed = true;
    o.failedPlan = o.pendingPlan;
    cancelJobs (index);
    o.status.state = PitchTimeState::Failed;
    o.status.text = juce::String ("Pitch/time failed: ") + pitchTimeResultCodeName ((std::int32_t) result.code)
                    + (result.message.isNotEmpty() ? " (" + result.message + ")" : juce::String());
}

//==============================================================================
void PitchTimePreparationService::assemblePreparedSet (int index)
{
    // Needs the mutex and every job of the pending plan either passed through or cached. The set
    // is filled completely before it is published, because voices may read it without a lock from
    // then on.
    auto& o = getOscillator (index);
    const auto& plan = o.pendingPlan;
    auto set = std::make_shared<PitchTimePreparedSet>();
    set->fitToProject = plan.fitToProject;
    set->rootNote = plan.rootNote;
    set->rootCents = plan.rootCents;
    set->projectBpm = plan.projectBpm;
    set->sourceKey = plan.sourceKey;
    // An exact target length gives the true ratio: 72000 target frames from 48000 source frames is
    // 1.5. Otherwise, or for an empty sample, the plan's ratio is used.
    set->timeRatio = plan.targetFrames > 0 && o.sample != nullptr && o.sample->lengthSamples > 0
                         ? (double) plan.targetFrames / (double) o.sample->lengthSamples
                         : plan.timeRatio;
    set->generation = o.generation;
    // The range starts inverted so that the first note sets both ends. Jobs from 48 to 72 end with
    // exactly those limits.
    set->lowNote = 127;
    set->highNote = 0;
    std::vector<juce::String> keys;

    for (const auto& job : o.jobs)
    {
        std::shared_ptr<const SampleAsset> render;

        if (job.passthrough)
        {
            render = o.sample;
        }
        else if (const auto* entry = cache.find (job.cacheKey))
        {
            render = entry->render;
            keys.push_back (job.cacheKey);
        }

        if (render == nullptr)
        {
            cancelJobs (index);
            o.status.state = PitchTimeState::Failed;
            o.status.text = "Pitch/time failed: cache lost a prepared note";
            return;
        }

        // Fit to Project has a single render and leaves noteRenders empty, so choosePreparedSample
        // falls through to the root render for every note.
        if (plan.fitToProject == 1)
        {
            set->rootRender = render;
            set->lowNote = set->highNote = plan.rootNote;
            continue;
        }

        set->noteRenders[(size_t) juce::jlimit (0, 127, job.note)] = render;
        set->lowNote = std::min (set->lowNote, job.note);
        set->highNote = std::max (set->highNote, job.note);

        // Keep Length also offers its root render, which choosePreparedSample uses for notes
        // outside the prepared range.
        if (job.note == plan.rootNote)
            set->rootRender = render;
    }

    set->peakDb = o.peakDb;
    // Shows how much the loudest render exceeds the source: a peak of -3 dB against a source at -6
    // dB gives +3 dB.
    set->peakGainDb = o.peakDb - (o.sample != nullptr ? decibelsOfPeak (*o.sample) : -100.0f);

    o.preparedPlan = plan;
    // Protection passes from the job list to these keys within one lock hold, so the renders
    // cannot be evicted between the two.
    o.preparedKeys = std::move (keys);
    o.preparedSet = set;
    o.hasPreparedSet = true;
    o.preparing = false;
    o.jobs.clear();
    o.refit = false;

    auto& s = o.status;
    s.state = PitchTimeState::Ready;
    s.text = "Ready";
    s.processedAvailable = true;
    s.notesDone = s.notesTotal;
    // A low note of 0 above a high note of -1 is an empty range, telling readers of the status
    // that no single notes were prepared.
    s.lowNote = set->fitToProject == 1 ? 0 : set->lowNote;
    s.highNote = set->fitToProject == 1 ? -1 : set->highNote;
    s.rootNote = set->rootNote;
    s.timeRatio = set->timeRatio;
    s.projectBpm = set->projectBpm;
    s.peakDb = set->peakDb;
    s.peakGainDb = set->peakGainDb;

    publishPreparedSet (index);
}

void PitchTimePreparationService::publishPreparedSet (int index)
{
    const auto& o = getOscillator (index);
    // Compare mode hides the set without discarding it. With no set, choosePreparedSample returns
    // the held sample itself, and a later publish can show the set again without rendering.
    const auto show = o.hasPreparedSet && ! o.status.compareOriginal;

    // When every retirement slot still holds a set that voices play, nothing changes until the next publish.
    publications[indexOf (index)].publish (show ? o.preparedSet : nullptr);
}
