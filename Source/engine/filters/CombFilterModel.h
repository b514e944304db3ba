// Filter type "Comb": a feedback comb tuned to the played note. The cutoff
// control transposes the comb ±24 semitones around the note (the note itself at
// 10010 Hz); resonance is the feedback; drive picks the feedback polarity and
// the amount of all-pass diffusion in the loop; character sets a damping
// low-pass in the loop. The only model that uses the key frequency.
#pragma once

#include "engine/filters/BaseFilter.h"
#include "engine/filters/CombDelayLine.h"

#include <array>

namespace OMBRIXFilters
{

class CombFilterModel final : public BaseFilter
{
public:
    CombFilterModel();

    /** Sizes the delay line for 100 ms; the model keeps state for at most two channels. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Empties the delay line and the loop memories; the delay length stays. */
    void reset() override;

    /** The delay length follows the tuning one block late. */
    void process (juce::dsp::AudioBlock<float>& block) override;

    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The comb's small-signal response: its delay line with the loop's all-pass and damping. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

    void makeResident() const noexcept override;

private:
    /** The line's delay in samples at a rate, for a line of maximumDelay samples. */
    float delayInSamples (double rate, int maximumDelay) const noexcept;

    struct DiffusionState
    {
        float coefficient = 0.5f, x1 = 0.0f, y1 = 0.0f;
    };

    void applyDampingCutoff();
    bool stateIsFinite() const noexcept;

    CombDelayLine delayLine;
    juce::dsp::StateVariableTPTFilter<float> damping;
    std::array<DiffusionState, 2> diffusionState;
    double sampleRate = 44100.0;
    float combFrequencyHz = 1000.0f;
    float feedback = 0.0f;
    float diffusion = 0.0f;
    bool invertPolarity = false;
    float dampingCutoffHz = 18000.0f;
    size_t preparedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CombFilterModel)
};

} // namespace OMBRIXFilters
