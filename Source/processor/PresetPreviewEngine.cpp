#include "processor/PresetPreviewEngine.h"

#include <cmath>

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

void PresetPreviewEngine::prepare (double sampleRate)
{
    const auto rate = juce::jlimit (8000.0, 192000.0, std::isfinite (sampleRate) ? sampleRate : 44100.0);
    bool rateMoved = false;

    {
        const juce::ScopedLock sl (stateLock);
        rateMoved = std::abs (rate - outputSampleRate) > 0.5;
        outputSampleRate = rate;
    }

    // A preview decoded for the old rate would play at the wrong pitch.
    if (rateMoved)
        reset();

    const juce::ScopedLock sl (stateLock);
    prepared = true;
}

void PresetPreviewEngine::release()
{
    {
        const juce::ScopedLock sl (stateLock);
        prepared = false;
    }

    reset();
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
