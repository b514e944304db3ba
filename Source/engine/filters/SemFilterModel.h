// Filter type "SEM": one trapezoidal state-variable filter after a tanh input
// stage, whose output morphs from low-pass through a notch to band-pass under
// the character control. All four controls are smoothed per sample over 5 ms.
// The controls are atomics, so a setParameters from another thread while
// process runs is tolerated; process reads each control once per block.
#pragma once

#include "engine/filters/BaseFilter.h"

#include <atomic>
#include <vector>

namespace OMBRIXFilters
{

class SemFilterModel final : public BaseFilter
{
public:
    SemFilterModel() = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Clears the filter memories and jumps the smoothers to the current controls. */
    void reset() override;

    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Resonance gives Q 0.5..25, drive the input tanh gain, character 0..3 the
        morph position 0, 1/3, 2/3, 1 (low-pass towards band-pass). */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The filter's own small-signal response at the morph's mix of its outputs, with the drive's gain. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

private:
    struct ChannelState
    {
        float s1 = 0.0f, s2 = 0.0f;
    };

    static float qForResonance (float resonance) noexcept { return 0.5f + 24.5f * resonance; }
    bool stateIsFinite() const noexcept;

    double sampleRate = 44100.0;
    std::atomic<float> cutoff { 1000.0f }, resonance { 0.1f }, drive { 0.0f }, morph { 0.0f };
    float appliedCutoff = 1000.0f, appliedResonance = 0.1f, appliedDrive = 0.0f, appliedMorph = 0.0f;
    juce::SmoothedValue<float> cutoffSmoother, qSmoother, driveSmoother, morphSmoother;
    std::vector<ChannelState> channelState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SemFilterModel)
};

} // namespace OMBRIXFilters
