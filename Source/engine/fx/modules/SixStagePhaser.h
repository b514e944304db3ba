/*
    SixStagePhaser: JUCE's six-stage phaser (juce::dsp::Phaser), sample for
    sample the same sum: an LFO read every fourth sample sweeps six
    first-order topology-preserving-transform allpasses between 20 Hz and
    20 kHz (or 0.49 of the rate) on a log scale around the centre
    frequency, with feedback from the last stage's output and a linear
    dry/wet mix. All six stages of every channel always share one cutoff,
    so each sweep step works out its coefficient (a tangent) once, where
    JUCE's stages each work out the same one for themselves at every step
    of every channel; and two channels run through the stages side by side,
    so that the chain of six stages one sample of a channel waits on
    overlaps the other channel's. Everything is made in prepare; process
    neither locks nor allocates.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace Vavavovuz
{
class SixStagePhaser
{
public:
    SixStagePhaser();

    /** The LFO's rate in Hz, below 100. */
    void setRate (float newRateHz);
    /** The LFO's depth, 0..1. */
    void setDepth (float newDepth);
    /** The centre of the sweep in Hz, below half the rate. */
    void setCentreFrequency (float newCentreHz);
    /** The share of the last stage's output fed back, -1..1. */
    void setFeedback (float newFeedback);
    /** The wet share of the output, 0..1. */
    void setMix (float newMix);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

private:
    static constexpr int kNumStages = 6;
    /** Samples between two steps of the sweep. */
    static constexpr int kStepSamples = 4;

    void update();
    /** Runs N channels from firstChannel through the stages together, from the block's first sample on. */
    template <size_t N>
    void processChannels (size_t firstChannel, const float* const* inputs, float* const* outputs, size_t numSamples,
                          float heldCoefficient) noexcept;
    /** The allpasses' coefficient G = g / (1 + g), g = tan (pi fc / fs), for a cutoff in Hz. */
    float coefficientFor (float cutoffHz) const noexcept;

    juce::dsp::Oscillator<float> osc;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> oscVolume;
    std::vector<juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>> feedbackVolume { 2 };
    juce::dsp::DryWetMixer<float> dryWet;
    std::vector<float> lastOutput { 2 };
    std::vector<std::array<float, kNumStages>> stageStates { 2 }; ///< per channel
    juce::AudioBuffer<float> bufferFrequency;
    std::vector<float> stepCoefficients; ///< one for each step of the sweep in the block
    float cutoffHz = 1000.0f;            ///< the stages' cutoff since the last step
    float normCentreFrequency = 0.5f;
    double sampleRate = 44100.0;
    int updateCounter = 0;
    float rate = 1.0f, depth = 0.5f, feedback = 0.0f, mix = 0.5f, centreFrequency = 1300.0f;

    JUCE_DECLARE_NON_COPYABLE (SixStagePhaser)
};
} // namespace Vavavovuz
