// The unison state that every unison oscillator of the voice shares: its
// inputs, its layout, the note's random draws, the drift and the per-voice
// values hoisted out of the sample loop (interval, cents-law factor, beat
// offset, pan-law gains).
//
// The layout and the hoisted values are recomputed only when an input
// changes; the random draws belong to the note and are taken at start, so a
// recomputation never re-randomises the layout. The oscillators ask for the
// detuned, drifted frequency of every lane, computed four lanes at a time,
// and for how the drift moves it per sample until its next control point.
#pragma once

#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/UnisonDrift.h"
#include "engine/oscillators/UnisonLayout.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace OMBRIX::Oscillators
{
class UnisonVoices
{
public:
    UnisonVoices();

    //==============================================================================
    /** Note start: seeds the drift and the layout's draws from the 32-bit note seed and writes every voice's start phase (cycles, 0..1). */
    void start (uint32_t seed, float* startPhases) noexcept;

    /** Unison voice count, clamped to 1..16. */
    void setVoiceCount (int count) noexcept;

    /** Detune and stereo spread, each 0..1 (non-finite counts as 0). */
    void setDetuneSpread (float detune, float spread) noexcept;

    /** Blend, phase randomisation and drift (0..1 each, non-finite counts as 0) and the layout mode 0..6. */
    void setShape (float blend, float phaseRandom, float drift, int mode) noexcept;

    /** Stores all inputs at once; nothing is recomputed unless they changed. */
    void setSettings (const UnisonSettings& settings) noexcept;

    /** The inputs in use (clamped). */
    const UnisonSettings& getSettings() const noexcept { return settings; }

    /** The current layout (recomputed first when its inputs changed). */
    const UnisonLayout& getLayout() noexcept;

    //==============================================================================
    /** Recomputes the layout and the hoisted values when an input changed; true when it did. */
    bool refreshIfNeeded() noexcept
    {
        if (! dirty)
            return false;

        refresh();
        return true;
    }

    /** Advances the drift one sample at the internal rate in Hz; true when its per-sample steps changed. */
    bool advanceDrift (double sampleRate) noexcept { return drift.advance (sampleRate, layout.count); }

    /** Lanes to render: the voice count rounded up to whole SIMD registers (extra lanes have gain 0). */
    int getActiveLanes() const noexcept { return activeLanes; }

    /** Writes the detuned, drifted frequency in Hz of each active lane for a voice frequency in Hz (16-float aligned output). */
    void computeFrequencies (float frequency, float* lanes) const noexcept;

    /** Writes the detuned frequency in Hz of each active lane for a voice frequency in Hz, before the
        drift: a lane's frequency is d + d × (the drift's ratio offset), d this value (16-float aligned output). */
    void computeDetunedFrequencies (float frequency, float* lanes) const noexcept;

    /** The drift, for renders that step it in runs. */
    const UnisonDrift& getDrift() const noexcept { return drift; }

    /** Advances the drift count samples inside its present control interval (see UnisonDrift). */
    void advanceDriftInsideInterval (int count, double sampleRate) noexcept { drift.advanceInsideInterval (count, sampleRate); }

    /** Writes how much each lane's frequency in Hz moves per sample under the drift, while the voice
        frequency and the control interval stay the same (16-float aligned output; 0 without drift). */
    void computeFrequencySteps (float frequency, float* steps) const noexcept;

    /** Left gains of the lanes (amplitude × pan law), 16 floats, aligned. */
    const float* getGainsLeft() const noexcept { return gainsLeft.data(); }

    /** Right gains of the lanes (amplitude × pan law), 16 floats, aligned. */
    const float* getGainsRight() const noexcept { return gainsRight.data(); }

private:
    void refresh() noexcept;

    alignas (16) std::array<float, kMaxUnisonVoices> intervals {};
    alignas (16) std::array<float, kMaxUnisonVoices> centsRatios {}; // cents-law factor × interval
    alignas (16) std::array<float, kMaxUnisonVoices> beatOffsets {}; // fixed-beat offset in Hz
    alignas (16) std::array<float, kMaxUnisonVoices> gainsLeft {};
    alignas (16) std::array<float, kMaxUnisonVoices> gainsRight {};
    float lawBlend = 0.0f;
    int activeLanes = kLanesPerRegister;

    UnisonSettings settings;
    UnisonLayout layout;
    UnisonRandomDraws draws;
    UnisonDrift drift;
    bool dirty = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnisonVoices)
};
} // namespace OMBRIX::Oscillators
