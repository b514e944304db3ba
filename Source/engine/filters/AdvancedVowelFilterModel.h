// Filter type "Vowel": five band-pass sections tuned from a table of five vowels
// (shifted by the cutoff control), fed with the mono sum of the input, panned
// across the stereo field, with a character-dependent feedback path and a soft
// output limiter. The sections use fixed-storage coefficients, so retuning them
// on the audio thread allocates nothing.
#pragma once

#include "engine/ZeroPagedAudioBuffer.h"
#include "engine/filters/BaseFilter.h"
#include "engine/filters/BiquadSection.h"

#include <array>

namespace OMBRIXFilters
{

class AdvancedVowelFilterModel final : public BaseFilter
{
public:
    AdvancedVowelFilterModel();

    /** The feedback filters always keep two channels (left and right). */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Cutoff shifts the vowel formants; resonance sets Q (and, with character 1,
        sweeps the vowels); drive sets output drive and feedback amount; character:
        first vowel / vowel sweep / low-pass feedback / band-pass feedback. */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The small-signal response of the formants, their pan and the feedback path, as the power
        mean of the two output channels (the input is their mono sum). */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

    void makeResident() const noexcept override;

private:
    static constexpr int numFormants = 5;

    /** What the character makes of the resonance: the formants' Q, the vowel position 0..1 and the
        feedback filter's cutoff in Hz and resonance (characters 2 and 3). */
    struct Voicing
    {
        float q = 10.0f;
        float morphPosition = 0.0f;
        float feedbackCutoffHz = 0.0f;
        float feedbackResonance = 0.0f;
    };

    static Voicing voicingFor (int character, float resonance, double rate) noexcept;

    void processChunk (juce::dsp::AudioBlock<float>& block);
    void updateCoefficients (float newCutoffHz, float q, float morphPosition);
    float formantFrequency (int formant, int row, float fraction, float shift, double rate) const noexcept;
    bool stateIsFinite() const noexcept;

    std::array<BiquadSection, numFormants> sections;
    OMBRIX::ZeroPagedAudioBuffer workBuffer; // untouched until the model plays
    float cutoffHz = 20000.0f;
    float resonance = 0.0f;
    float drive = 0.0f;
    int character = 0;
    double sampleRate = 44100.0;
    std::array<float, numFormants> panLeft {}, panRight {};
    float lastCutoffHz = -1.0f, lastQ = -1.0f, lastMorph = -1.0f;
    bool coefficientsValid = false;
    juce::dsp::StateVariableTPTFilter<float> feedbackLowPass, feedbackBandPass;
    float feedbackLeft = 0.0f, feedbackRight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedVowelFilterModel)
};

} // namespace OMBRIXFilters
