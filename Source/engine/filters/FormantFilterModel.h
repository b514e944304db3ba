// Filter type "Formant": three band-pass resonators at 800, 1150 and 2900 Hz,
// shifted together by the cutoff control (×0.5 at 20 Hz to ×2 at 20 kHz), run in
// series on a working copy of the signal that is tapped after each resonator,
// with optional drive and output shaping by character.
#pragma once

#include "engine/ZeroPagedAudioBuffer.h"
#include "engine/filters/BaseFilter.h"

#include <array>

namespace OMBRIXFilters
{

class FormantFilterModel final : public BaseFilter
{
public:
    FormantFilterModel();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Cutoff shifts the formants, resonance gives Q 5..25, drive an input gain
        (not with character 0); character 1..3 shapes the output. */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The resonators' own small-signal response: the sum of the three taps of the series, with the drive's gain. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

    void makeResident() const noexcept override;

    /** The formant shift factor for a cutoff in Hz: 0.5 at 20 Hz, 1 at 6680 Hz, 2 at 20 kHz. */
    static float formantShift (float cutoffHz) noexcept;

private:
    void processChunk (juce::dsp::AudioBlock<float>& block);
    void updateFormantFilters();
    float shape (float y) const noexcept;

    std::array<juce::dsp::StateVariableTPTFilter<float>, 3> formantFilters;
    OMBRIX::ZeroPagedAudioBuffer workBuffer; // untouched until the model plays
    float cutoffHz = 20000.0f;
    float resonance = 0.0f;
    float drive = 0.0f;
    int character = 0;
    double sampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FormantFilterModel)
};

} // namespace OMBRIXFilters
