/*
 * Fetches, decodes and plays one preview at a time, with every step checked against the current
 * request number. play() takes a new number through cancel() and queues load(), which ends in
 * installDecodedPreview() or failLoad() unless it went stale. Both check the number again under
 * the state lock, so a late result cannot disturb a newer request. Control methods only set
 * atomics such as playing, position and stopRequested; mixInto() acts on them in the next block
 * and itself ends playback when the preview or its stop fade runs out.
 */
#include "processor/PresetPreviewEngine.h"

#include "platform/ApprovedServiceUrl.h"
#include "platform/HttpExchange.h"
#include "platform/WorkerThreads.h"
#include "processor/PreviewDecode.h"
#include "processor/PreviewFetch.h"

#include <cmath>

namespace ombrix::online
{
namespace
{
// -6 dB.
constexpr float kPreviewGain = 0.5011872f;
} // namespace

PresetPreviewEngine::PresetPreviewEngine() : approvedHost (OMBRIX_PREVIEW_HOST)
{
}

PresetPreviewEngine::~PresetPreviewEngine()
{
    // The reset makes a running load stale first, so it can give up early instead of using up the
    // stop timeout.
    reset();
    loadJobs.stop (kStopTimeoutMs);
    // The null is published before the wait: a reader arriving later finds no buffer, and one
    // already counted finishes before the buffers are freed.
    playbackBuffer.store (nullptr);

    while (audioReaders.load() != 0)
        juce::Thread::yield();

    const juce::ScopedLock bl (bufferLock);
    retiredBuffers.clear();
    currentBuffer.reset();
}

//==============================================================================
void PresetPreviewEngine::cancel()
{
    // The number moves even when nothing is loading, so a loaded preview stops being current too.
    // If buffer 3 is loaded and the number becomes 4, togglePreview() loads that URL again.
    currentRequest = ++requestCounter;
    loadJobs.dropQueuedJobs();
    // After the new request number: a load that registers its exchange later sees itself stale.
    const juce::ScopedLock stl (streamLock);
    if (activeExchange != nullptr)
        activeExchange->cancel();
}

void PresetPreviewEngine::attachExchange (OMBRIX::Platform::HttpExchange* exchange)
{
    const juce::ScopedLock stl (streamLock);
    activeExchange = exchange;
}

void PresetPreviewEngine::load (std::int64_t request, const juce::String& previewUrl, const juce::String& host)
{
    OMBRIX::labelCurrentWorkerThread ("OMBRIX preset MP3 preview");
    const auto stale = [this, request]
    { return isStale (request); };
    if (stale())
        return;

    OMBRIX::Platform::HttpExchange exchange;
    attachExchange (&exchange);
    // Catches a cancel() that ran before the exchange was attached and so found nothing to abort.
    if (stale())
        exchange.cancel();
    const auto fetched = fetchPreview (exchange, previewUrl, host, stale);
    // The exchange lives on this stack frame, so it is detached before any return. The stream lock
    // makes this wait for a cancel() that is still using the pointer.
    attachExchange (nullptr);
    if (fetched.stopped)
        return;
    if (! fetched.succeeded())
    {
        failLoad (request, fetched.failure);
        return;
    }

    double rate = 44100.0;
    {
        // The rate is copied so that the lock is not held through the decode. If prepare() changes
        // the rate meanwhile, its reset makes this request stale and the result is dropped.
        const juce::ScopedLock sl (stateLock);
        rate = outputSampleRate;
    }
    auto decoded = decodePreview (fetched.bytes, rate, stale);
    if (decoded.stopped)
        return;
    if (decoded.audio == nullptr)
        failLoad (request, decoded.failure);
    else
        installDecodedPreview (request, std::move (decoded.audio));
}

void PresetPreviewEngine::stopLocked()
{
    if (playing.load())
    {
        // The length is set before the flag, because mixInto() ends playback when it finds the
        // flag raised with nothing left to fade. The position stays, so the fade continues from
        // the sample being played.
        fadeOutRemaining = kFadeSamples;
        stopRequested = true;
    }
    else
    {
        position = 0;
        fadeOutRemaining = 0;
        stopRequested = false;
    }
}

void PresetPreviewEngine::restartLocked()
{
    position = 0;
    fadeOutRemaining = 0;
    stopRequested = false;
    status = (int) Status::playing;
    // Set last, so that a stopped engine starts with the position at 0 and no leftover stop
    // request.
    playing = true;
}

void PresetPreviewEngine::stop()
{
    const juce::ScopedLock sl (stateLock);
    stopLocked();
}

std::int64_t PresetPreviewEngine::play (const juce::String& newUrl)
{
    const auto trimmed = newUrl.trim();
    const juce::ScopedLock sl (stateLock);
    cancel();
    stopLocked();
    {
        const juce::ScopedLock ml (metadataLock);
        url = trimmed;
        message.clear();
    }

    if (isApprovedUrl (trimmed))
    {
        status = (int) Status::loading;
        // The request, URL and host are captured by value, so the job never reads members that a
        // later call may change.
        loadJobs.addJob ([this, request = currentRequest.load(), trimmed, host = approvedHost]
                         { load (request, trimmed, host); });
    }
    else
    {
        status = (int) Status::failed;
        const juce::ScopedLock ml (metadataLock);
        message = "Preview URL is not on an approved HTTPS host.";
    }
    return currentRequest.load();
}

void PresetPreviewEngine::togglePreview (const juce::String& newUrl)
{
    {
        const juce::ScopedLock sl (stateLock);
        bool sameUrl = false;
        {
            const juce::ScopedLock ml (metadataLock);
            sameUrl = newUrl.trim() == url;
        }

        bool loadedForRequest = false;
        {
            const juce::ScopedLock bl (bufferLock);
            // A buffer outlives its request, so its presence alone does not show that it belongs
            // to the current one.
            loadedForRequest = currentBuffer != nullptr && bufferRequest == currentRequest.load();
        }

        if (sameUrl && loadedForRequest)
        {
            // A preview fading out counts as stopped: a second press restarts it.
            if (playing.load() && ! stopRequested.load())
            {
                stopLocked();
                // Shown as finished at once, although the audio thread may still be playing the
                // fade.
                status = (int) Status::finished;
            }
            else
            {
                restartLocked();
            }
            return;
        }
    }
    play (newUrl);
}

void PresetPreviewEngine::stopAndForget()
{
    const juce::ScopedLock sl (stateLock);
    cancel();
    stopLocked();
    status = (int) Status::idle;
    const juce::ScopedLock ml (metadataLock);
    url.clear();
    message.clear();
}

void PresetPreviewEngine::reset()
{
    const juce::ScopedLock sl (stateLock);
    cancel();
    // No fade here: the next mixInto() call returns at its first test. The buffer itself stays
    // allocated.
    playing = false;
    position = 0;
    fadeOutRemaining = 0;
    status = (int) Status::idle;

    const juce::ScopedLock ml (metadataLock);
    url.clear();
    message.clear();
}

PresetPreviewEngine::Snapshot PresetPreviewEngine::getSnapshot() const
{
    Snapshot snapshot;
    snapshot.state = status.load();
    snapshot.requestId = currentRequest.load();
    if (const auto* buffer = playbackBuffer.load(); buffer != nullptr && buffer->getNumSamples() > 0)
        snapshot.progress = juce::jlimit (0.0, 1.0, (double) position.load() / (double) buffer->getNumSamples());

    const juce::ScopedLock ml (metadataLock);
    snapshot.url = url;
    snapshot.message = message;
    return snapshot;
}

void PresetPreviewEngine::setApprovedHost (const juce::String& host)
{
    const juce::ScopedLock sl (stateLock);
    approvedHost = host.trim().toLowerCase();
}

bool PresetPreviewEngine::isApprovedUrl (const juce::String& candidate) const
{
    return OMBRIX::Platform::isApprovedServiceUrl (candidate, approvedHost);
}

//==============================================================================
bool PresetPreviewEngine::installDecodedPreview (std::int64_t request, std::unique_ptr<juce::AudioBuffer<float>> preview)
{
    // Held from the number check to the restart. play(), stopAndForget() and reset() take their
    // new numbers under this lock, so none of them can slip in between.
    const juce::ScopedLock sl (stateLock);
    if (preview == nullptr || request != currentRequest.load())
        return false;

    {
        const juce::ScopedLock bl (bufferLock);
        // Moving the owner leaves the samples where they are, so a block that is still reading
        // them is not disturbed.
        if (currentBuffer != nullptr)
            retiredBuffers.push_back (std::move (currentBuffer));
        currentBuffer = std::move (preview);
        bufferRequest = request;
        playbackBuffer.store (currentBuffer.get());
        // A count of zero after the store means no reader holds an old pointer, since mixInto()
        // counts itself before loading it. Otherwise the retired buffers wait for a later install
        // or the destructor.
        if (audioReaders.load() == 0)
            retiredBuffers.clear();
    }

    restartLocked();
    return true;
}

void PresetPreviewEngine::failLoad (std::int64_t request, const juce::String& failure)
{
    const juce::ScopedLock sl (stateLock);
    if (request != currentRequest.load())
        return;
    playing = false;
    status = (int) Status::failed;
    const juce::ScopedLock ml (metadataLock);
    message = failure;
}

//==============================================================================
void PresetPreviewEngine::prepare (double sampleRate)
{
    // A rate that is not finite becomes 44100, while a rate of 0 is clamped to 8000.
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

    prepared = true;
}

void PresetPreviewEngine::release()
{
    // Cleared first, so a mixInto() call that begins during the reset returns at once.
    prepared = false;
    reset();
}

bool PresetPreviewEngine::mixInto (juce::AudioBuffer<float>& output, int numSamples) noexcept
{
    if (! prepared.load() || ! playing.load())
        return false;

    ++audioReaders;
    bool mixed = false;
    const auto* buffer = playbackBuffer.load();
    // The flags are tested again because they may have changed before this reader was counted.
    if (prepared.load() && playing.load() && buffer != nullptr && buffer->getNumSamples() > 0)
    {
        const int length = buffer->getNumSamples();
        const int start = position.load();
        // With 1000 samples in the preview, a start of 900 and a block of 512, only 100 samples
        // are mixed.
        const int count = std::min (length - start, numSamples);
        if (count <= 0)
        {
            playing = false;
            position = 0;
            status = (int) Status::finished;
        }
        else
        {
            const int fade = fadeOutRemaining.load();
            const bool fading = stopRequested.load();
            const int channels = std::min ({ output.getNumChannels(), buffer->getNumChannels(), 2 });
            for (int channel = 0; channel < channels; ++channel)
            {
                const auto* source = buffer->getReadPointer (channel);
                auto* destination = output.getWritePointer (channel);
                for (int k = 0; k < count; ++k)
                {
                    const int p = start + k;
                    // The smallest term wins: sample 0 is silent, sample 64 gets 0.5, and the last
                    // sample gets 1/128. A preview shorter than 256 samples never reaches full
                    // gain.
                    auto gain = std::min ({ 1.0f, (float) p / kFadeSamples, (float) (length - p) / kFadeSamples });
                    // The stop fade carries on across blocks: after a 48-sample block 80 remain,
                    // so the next block starts at 80/128 = 0.625. It multiplies the edge fades, so
                    // a stop near the end stays smooth.
                    if (fading)
                        gain *= juce::jlimit (0.0f, 1.0f, (float) (fade - k) / kFadeSamples);
                    destination[k] += source[p] * kPreviewGain * gain;
                }
            }
            mixed = channels > 0;

            position = start + count;
            if (fading)
                fadeOutRemaining = std::max (fade - count, 0);

            if (position.load() >= length || (fadeOutRemaining.load() == 0 && stopRequested.exchange (false)))
            {
                playing = false;
                position = 0;
                int playingStatus = (int) Status::playing;
                // Only a playing status becomes finished. If play() has already set loading while
                // the old preview faded out, or stopAndForget() has set idle, that status must
                // survive.
                status.compare_exchange_strong (playingStatus, (int) Status::finished);
            }
        }
    }
    --audioReaders;
    return mixed;
}
} // namespace ombrix::online
