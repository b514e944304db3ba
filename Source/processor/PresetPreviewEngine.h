/*
    PresetPreviewEngine: plays the short MP3 previews of online presets
    through the instrument's output, after the voices and the FX chain.

    A load job on the engine's own one-thread pool downloads and decodes a
    preview; the audio thread mixes the decoded buffer into the output. The
    message thread starts, stops and resets previews. Every request is
    numbered, and a job whose request is no longer current installs nothing,
    so cancelling never waits for a download. Loading and mixing grow here;
    until then the engine stays idle.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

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

    PresetPreviewEngine();
    ~PresetPreviewEngine();

    /** Makes any running load's result stale and removes queued loads without waiting. */
    void cancel();

    /** Cancels, stops playback at once and clears the status, URL and message. */
    void reset();

    /** Takes the device rate (clamped to 8000..192000 Hz), resets when it moved by more than 0.5 Hz, and marks the engine prepared. */
    void prepare (double sampleRate);

    /** Marks the engine unprepared and resets it. */
    void release();

    /** The current status. */
    int getStatus() const;

    /** The device rate the previews are decoded for, in Hz. */
    double getOutputSampleRate() const;

    /** Time queued and running jobs are given to finish at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 5000;

private:
    juce::ThreadPool pool { 1 };
    juce::CriticalSection stateLock;
    int status = (int) Status::idle;
    double outputSampleRate = 44100.0;
    bool prepared = false;
    bool playing = false;
    std::atomic<bool> stopRequested { false };
    int position = 0;
    int fadeOutRemaining = 0;
    std::atomic<std::int64_t> requestCounter { 0 };
    std::int64_t currentRequest = 0;
    std::atomic<int> audioReaders { 0 };
    juce::CriticalSection metadataLock;
    juce::String url;
    juce::String message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPreviewEngine)
};
} // namespace ombrix::online
