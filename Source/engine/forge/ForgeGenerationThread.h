/*
    ForgeGenerationThread: the worker thread "OMBRIX Forge Generator" that
    breeds Forge wavetables off the message and audio threads.

    It takes the oldest waiting request from the Forge queues, renders the
    snapshot's 256 frames, builds the finished WavetableSet (mip levels
    included) named "Live Forge 1", "Live Forge 2" or "Live Forge Both", and
    queues the result for the processor's timer. When no render waits it
    runs the Mutate actions and then the DNA Flux jobs of the same queues,
    handing each back, built or empty, for the timer. A request or render whose
    epoch is no longer current is dropped at every step. It checks for exit
    before every frame of a render, so a stop is honoured within one frame: JUCE
    7 kills a thread that misses its stop time-out, which could leave the queue
    lock held. A mutation cannot be cut short, so the stop time-out is sized
    for the longest one (a few hundred milliseconds for 256 frames, several
    times that under a sanitizer), and the queue lock is never held across it.

    Starting and restarting report failure as a result instead of throwing,
    so a thread that cannot start leaves the processor working without Forge
    renders and says so. A render that runs out of memory loses that render
    only.
*/
#pragma once

#include "engine/forge/ForgeGenerationQueues.h"
#include "platform/WorkerThreads.h"

#include <atomic>

namespace OMBRIX::Forge
{
class ForgeGenerationThread : public OMBRIX::WorkerThread
{
public:
    /** A stopped thread that renders the queues' requests; qualityValue is the corner conditioning
        level's parameter value, or null for the standard level 1. */
    ForgeGenerationThread (ForgeGenerationQueues& queues, const std::atomic<float>* qualityValue);
    ~ForgeGenerationThread() override;

    /** Time the thread is given to stop when its owner goes, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

    /** Time a restart gives the running thread to stop, in milliseconds. */
    static constexpr int kRestartStopTimeoutMs = 1500;

    /** Starts the thread at normal priority; the result says when it could not start. */
    juce::Result startGenerator();

    /** The first half of the Forge page's reset, quick enough for the message thread: makes every
        waiting and running render stale, empties both queues and asks the thread to look. False,
        changing nothing, when a restart is already running. */
    bool beginRestart();

    /** The second half, which may wait up to kRestartStopTimeoutMs and so runs off the message thread:
        waits for the thread to leave its loop (it is never killed), starts it again and ends the restart.
        Fails when the thread did not stop in time or cannot start again. */
    juce::Result finishRestart();

    /** The result of the last start or restart (ok before the first); any thread. */
    juce::Result getStartResult() const;

private:
    bool performWork() override;
    void render (OMBRIX::Forge::ForgeGenerationResult& request);

    ForgeGenerationQueues& queues;
    const std::atomic<float>* const qualityValue;
    juce::CriticalSection startResultLock; ///< a restart writes the result off the message thread
    juce::Result startResult = juce::Result::ok();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeGenerationThread)
};
} // namespace OMBRIX::Forge
