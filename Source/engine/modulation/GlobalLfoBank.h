/*
    GlobalLfoBank: the eight global LFOs as one block step of the audio
    callback.

    Once per block it configures each LFO from the engine settings (shape,
    polarity, mode, and a rate from the free rate or the tempo-synced
    division plus the previous block's matrix offset), renders every LFO one
    value per sample into channels 0..7 of the processor's modulation buffer
    and fills those of channels 8..15 that are read with the eight macro
    values, so every voice reads finished channels. It then publishes each LFO's last value and
    phase for the editor (relaxed atomics) and keeps the display rings
    while a display reads them. A block that no voice plays and no display
    shows only advances the LFOs, sample by sample as a render would, so
    the phases and held values stay exactly where a render leaves them.
    Audio thread only, apart from the published values and rings.
*/
#pragma once

#include "engine/modulation/ModulationOutput.h"
#include "engine/EngineSettings.h"
#include "engine/modulation/GlobalLfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

namespace OMBRIX::Modulation
{
class GlobalLfoBank
{
public:
    GlobalLfoBank() = default;

    /** Beats (quarter notes) per cycle of each sync division, "4 Bars" to "1/32". */
    static const std::array<double, 16> kLfoSyncBeats;

    /** Lowest and highest rate an LFO runs at, in Hz. */
    static constexpr float kMinimumRateHz = 0.001f;
    static constexpr float kMaximumRateHz = 100.0f;

    /** Rate in Hz of an LFO with these settings at this tempo, with a matrix offset in Hz. */
    static float computeRateHz (const OMBRIX::LfoSettings& settings, double bpm, float offsetHz) noexcept;

    /** Prepares every LFO for the rate; phases run on. */
    void prepare (double sampleRate);

    /** Renders n samples of all LFOs and the macro channels; the buffer holds 16 channels of at least n samples.
        The display rings are written only when publishDisplay is set. readChannels holds the channels
        read (bit c for channel c: the LFOs' 0..7, the macros' 8..15). Without the display, only the
        LFOs among them are written at every sample: the others step on as they would and write their
        last sample alone. A macro channel not among them is left as it is. */
    void renderBlock (const OMBRIX::EngineSettings& settings, double bpm, const OMBRIX::ModulationOutput& previousBlock,
                      juce::AudioBuffer<float>& modulationBuffer, int numSamples, bool publishDisplay = true,
                      unsigned readChannels = 0xffffu) noexcept;

    /** Runs n samples of all LFOs exactly as renderBlock does, for a block that no voice plays and no
        display shows: only the LFO outputs at sample keptSample (when inside the block) and at the last
        sample are written into channels 0..7, the macro channels and the display rings are left as
        they are, and the last values and phases are published as renderBlock publishes them. */
    void advanceBlock (const OMBRIX::EngineSettings& settings, double bpm, const OMBRIX::ModulationOutput& previousBlock,
                       juce::AudioBuffer<float>& modulationBuffer, int numSamples, int keptSample) noexcept;

    /** Restarts every LFO in envelope mode, as a note-on does. */
    void retriggerEnvelopeLfos() noexcept;

    //==============================================================================
    std::array<LFO, OMBRIX::kNumLfos> lfos;
    /** LFO k's output at the last sample of the latest block. */
    std::array<std::atomic<float>, OMBRIX::kNumLfos> lfoValue {};
    /** LFO k's phase at the end of the latest block, 0..1. */
    std::array<std::atomic<float>, OMBRIX::kNumLfos> lfoPhase {};
    /** The same value as lfoValue, as the modulation sources read it. */
    std::array<std::atomic<float>, OMBRIX::kNumLfos> lfoSourceValue {};
    std::array<LfoTelemetryRing, OMBRIX::kNumLfos> telemetry;

private:
    void configure (int index, const OMBRIX::LfoSettings& settings, double bpm, float offsetHz) noexcept;
    /** Configures every LFO for a block; false (nothing done) for a block of no samples. */
    bool configureAll (const OMBRIX::EngineSettings& settings, double bpm, const OMBRIX::ModulationOutput& previousBlock,
                       const juce::AudioBuffer<float>& modulationBuffer, int numSamples) noexcept;
    void renderWithDisplay (const std::array<float*, OMBRIX::kNumLfos>& channels, int numSamples) noexcept;
    /** Shows LFO k's phases of a block (the phase after each step, phaseBefore before the first) in its
        ring, with the values process() gives at them. */
    void showPhases (size_t k, float phaseBefore, const float* phases, int numSamples) noexcept;
    /** Renders LFO k one process() at a time into channel, showing each step in its ring. */
    void renderStepByStep (size_t k, float* channel, int numSamples) noexcept;
    /** Steps the LFOs in which (bit k for LFO k + 1) on by numSamples, as process() would; each LFO
        in recorded (a plain cycle among them) writes its phase after step i to phases[k][i]. */
    void skipAll (int numSamples, unsigned which = 0xffu, unsigned recorded = 0,
                  const std::array<float*, OMBRIX::kNumLfos>* phases = nullptr) noexcept;
    void publishLastValues (const juce::AudioBuffer<float>& modulationBuffer, int numSamples) noexcept;
    static void writeEntry (LfoTelemetryRing& ring, int bucket, float phase, float value) noexcept;

    std::array<LfoChangeMemory, OMBRIX::kNumLfos> changeMemory {};
    /** False after blocks that left the rings unwritten: the next written block starts a new display cycle. */
    bool ringsCurrent = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalLfoBank)
};
} // namespace OMBRIX::Modulation
