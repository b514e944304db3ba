#include "processor/PresetPreviewEngine.h"

namespace ombrix::online
{
PresetPreviewEngine::PresetPreviewEngine() = default;

PresetPreviewEngine::~PresetPreviewEngine()
{
    reset();
    pool.removeAllJobs (true, kStopTimeoutMs);

    while (audioReaders.load() != 0)
        juce::Thread::yield();
}

void PresetPreviewEngine::cancel()
{
    currentRequest = ++requestCounter;
    pool.removeAllJobs (false, 0);
}

void PresetPreviewEngine::reset()
{
    const juce::ScopedLock sl (stateLock);
    cancel();
    playing = false;
    position = 0;
    fadeOutRemaining = 0;
    status = (int) Status::idle;

    const juce::ScopedLock ml (metadataLock);
    url.clear();
    message.clear();
}

int PresetPreviewEngine::getStatus() const
{
    const juce::ScopedLock sl (stateLock);
    return status;
}

double PresetPreviewEngine::getOutputSampleRate() const
{
    const juce::ScopedLock sl (stateLock);
    return outputSampleRate;
}
} // namespace ombrix::online
