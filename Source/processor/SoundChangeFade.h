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
    own thread between two blocks (an offline render), or the audio thread
    is itself inside the host call that restores (a host that restores on
    its audio thread, whose call hands the restore to the message thread),
    it does not wait: no block can fade the voices meanwhile, and the next
    block fades them out with the block settings and the Diver Uror engines
    they were started with. Keys still held do not sound again until
    pressed again, so no note sticks and none carries over into the new
    sound.

    A change that also changes the FX chain's structure (a module added,
    removed, moved or of another type) would cut the old chain's tail off
    where the new chain takes over. While the chain still rings, its output
    fades out too, over the same length and in the same blocks, and the
    chain stays as it was until then: the block holds the queued chain
    commands. From the fade's end the chain's output stays silent until the
    restore has released it and the audio thread has applied every chain
    command queued before the release, so the rest of the old tail never
    comes back; the new chain is built anew and starts from silence. It
    comes in over the same length, so a chain the restore kept after all
    (it failed, or a newer one overtook it) returns without a step.

    Threads: request, waitUntilFaded and releaseChain on any thread but the
    audio thread (atomics, and a sleep of the waiting thread); a HostCall
    on any thread; the rest on the audio thread, without allocation or
    locks.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace OMBRIX::Processor
{
class SoundChangeFade
{
public:
    /** The fade's length in seconds. */
    static constexpr double kFadeSeconds = 0.005;

    /** The fade's length at the rate; the host's prepare call, before the audio thread runs. */
    void prepare (double sampleRate) noexcept;

    /** The longest a restore waits for the fade, in milliseconds. */
    static constexpr int kLongestWaitMs = 60;

    /** Any thread but the audio thread: the sound is about to be replaced; the voices sounding then fade,
        and so does the FX chain's tail when the chain's structure changes. Returns the request's number,
        for waitUntilFaded. */
    std::uint32_t request (bool chainChanges = false) noexcept;

    /** Any thread but the audio thread: waits until the audio thread has taken the request and the voices
        (and the chain, when asked) are silent, when it renders on another thread, has rendered lately and is
        not inside a HostCall; at most timeoutMs. True when they are known to be silent. */
    bool waitUntilFaded (std::uint32_t requestNumber, int timeoutMs = kLongestWaitMs) const;

    /** True when a block can fade the voices while the calling thread waits: an audio thread other than this
        one began a block less than 100 ms ago and is not inside a HostCall. */
    bool rendersElsewhere() const noexcept;

    /** Replaces the millisecond counter blocks and waits are timed by (a test's); before the audio thread
        runs. An empty one restores JUCE's. */
    void setClock (std::function<juce::uint32()> clock) { clockMs = std::move (clock); }

    /** The span of a host's call that may restore the sound (setStateInformation), on the host's thread. Made
        on the thread that ran the last block, it tells the restore, on whatever thread the call runs it, that
        no block renders until the call returns. */
    class HostCall
    {
    public:
        explicit HostCall (SoundChangeFade& fade) noexcept;
        ~HostCall();

    private:
        SoundChangeFade* onAudioThread = nullptr; ///< the fade, when made on the audio thread

        JUCE_DECLARE_NON_COPYABLE (HostCall)
    };

    /** Any thread but the audio thread, once the restore that asked for a chain change has queued its chain
        (or ended without one), with the chain's count of queued commands then: the faded chain plays again
        once the audio thread has applied them. Without such a request it changes nothing. */
    void releaseChain (std::uint32_t queuedChainCommands) noexcept;

    /** Audio thread, at a block's start: takes a new request (a fade starts when voices sound, and the
        chain's when it was asked for and the chain rings: silent ones have nothing to fade) and tells
        whether the block fades, in which case the block keeps the settings the sound was started with. */
    bool beginBlock (bool voicesSound, bool chainRings = false) noexcept;

    /** Audio thread, after the voices rendered into the first numSamples of voices (and before anything
        else joins them): ramps them down, silent from the fade's end on. True when the fade ended in this
        block: the caller then stops every voice. */
    bool apply (juce::AudioBuffer<float>& voices, int numSamples) noexcept;

    /** Audio thread: the caller stopped every voice at the fade's end; a restore waiting for it goes on. */
    void voicesStopped() noexcept;

    /** Audio thread: while the chain's tail fades, the block must leave the chain commands queued. */
    bool holdsChain() const noexcept { return chainRemaining > 0; }

    /** Audio thread, after the FX chain rendered into the first numSamples of output: ramps the chain's
        output down while its fade runs (a sample that is no number counts as silence), silences it from
        the fade's end until the chain is released and appliedChainCommands has reached the count released,
        and then ramps it up again over the fade's length. */
    void applyToChain (juce::AudioBuffer<float>& output, int numSamples, std::uint32_t appliedChainCommands) noexcept;

    /** True while a fade runs. */
    bool isFading() const noexcept { return remaining > 0 || chainRemaining > 0; }

private:
    void markDoneWhenSilent() noexcept;
    juce::uint32 nowMs() const noexcept { return clockMs ? clockMs() : juce::Time::getMillisecondCounter(); }

    std::function<juce::uint32()> clockMs;

    std::atomic<std::uint32_t> requests { 0 };
    std::atomic<std::uint32_t> chainRequests { 0 };    ///< how many requests asked for the chain's fade
    std::atomic<std::uint32_t> chainReleases { 0 };    ///< chainRequests when the chain was last released
    std::atomic<std::uint32_t> releasedCommands { 0 }; ///< the chain commands queued by then
    std::atomic<std::uint32_t> requestsDone { 0 };     ///< the newest request whose voices (and chain) are silent
    std::atomic<void*> audioThread { nullptr };        ///< the thread of the last block
    std::atomic<juce::uint32> lastBlockMs { 0 };       ///< when the last block began, on the millisecond counter
    std::atomic<int> audioThreadHostCalls { 0 };       ///< HostCalls the audio thread is inside
    std::uint32_t requestsSeen = 0;
    std::uint32_t chainRequestsSeen = 0;
    int length = 240;
    int remaining = 0;
    int chainRemaining = 0;
    int chainRising = 0;
    bool chainSilenced = false;
};
} // namespace OMBRIX::Processor
