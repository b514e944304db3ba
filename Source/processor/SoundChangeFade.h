/*
    SoundChangeFade: the short fade that lets the voices sounding when the
    whole sound is replaced (a preset load, a host restore, a large undo)
    go quietly instead of playing on with settings they were never started
    with, which cracks and can clip.

    The restore asks for it before it changes anything of the live sound.
    While the audio thread runs on a thread of its own (as under every
    host), the restore waits, for a few blocks at most, until the audio
    thread has ramped the voices' sum to silence over kFadeSeconds and
    stopped every voice: the new sound then starts with no voice of the old
    one. Where nothing renders, or the restore runs on the audio thread's
    own thread between two blocks (an offline render), it does not wait:
    the next block fades the voices out with the block settings they were
    started with. Keys still held do not sound again until pressed again,
    so no note sticks and none carries over into the new sound.

    Threads: request and waitUntilFaded on any thread but the audio thread
    (atomics, and a sleep of the waiting thread); the rest on the audio
    thread, without allocation or locks.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

class SoundChangeFade
{
public:
    /** The fade's length in seconds. */
    static constexpr double kFadeSeconds = 0.005;

    /** The fade's length at the rate; the host's prepare call, before the audio thread runs. */
    void prepare (double sampleRate) noexcept;

    /** The longest a restore waits for the fade, in milliseconds. */
    static constexpr int kLongestWaitMs = 60;

    /** Any thread but the audio thread: the sound is about to be replaced; the voices sounding then fade.
        Returns the request's number, for waitUntilFaded. */
    std::uint32_t request() noexcept { return requests.fetch_add (1, std::memory_order_acq_rel) + 1; }

    /** Any thread but the audio thread: waits until the audio thread has taken the request and the voices are
        silent, when it renders on another thread and has rendered lately; at most timeoutMs. True when the
        voices are known to be silent. */
    bool waitUntilFaded (std::uint32_t requestNumber, int timeoutMs = kLongestWaitMs) const;

    /** Audio thread, at a block's start: takes a new request (a fade starts when voices sound, silent
        ones have nothing to fade) and tells whether the block fades, in which case the block keeps the
        settings the voices were started with. */
    bool beginBlock (bool voicesSound) noexcept;

    /** Audio thread, after the voices rendered into the first numSamples of voices (and before anything
        else joins them): ramps them down, silent from the fade's end on. True when the fade ended in this
        block: the caller then stops every voice. */
    bool apply (juce::AudioBuffer<float>& voices, int numSamples) noexcept;

    /** Audio thread: the caller stopped every voice at the fade's end; a restore waiting for it goes on. */
    void voicesStopped() noexcept;

    /** True while a fade runs. */
    bool isFading() const noexcept { return remaining > 0; }

private:
    std::atomic<std::uint32_t> requests { 0 };
    std::atomic<std::uint32_t> requestsDone { 0 }; ///< the newest request whose voices are silent
    std::atomic<void*> audioThread { nullptr };    ///< the thread of the last block
    std::atomic<juce::uint32> lastBlockMs { 0 };   ///< when the last block began, on the millisecond counter
    std::uint32_t requestsSeen = 0;
    int length = 240;
    int remaining = 0;
};
