/*
    PresetPreviewEngine: plays the short MP3 previews of online presets
    through the instrument's output, after the voices and the FX chain.

    The message thread starts, toggles, stops and resets previews; a load
    job on the process's shared workers downloads (PreviewFetch) and
    decodes (PreviewDecode) a preview and hands the decoded buffer over
    (installDecodedPreview); the audio thread mixes it into the output
    (mixInto). Every request is numbered, and a result whose request is no
    longer current installs nothing, so cancelling never waits for a
    download. The engine runs one load at a time, and a new request or a
    cancel aborts the running one's exchange under the stream lock, so a
    superseded load stuck in a connect holds the worker no longer than the
    exchange takes to notice.

    The audio thread takes no lock and allocates nothing: the playback
    state it shares (status, playing, position, the stop fade) is atomic,
    the buffer it reads is published through an atomic pointer, and it
    announces itself through a reader count, so a replaced buffer is
    retired rather than freed while it might still be read. The state lock
    serialises the message thread and the load job only; the metadata lock
    covers the URL and message texts; the stream lock covers only the
    running load's exchange pointer. Lock order: state, then metadata,
    buffer or stream.
*/
#pragma once

#include "platform/SharedWorkers.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX::Platform
{
class HttpExchange;
}

namespace ombrix::online
{
class PresetPreviewEngine
{
public:
    /** Playback status of the engine. */
    enum class Status
    {
        idle = 0,
        loading = 1,
        playing = 2,
        finished = 3,
        failed = 4
    };

    /** What the browser shows of the engine. */
    struct Snapshot
    {
        int state = 0;              ///< a Status
        std::int64_t requestId = 0; ///< the current request
        double progress = 0.0;      ///< play position over the preview's length, 0..1
        juce::String url;
        juce::String message;
    };

    PresetPreviewEngine();
    ~PresetPreviewEngine();

    //==============================================================================
    // Message thread
    /** Stops the current preview (with a fade when it plays), takes a new request and, when the trimmed
        URL is https on the approved host (alone or after "www."), starts loading it; otherwise the
        engine fails with "Preview URL is not on an approved HTTPS host.". Returns the request. */
    std::int64_t play (const juce::String& url);

    /** A playing preview fades out over 128 samples; otherwise the play position goes back to 0. */
    void stop();

    /** The browser's play button: the preview of that URL, when loaded for the current request, fades
        out while it plays (status 3) and restarts from its first sample otherwise (status 2); any other
        URL is played. */
    void togglePreview (const juce::String& url);

    /** Cancels any load, stops, and forgets the URL and message (status 0). */
    void stopAndForget();

    /** Makes any running load's result stale and removes queued loads without waiting. */
    void cancel();

    /** Cancels, stops playback at once and clears the status, URL and message. */
    void reset();

    /** The browser's view of the engine. */
    Snapshot getSnapshot() const;

    /** The host previews may come from (https, alone or after "www."; http too for the loopback address);
        empty approves none. */
    void setApprovedHost (const juce::String& host);

    //==============================================================================
    // The load job
    /** Installs a decoded stereo preview (at the output rate) for its request and starts playing it;
        false, installing nothing, when that request is no longer current. */
    bool installDecodedPreview (std::int64_t request, std::unique_ptr<juce::AudioBuffer<float>> preview);

    /** Records a failed load of a still-current request (status 4 with the message). */
    void failLoad (std::int64_t request, const juce::String& failure);

    //==============================================================================
    // The processor
    /** Takes the device rate (clamped to 8000..192000 Hz), resets when it moved by more than 0.5 Hz, and marks the engine prepared. */
    void prepare (double sampleRate);

    /** Marks the engine unprepared and resets it. */
    void release();

    /** Audio thread: adds the playing preview to the first two channels at -6 dB, with 128-sample fades
        at its ends and for a stop; true when it added anything. */
    bool mixInto (juce::AudioBuffer<float>& output, int numSamples) noexcept;

    /** The current status. */
    int getStatus() const noexcept { return status.load(); }

    /** Time queued and running jobs are given to finish at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

    /** Length of the fades, in samples. */
    static constexpr int kFadeSamples = 128;

private:
    void stopLocked();
    void restartLocked();
    bool isApprovedUrl (const juce::String& url) const;
    bool isStale (std::int64_t request) const noexcept { return request != currentRequest.load(); }
    /** The load job: download, decode, and install or fail, unless superseded on the way. */
    void load (std::int64_t request, const juce::String& url, const juce::String& host);
    void attachExchange (OMBRIX::Platform::HttpExchange* exchange);

    // One load at a time: a superseded one must not hold a second thread of the pool pitch renders share.
    OMBRIX::SharedWorkers loadJobs { 1 };
    juce::CriticalSection stateLock;
    std::atomic<int> status { (int) Status::idle };
    double outputSampleRate = 44100.0;
    std::atomic<bool> prepared { false };
    std::atomic<bool> playing { false };
    std::atomic<bool> stopRequested { false };
    std::atomic<int> position { 0 };
    std::atomic<int> fadeOutRemaining { 0 };
    std::atomic<std::int64_t> requestCounter { 0 };
    std::atomic<std::int64_t> currentRequest { 0 };
    std::atomic<int> audioReaders { 0 };
    std::atomic<const juce::AudioBuffer<float>*> playbackBuffer { nullptr };
    juce::CriticalSection bufferLock;
    std::unique_ptr<juce::AudioBuffer<float>> currentBuffer;
    std::vector<std::unique_ptr<juce::AudioBuffer<float>>> retiredBuffers;
    std::int64_t bufferRequest = -1;
    juce::CriticalSection metadataLock;
    juce::String url;
    juce::String message;
    juce::String approvedHost;
    juce::CriticalSection streamLock;
    OMBRIX::Platform::HttpExchange* activeExchange = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPreviewEngine)
};
} // namespace ombrix::online
