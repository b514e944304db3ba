/*
    ForgeLiveVoiceHost: the per-voice side of Diver Uror. Every SynthVoice
    owns one; it lets the voice play the realtime engines the coordinator
    has installed for oscillator A and B.

    For each oscillator it keeps, per unison voice (at most 16), the engine's
    private per-voice state in two 4096-byte arenas. When the coordinator
    replaces an oscillator's engine, a unison voice that was playing the
    engine now fading out swaps arenas, starts the new engine in one and goes
    on rendering the old one from the other for 128 samples (times the
    oversampling factor), crossfading linearly. An engine that comes or goes
    under a sounding note crosses over the same length from or to the
    oscillator's own Forge table: beginRender tells the render core, per
    call, whether the engine renders and what share of each sample its
    Forge oscillator keeps, and render fades the engine by the rest; a
    removed engine is rendered from the arenas it played in while the
    coordinator still publishes it as fading. The unison voices are summed
    into a stereo pair with the unison gains.

    Engines are known by their instance serial, never by address: a voice's
    arena belongs to the serial it was initialised for, and the old engine
    is rendered only while the coordinator still publishes that serial as
    the fading instance. The coordinator keeps a replaced engine alive for
    the rest of its block plus 128 samples, so a voice never reads an engine
    that has been retired.

    Audio thread only. All memory (2 oscillators × 16 unison voices × 2
    arenas, and the voice's work area) is allocated at construction, as one
    ZeroPageBlock whose pages the system backs only when they are first
    written: a voice that never plays an engine costs no resident memory for
    its 256 KiB of arenas and 11 KiB of work area. While an engine is in
    reach, makeResident backs the arenas the note will write beforehand.
    Calls render at most 64 samples.
*/
#pragma once

#include "engine/forge/RdnaOscillatorEngines.h"
#include "platform/ZeroPageBlock.h"

#include <array>
#include <cstdint>

namespace OMBRIX::Voice
{
/** Most samples of one host render call. */
constexpr int kForgeLiveMaxSamples = 64;

/** Unison voices per oscillator. */
constexpr int kForgeLiveUnisonVoices = 16;

/** One unison voice of one oscillator. */
struct ForgeLiveVoiceSlot
{
    int current = 0;                    ///< arena in use
    int other = 1;                      ///< spare arena (the fading engine's during a crossfade)
    std::uint64_t engineIdentity = 0;   ///< serial of the engine the current arena was initialised for; 0 none
    std::uint64_t retiringIdentity = 0; ///< serial of the engine being faded out
    int fadeRemaining = 0;              ///< crossfade samples still to go
    int fadeLength = 1;                 ///< crossfade length in samples
    bool initialised = false;
    bool offsetLatched = false;
    float phaseOffset = 0.0f; ///< the unison voice's phase offset in cycles
};

/** One unison voice as the render core hands it over. */
struct ForgeLiveUnisonVoice
{
    const float* frequency = nullptr; ///< per-sample frequency in Hz (the first alone while the table holds them); null skips the voice
    float leftGain = 0.0f;
    float rightGain = 0.0f;
    float phaseOffset = 0.0f; ///< cycles
};

/** The oscillator's unison voices. */
struct ForgeLiveUnisonTable
{
    int count = 0;              ///< 0..16
    bool frequencyHeld = false; ///< every voice keeps its first sample's frequency for the whole call
    std::array<ForgeLiveUnisonVoice, kForgeLiveUnisonVoices> voices {};
};

/** The render core's phase warp for the engine. */
struct ForgeLiveWarp
{
    obdna::RdnaWarpPhaseFn warpPhase = nullptr;
    obdna::RdnaWarpBandwidthFn warpBandwidth = nullptr;
    std::uint32_t warpMode = 0;
    const float* warpAmount = nullptr; ///< per sample
};

/** What one render call renders. */
struct ForgeLiveRenderRequest
{
    int oscillator = 0;
    double sampleRate = 48000.0; ///< internal rate, Hz
    int oversampling = 1;        ///< factor ≥ 1
    int subBlockOffset = 0;      ///< host sample of the call's start within the host block
    const ForgeLiveUnisonTable* unison = nullptr;
    int numSamples = 0;                  ///< 1..64
    const float* modulation = nullptr;   ///< the voice's 48 Diver Uror modulation values, or null
    const float* phaseOffsets = nullptr; ///< per-sample phase offsets in cycles, or null
    ForgeLiveWarp warp;
    const float* crossfadeInput = nullptr; ///< per-sample DNA Flux mix, or null
};

/** What an oscillator in Forge mode plays in one render call. */
struct ForgeLiveCall
{
    bool engine = false;               ///< the host renders an engine: the one installed, or the one fading out
    const float* forgeShare = nullptr; ///< while it crosses between engine and Forge table, the Forge oscillator's
                                       ///< share 0..1 of each sample (the engine has the rest); null otherwise
};

/** The per-sample values the render core collects for the host during one call, per oscillator. */
struct ForgeLiveWorkArea
{
    struct Oscillator
    {
        std::array<std::array<float, kForgeLiveMaxSamples>, kForgeLiveUnisonVoices> frequency {}; ///< [unison voice][sample], Hz
        int unisonCount = 0;
        bool frequenciesHeld = false;                               ///< the call's samples after the first keep its frequencies (not written)
        std::array<float, kForgeLiveMaxSamples> phaseModulation {}; ///< cycles
        std::array<float, kForgeLiveMaxSamples> warpAmount {};
        std::array<float, kForgeLiveMaxSamples> fluxAmount {};
        std::array<float, kForgeLiveMaxSamples> gain {}; ///< mixer gain (level × mix share)
    };

    std::array<Oscillator, 2> oscillators;
    std::array<float, kForgeLiveMaxSamples> depthAB {}; ///< A→B depth × 4
    std::array<float, kForgeLiveMaxSamples> amp {};     ///< Amp envelope
    std::array<float, kForgeLiveMaxSamples> left {};
    std::array<float, kForgeLiveMaxSamples> right {};
};

class ForgeLiveVoiceHost
{
public:
    ForgeLiveVoiceHost();
    ~ForgeLiveVoiceHost();

    /** Links the coordinator and the voice's number 0..15. */
    void setCoordinator (obfl::RdnaOscillatorEngines* coordinator, int voiceIndex) noexcept;

    /** True when a coordinator is linked. */
    bool hasCoordinator() const noexcept { return coordinator != nullptr; }

    /** True when the coordinator has an engine installed for oscillator 0 or 1. */
    bool hasEngine (int oscillator) const noexcept;

    /** True when a call may render an engine of oscillator 0 or 1: one is installed, or one taken away still
        fades out and a note may cross from it. */
    bool mayRenderEngine (int oscillator) const noexcept;

    /** True while a note crosses between oscillator 0's or 1's engine and its Forge table. */
    bool isCrossing (int oscillator) const noexcept;

    /** Before each render call of numSamples internal samples (oversampling × the host rate): what
        oscillator 0 or 1 plays, its Forge table, its engine or, for 128 × oversampling samples after an
        engine came or went under the note, both crossing over. An oscillator that is not in Forge mode plays
        neither, and one that calls with more samples than render takes plays its Forge table. */
    ForgeLiveCall beginRender (int oscillator, bool forgeMode, int numSamples, int oversampling) noexcept;

    /** Note start: takes the note's seed from the coordinator's note counter and resets every slot,
        initialising unison voice 0 at once where an engine is installed. */
    void noteStart (int note, float velocity) noexcept;

    /** Overwrites left and right with the request's samples (silence without an engine), faded by the
        engine's share when the call crosses over. */
    void render (const ForgeLiveRenderRequest& request, float* left, float* right) noexcept;

    /** Backs with pages, without writing them, the arenas of an oscillator's (0 or 1) first unisonVoices
        unison voices (both arenas of each, for the crossfades) and the work area, so that the first note
        that plays the engine takes no page faults; any thread but the audio thread. */
    void makeResident (int oscillator, int unisonVoices) const noexcept;

    /** The note's seed. */
    std::uint32_t getNoteSeed() const noexcept { return noteSeed; }

    /** Unison voice k of oscillator 0 or 1 (tests). */
    const ForgeLiveVoiceSlot& getSlot (int oscillator, int unisonVoice) const noexcept;

    /** The work area the voice's render core fills for render, all zero at first; it lives in the
        host's lazily mapped block, so a voice that never plays an engine leaves it untouched. */
    ForgeLiveWorkArea& getWorkArea() noexcept { return *workArea; }

private:
    struct OscillatorSlots
    {
        std::array<ForgeLiveVoiceSlot, kForgeLiveUnisonVoices> slots {};
        obdna::RdnaVoiceArena* arenas = nullptr; ///< two per unison voice, inside arenaBlock
        obdna::RdnaControlValues voiceControls;  ///< the per-voice modulated copy

        // What the note played last, and the crossing between engine and Forge table.
        std::uint64_t playedEngine = 0;  ///< serial of the engine the note played; 0 none
        bool playedForgeTable = false;   ///< the note played the oscillator's Forge table
        std::uint64_t leavingEngine = 0; ///< serial of the removed engine the note crosses away from; 0 none
        bool enteringEngine = false;     ///< the note crosses from the Forge table to the installed engine
        int crossRemaining = 0;          ///< crossing samples still to go
        int crossLength = 1;             ///< crossing length in samples
        bool crossesThisCall = false;    ///< forgeShare holds this call's shares
        std::array<float, kForgeLiveMaxSamples> forgeShare {};
    };

    obdna::RdnaVoiceArena& arena (int oscillator, int unisonVoice, int which) noexcept;
    void initialiseSlot (int oscillator, int unisonVoice, const obfl::RdnaEngineInstance& engine,
                         const obdna::RdnaControlValues* controls, std::uint32_t seed) noexcept;
    void renderUnisonVoice (const ForgeLiveRenderRequest& request, int unisonVoice, const obdna::RdnaControlValues* controls,
                            bool voiceControls, const float* phaseOffsets, std::uint32_t seed) noexcept;
    void renderLeavingUnisonVoice (const ForgeLiveRenderRequest& request, int unisonVoice, const obfl::RdnaEngineInstance& engine,
                                   const obdna::RdnaControlValues* controls, const float* phaseOffsets, std::uint32_t seed) noexcept;
    obdna::RdnaRenderContext renderContext (const ForgeLiveRenderRequest& request, int unisonVoice, const obdna::RdnaControlValues* controls,
                                            bool voiceControls, const float* phaseOffsets, std::uint32_t seed) const noexcept;
    const obdna::RdnaControlValues* perVoiceControls (const ForgeLiveRenderRequest& request) noexcept;
    /** Adds the unison voice just rendered to the outputs with its gains. */
    void addUnisonVoice (float leftGain, float rightGain, float* left, float* right, int n) const noexcept;

    obfl::RdnaOscillatorEngines* coordinator = nullptr;
    int voiceIndex = 0;
    ZeroPageBlock arenaBlock;
    ForgeLiveWorkArea* workArea = nullptr; ///< inside arenaBlock, after the arenas
    std::array<OscillatorSlots, 2> oscillators;
    std::array<float, kForgeLiveMaxSamples> retiringOutput {};
    std::array<float, kForgeLiveMaxSamples> renderOutput {};
    std::array<float, kForgeLiveMaxSamples> phaseScratch {};
    std::uint32_t noteSeed = 0;
    int note = 60;
    float velocity = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveVoiceHost)
};
} // namespace OMBRIX::Voice
