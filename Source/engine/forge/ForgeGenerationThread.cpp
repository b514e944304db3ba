#include "engine/forge/ForgeGenerationThread.h"

#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/WavetableSet.h"

#include <new>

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
    startResult = startThread (juce::Thread::Priority::normal)
                      ? juce::Result::ok()
                      : juce::Result::fail ("The Forge generator thread could not be started; Forge sends are not rendered.");
    return startResult;
}

juce::Result ForgeGenerationThread::restart()
{
    if (! queues.beginRestart())
        return juce::Result::fail ("A Forge restart is already in progress; nothing was changed.");

    wake();

    if (isThreadRunning())
        stopWorker (kRestartStopTimeoutMs);

    auto result = juce::Result::ok();

    if (! isThreadRunning())
        result = startGenerator();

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
            runDnaFluxJob (*job);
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
