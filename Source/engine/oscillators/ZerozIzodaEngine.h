/*
    ZerozIzodaEngine: the ZEROZIZODA granular player of a Sample-engine
    oscillator, played instead of the classic sample player while the
    oscillator's grain field is on.

    It plays short windowed grains of the oscillator's sample inside the
    region between its start and end markers: grains start at the density's
    rate (jittered as coherence falls), at a point that scans through the
    region, scattered by spray, pulled towards transients by the anchor,
    pitched to the played note with a random spread, panned across the
    stereo field and dealt in turn to the oscillator's unison voices. At
    most 48 grains sound at once; a spawn with no free slot is dropped and
    counted. Every random choice comes from one xorshift64* generator seeded
    from the note's identity and grain seed, so the same note and seed give
    the same grain stream.

    Audio thread only, fixed storage: nothing allocates or locks. While an
    editor view asks for it, every 128th sample publishes a telemetry frame
    that any thread reads without locking (GrainTelemetryChannel).
*/
#pragma once

#include "engine/oscillators/GrainParameters.h"
#include "engine/oscillators/GrainRun.h"
#include "engine/oscillators/GrainStretch.h"
#include "engine/oscillators/GrainTelemetry.h"
#include "engine/oscillators/GrainWindowRamp.h"
#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/UnisonLayout.h"
#include "engine/samples/SampleAsset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::Oscillators
{
/** Grains one engine sounds at once. */
constexpr int kNumGrainSlots = 48;

/** Samples between two telemetry frames. */
constexpr int kGrainTelemetryInterval = 128;

class ZerozIzodaEngine
{
public:
    ZerozIzodaEngine();

    /** Note start: the sample (null: silence), the note identity {voice index, note counter, note, oscillator}
        and the grain seed 0..1; seeds the generators, recomputes the unison layout and clears every grain. */
    void beginNote (const OMBRIX::Sampling::SampleAsset* source, const std::array<uint32_t, 4>& identity, float seed) noexcept;

    /** The voice's end or an immediate stop: no grains, no source, no pending spawn or resync. */
    void endNote() noexcept;

    /** Clears all 48 slots. */
    void resetGrains() noexcept;

    /** Rate in Hz the grain state is expressed in; sounding grains and the spawn countdown are rescaled. */
    void setSampleRate (double rate) noexcept;

    /** The rate in Hz the grain state is expressed in. */
    double getSampleRate() const noexcept { return sampleRate; }

    /** Unison voice count 1..16; the layout is marked dirty only when it changed. */
    void setVoiceCount (int count) noexcept;

    /** Unison detune and spread (made finite, clamped to 0..1). */
    void setUnisonDetuneSpread (float detune, float spread) noexcept;

    /** Unison blend, phase randomness, drift (each made finite and clamped to 0..1) and mode 0..6. */
    void setUnisonShape (float blend, float phaseRandom, float drift, int mode) noexcept;

    /** Hard sync: the next sample restarts the scan and spawns at once. */
    void requestResync() noexcept { resyncRequested = true; }

    /** One stereo sample at frequency Hz: region markers 0..1 (either order), root note 0..127, the
        oscillator's grain settings with their modulation, and the internal rate in Hz. */
    void renderSample (float frequency, float regionStart, float regionEnd, int rootNote, const GrainParameters& parameters,
                       const GrainModulation& modulation, float& left, float& right, double rate) noexcept;

    /** numSamples stereo samples at one frequency with one set of settings: the same samples, and the same
        state after them, as that many calls of renderSample. */
    void renderBlock (float frequency, float regionStart, float regionEnd, int rootNote, const GrainParameters& parameters,
                      const GrainModulation& modulation, float* left, float* right, int numSamples, double rate) noexcept;

    //==============================================================================
    /** The voice's status flags for the telemetry: the processor's ZEROZIZODA flag and the note's own. */
    void setStatusFlags (bool zerozIzodaActive, bool noteGrainEnabled) noexcept;

    /** Message thread: switches telemetry publication on while an editor view shows this engine. */
    void setTelemetryEnabled (bool enabled) noexcept { telemetryEnabled.store (enabled, std::memory_order_relaxed); }

    /** Any thread: the latest telemetry frame; false before the first publication or after three collisions. */
    bool readTelemetry (GrainTelemetry& out) const noexcept { return telemetry.read (out); }

    //==============================================================================
    // State for tests and displays
    int getActiveCount() const noexcept { return activeCount; }
    std::uint64_t getSpawnedCount() const noexcept { return spawnedCount; }
    std::uint64_t getDroppedCount() const noexcept { return droppedCount; }
    std::uint64_t getSpawnAttempts() const noexcept { return spawnAttempts; }
    const GrainSlot& getSlot (int index) const noexcept { return slots[(size_t) juce::jlimit (0, kNumGrainSlots - 1, index)]; }

private:
    /** The grain settings of one sample after merging their modulation and clamping. */
    struct Merged
    {
        float position, scanRate, sizeMs, density, spray, pitchSpread, coherence, stereoField, anchor;
        int direction, window;
        bool freeze;
    };

    static Merged merge (const GrainParameters& p, const GrainModulation& m) noexcept;
    /** merge's result for these settings, worked out again only when their bytes differ from the last call's. */
    const Merged& mergedFor (const GrainParameters& p, const GrainModulation& m) noexcept;
    float nextUnit() noexcept;
    float nextBipolar() noexcept { return 2.0f * nextUnit() - 1.0f; }
    void refreshLayout() noexcept;
    /** Starts a grain in the first free slot; returns that slot, or -1 when the spawn is dropped. */
    int spawn (const Merged& p, float frequency, int rootNote, double lo, double hi) noexcept;
    /** The fewest samples any sounding grain is sure to render and still sound after, at most atMost. */
    int samplesAllSureToSound (int atMost) const noexcept;
    void renderGrains (float* left, float* right, int begin, int end) noexcept;
    void publishTelemetry (const Merged& p, double lo, double width) noexcept;

    // The settings of the last render call and their merge, which depends on them alone.
    GrainParameters mergedParameters;
    GrainModulation mergedModulation;
    Merged merged {};
    bool mergeKnown = false;

    const OMBRIX::Sampling::SampleAsset* source = nullptr;
    std::array<GrainSlot, kNumGrainSlots> slots {};
    std::array<GrainEntry, kNumGrainSlots> entries {}; // grains started inside the stretch not yet rendered
    int entryCount = 0;
    GrainWindowRamp windowRamp;                                 // the window of the grains of the size that holds still
    std::array<const float*, kNumGrainWindows> windowTables {}; // each shape's table, looked up once

    UnisonSettings unison;
    UnisonLayout layout;
    UnisonRandomDraws draws;
    bool layoutDirty = true;

    double sampleRate = 44100.0;
    double scanPhase = 0.0;
    double spawnCountdown = 0.0;
    double lastDensity = 0.0;
    std::uint64_t rngState = 0xA0761D6478BD642Full;
    uint32_t seedBits = 0;
    std::array<uint32_t, 4> noteIdentity {};
    bool resyncRequested = false;
    int activeCount = 0;
    std::uint64_t spawnAttempts = 0, spawnedCount = 0, droppedCount = 0, sampleCounter = 0;
    bool zerozIzodaActive = false, noteGrainEnabled = false;

    std::atomic<bool> telemetryEnabled { false };
    GrainTelemetryChannel telemetry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZerozIzodaEngine)
};
} // namespace OMBRIX::Oscillators
