/*
    DisplayTelemetry: what the audio thread publishes once per block for the
    editor's displays, and how it fills it: the envelope levels of the voice
    started last, the display evaluation of the modulation matrix (the
    modulated table positions, the cutoffs and the filter graph's frame), the
    macros' modulation offsets, the oscillators' visual records and their
    preview frames.

    Single writer: the audio thread, at the end of each block, allocation-free.
    Readers on any thread take the atomics as they find them and the filter
    frame under its sequence counter, so the audio thread never waits for the
    editor. The preview frames are the exception: the audio thread writes them
    only while it holds the processor's oscillator-table lock (taken without
    waiting), and a reader reads them under the same lock.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/EngineSettings.h"
#include "processor/telemetry/AudioTelemetry.h"
#include "engine/modulation/GlobalLfoBank.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

namespace OMBRIX::Voice
{
class SynthVoice;
}
namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
class DisplayTelemetry
{
public:
    /** Oscillators with a preview and a visual record. */
    static constexpr int kNumOscillators = 2;

    /** Samples of a preview frame. */
    static constexpr int kPreviewFrameSamples = 256;

    DisplayTelemetry();
    ~DisplayTelemetry();

    //==============================================================================
    // Audio thread, once per block
    /** The envelope levels and times of voice (the one started last; null before the first), read
        without advancing it. While it does not sound, the levels the modulation sources read fall
        to 0 and the editors keep the last ones. */
    void publishEnvelopes (const OMBRIX::Voice::SynthVoice* voice) noexcept;

    /** Evaluates the matrix for the displays from the block's settings, the LFO values, the envelope
        levels and the mod wheel (0..1), and publishes the modulated table positions, cutoffs and filter
        frame. voiceActive, velocity (0..1) and noteNumber describe the voice started last. */
    void publishDisplayModulation (const OMBRIX::EngineSettings& settings, const OMBRIX::Modulation::GlobalLfoBank& lfos, float modWheel,
                                   bool voiceActive, float velocity, int noteNumber) noexcept;

    /** Both oscillators' visual records from voice (the one started last; null before the first), the
        settings and the LFO phases. */
    void publishOscillatorVisuals (const OMBRIX::Voice::SynthVoice* voice, const OMBRIX::EngineSettings& settings,
                                   const OMBRIX::Modulation::GlobalLfoBank& lfos) noexcept;

    /** Renders table at oscillator 0 or 1's display position into its preview frame. The caller holds
        the processor's oscillator-table lock. */
    void renderOscillatorPreview (int oscillatorIndex, const OMBRIX::Wavetable::WavetableSet& table) noexcept;

    //==============================================================================
    // Any thread
    /** Envelope e's (0 Amp, 1 Filter, 2 Mod 1, 3 Mod 2) level 0..1 in the sounding voice, 0 when none sounds. */
    float getVoiceEnvelopeLevel (int e) const noexcept { return voiceEnvelopeLevels[(size_t) juce::jlimit (0, 3, e)].load (std::memory_order_relaxed); }

    /** The level the envelope editors show: the last sounding voice's, kept after it ends. */
    float getEnvelopeDisplayLevel (int e) const noexcept { return envelopeDisplayLevels[(size_t) juce::jlimit (0, 3, e)].load (std::memory_order_relaxed); }

    /** Where envelope e of the last sounding voice is, in seconds (the DAHDSR's elapsed time or the MSEG's
        position in its shape), kept after the voice ends like the level: the envelope editors' playhead. */
    double getEnvelopeDisplaySeconds (int e) const noexcept { return envelopeDisplaySeconds[(size_t) juce::jlimit (0, 3, e)].load (std::memory_order_relaxed); }

    /** The offset the matrix applies to macro 0..7 ("Macro1 Value" ..), as of the last display evaluation;
        0 for any other index. The macro's source value is its own value plus this, limited to 0..1. */
    float getMacroModulation (int macroIndex) const noexcept;

    /** The modulated cutoff of filter 0 or 1 as the display shows it, Hz. */
    float getDisplayCutoffHz (int filterIndex) const noexcept;

    /** The modulated table position of oscillator 0 or 1 as the display shows it, 0..1. */
    float getDisplayTablePosition (int oscillatorIndex) const noexcept;

    /** Copies the last complete filter display frame; false when a write overlapped the read. */
    bool readFilterDisplayFrame (FilterDisplayFrame::Values& values) const noexcept { return filterDisplayFrame.read (values); }

    /** Oscillator 0 or 1's preview frame, 256 samples; read it under the oscillator-table lock. */
    const juce::AudioBuffer<float>& getOscillatorPreviewFrame (int oscillatorIndex) const noexcept
    {
        return oscillatorPreviewFrame[(size_t) juce::jlimit (0, 1, oscillatorIndex)];
    }

    /** Oscillator 0 or 1's visual record. */
    const OscillatorVisualTelemetry& getOscillatorVisualTelemetry (int oscillatorIndex) const noexcept
    {
        return oscillatorVisualTelemetry[(size_t) juce::jlimit (0, 1, oscillatorIndex)];
    }

private:
    std::array<std::atomic<float>, OMBRIX::kNumEnvelopes> voiceEnvelopeLevels {};
    std::array<std::atomic<float>, OMBRIX::kNumEnvelopes> envelopeDisplayLevels {};
    std::array<std::atomic<double>, OMBRIX::kNumEnvelopes> envelopeDisplaySeconds {};
    std::array<std::atomic<float>, kNumOscillators> displayCutoffHz { { 20000.0f, 20000.0f } };
    std::array<std::atomic<float>, kNumOscillators> displayTablePosition {};
    std::array<std::atomic<float>, OMBRIX::kNumMacros> macroModulation {};
    FilterDisplayFrame filterDisplayFrame;
    std::array<juce::AudioBuffer<float>, kNumOscillators> oscillatorPreviewFrame;
    std::array<OscillatorVisualTelemetry, kNumOscillators> oscillatorVisualTelemetry;
    OscillatorVisualHistory oscillatorVisualHistory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DisplayTelemetry)
};
} // namespace OMBRIX::Processor
