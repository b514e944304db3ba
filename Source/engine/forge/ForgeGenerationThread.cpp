#include "engine/forge/ForgeGenerationThread.h"

#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/WavetableSet.h"

#include <new>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Forge
{
ForgeGenerationThread::ForgeGenerationThread (ForgeGenerationQueues& forgeQueues, const std::atomic<float>* quality)
    : OMBRIX::WorkerThread ("OMBRIX Forge Generator"),
      queues (forgeQueues),
      qualityValue (quality)
{
}

ForgeGenerationThread::~ForgeGenerationThread()
{
    stopWorker (kStopTimeoutMs);
}

juce::Result ForgeGenerationThread::startGenerator()
{
    const auto result = startThread (juce::Thread::Priority::normal)
                            ? juce::Result::ok()
                            : juce::Result::fail ("The Forge generator thread could not be started; Forge sends are not rendered.");
    const juce::ScopedLock sl (startResultLock);
    startResult = result;
    return result;
}

juce::Result ForgeGenerationThread::getStartResult() const
{
    const juce::ScopedLock sl (startResultLock);
    return startResult;
}

bool ForgeGenerationThread::beginRestart()
{
    if (! queues.beginRestart())
        return false;

    wake();
    return true;
}

juce::Result ForgeGenerationThread::finishRestart()
{
    // Asked to exit, the thread leaves within a frame of a render or after the mutation it is in; it is
    // never killed, which could leave the queue lock held.
    signalThreadShouldExit();
    wake();

    auto result = juce::Result::ok();

    if (! waitForThreadToExit (kRestartStopTimeoutMs))
    {
        const juce::ScopedLock sl (startResultLock);
        startResult = juce::Result::fail ("The Forge generator did not stop in time; it stops after its current job, and the next "
                                          "reset starts it again.");
        result = startResult;
    }
    else
    {
        result = startGenerator();
    }

    queues.endRestart();
    return result;
}

bool ForgeGenerationThread::performWork()
{
    // Forge renders first, then the Mutate actions, then DNA Flux, which rebuilds in the background.
    if (auto request = queues.takeNextRequest())
    {
        try
        {
            render (*request);
        }
        catch (const std::bad_alloc&)
        {
            // Out of memory: this render is lost, the oscillators keep their tables.
        }

        queues.endRendering();
        return true;
    }

    if (auto job = queues.takeNextMutateJob())
    {
        try
        {
            runMutateJob (*job, [this]
                          { return threadShouldExit(); });
        }
        catch (const std::bad_alloc&)
        {
            job->result.reset();
        }

        queues.addMutateResult (std::move (*job));
        return true;
    }

    if (auto job = queues.takeNextDnaFluxJob())
    {
        try
        {
            runDnaFluxJob (*job, [this]
                           { return threadShouldExit(); });
        }
        catch (const std::bad_alloc&)
        {
            job->result.reset();
        }

        // Always handed back, so the job no longer counts as running; an empty result is discarded.
        queues.addDnaFluxResult (std::move (*job));
        return true;
    }

    return false;
}

void ForgeGenerationThread::render (ForgeGenerationResult& request)
{
    if (request.epoch != queues.getEpoch())
        return;

    const auto stale = [this, &request]
    { return threadShouldExit() || request.epoch != queues.getEpoch(); };

    if (! renderForgeFrames (request.snapshot, forgeQualityLevel (qualityValue), request.frames, stale))
        return;

    if (request.epoch != queues.getEpoch())
        return;

    const auto* samples = request.frames.getReadPointer (0);
    const std::vector<float> flat (samples, samples + request.frames.getNumSamples());
    auto table = std::make_shared<WavetableSet>();

    if (! table->assignFrames (flat, liveForgeTableName (request.target)))
        return;

    request.table = std::move (table);
    queues.addResult (std::move (request));
}
} // namespace OMBRIX::Forge
