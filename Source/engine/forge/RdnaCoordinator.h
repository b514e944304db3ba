/*
    RdnaCoordinator: the Diver Uror realtime coordinator.

    The processor owns one. It binds to the Diver Uror parameters, remembers
    the processor's state tree and applies the Diver Uror state it holds, and
    runs a 50 ms message-thread timer that hands new engines over to the audio
    thread. The engines themselves, their activation and the audio-side
    rendering grow here; until an engine exists the coordinator has no slots in
    use and its timer has nothing to hand over.

    The audio side keeps its contract with the processor already: in
    sub-block mode the processor renders the voices in stretches that end
    exactly at the frame boundaries of the active engines' frame sources
    (nextSubBlockLength), so a frame change never falls inside a rendered
    stretch, and it reports every rendered stretch and block back for the
    counters the Forge page reads.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace obfl
{
/** The frames an engine plays from: active while it has a frame, with a pending crossfade to a new one. */
struct RdnaFrameSource
{
    bool active = false;
    int frameLengthSamples = 0;     ///< samples per frame
    int crossfadeLengthSamples = 0; ///< length of the pending crossfade; 0 when none is pending
    int crossfadeProgressSamples = 0;
    bool holdsOldFrame = false; ///< the frame being faded out is still kept
};

/** Counts m rendered samples toward a pending crossfade and releases the old frame once it completes. */
void advanceRdnaCrossfade (RdnaFrameSource& source, int numSamples) noexcept;

class RdnaCoordinator : private juce::Timer
{
public:
    /** Creates the coordinator and starts its 50 ms timer. */
    RdnaCoordinator();
    ~RdnaCoordinator() override;

    /** Remembers the processor's parameters, from which the Diver Uror and DNA Flux controls are read. */
    void bindParameters (juce::AudioProcessorValueTreeState& parameters);

    /** Remembers the processor's state tree and applies the Diver Uror state it holds. */
    void attach (juce::ValueTree& state);

    /** Reads both oscillators' Diver Uror slots from the state and activates or deactivates their engines. */
    void applyState (const juce::ValueTree& state);

    /** Stores the audio rate (48000 when not above 0) and block size (at least 1). */
    void prepare (double sampleRate, int blockSize);

    //==============================================================================
    // Audio thread

    /** Maps the bound controls and the block's 48 modulation offsets to the engines for a block of n samples. */
    void processControls (int numSamples, bool isNonRealtime, const float* offsets, int numOffsets,
                          bool slotAHasPerVoiceRoute, bool slotBHasPerVoiceRoute) noexcept;

    /** Advances the engines' frame schedules at a frame boundary and publishes their frames for a sub-block. */
    void renderEngines (int startSample, bool isNonRealtime) noexcept;

    /** Length of the next stretch to render of the remaining samples: up to the nearest frame boundary, at least 1. */
    int nextSubBlockLength (int remainingSamples) const noexcept;

    /** Books a rendered sub-block of m samples: crossfades, per-engine counters and the frame position. */
    void finishSubBlock (int numSamples) noexcept;

    /** Books a finished block of n samples: audio time, counters and pending countdowns. */
    void finishBlock (int numSamples) noexcept;

    /** True while audio rendering runs on this thread, for the Forge building it calls. */
    static bool isInsideRealtimeRender() noexcept;

    /** One Diver Uror slot (A, B) as the audio thread sees it. */
    struct Slot
    {
        bool hasEngine = false;
        RdnaFrameSource frameSource;
        RdnaFrameSource secondSource;
        bool hasSecondSource = false;
        std::atomic<std::uint64_t> processedSamples { 0 };
        std::atomic<std::uint64_t> subBlockCount { 0 };
        std::atomic<std::uint64_t> subBlockSamples { 0 };
        int pendingCountdownSamples = 0;
        bool perVoiceRouted = false; ///< a route with a per-voice source targets this slot
    };

    /** Slot A and slot B. */
    std::array<Slot, 2> slots;

    /** Render the voices in stretches that end at frame boundaries. */
    std::atomic<bool> subBlockMode { false };

    /** Samples rendered in sub-block mode since preparing; frame boundaries are multiples of a frame length. */
    std::int64_t framePosition = 0;

    std::atomic<std::uint64_t> processedSamples { 0 };
    std::atomic<std::int64_t> audioTimeNanos { 0 }; ///< steady-clock time spent in audio rendering
    std::atomic<std::int64_t> lastBlockAudioTimeNanos { 0 };
    std::atomic<std::int64_t> maxBlockAudioTimeNanos { 0 };
    std::atomic<std::uint64_t> renderCalls { 0 };

    /** Interval of the hand-over timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 50;

    /** The DNA Flux seed of each oscillator, written by the processor's timer. */
    std::array<std::atomic<std::uint64_t>, 2> dnaFluxSeed {};

private:
    void timerCallback() override;

    juce::AudioProcessorValueTreeState* boundParameters = nullptr;
    juce::ValueTree attachedState;
    double preparedSampleRate = 48000.0;
    int preparedBlockSize = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaCoordinator)
};
} // namespace obfl
