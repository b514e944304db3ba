// Filter type "Phase Filter": a cascade of 2, 4, 6 or 8 second-order all-pass
// stages (chosen by character) with global feedback around it, per channel for
// left and right. A change of stage count crossfades from the old cascade,
// which keeps running on the same input, to the new one over 30 ms. Both
// cascades live in fixed storage, so a character change on the audio thread
// allocates nothing.
#pragma once

#include "engine/filters/BaseFilter.h"
#include "engine/filters/BiquadSection.h"

#include <array>

namespace OMBRIXFilters
{

class PhaseFilterModel final : public BaseFilter
{
public:
    /** A cascade of 4 stages at 1000 Hz. */
    PhaseFilterModel();

    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Clears both cascades and the feedback memories and ends any crossfade. */
    void reset() override;

    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Resonance is the feedback (at most 0.98, 0.96 or 0.94 by stage count),
        drive an output tanh, character 0..3 gives 2, 4, 6 or 8 stages. */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The response of the cascade inside its feedback loop, with the drive's small-signal gain. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

    /** Makes the current cascade n stages long (1..8); new stages pass audio
        unchanged until the next setParameters. */
    void setStageCount (int n);

private:
    static constexpr int maxStages = 8;

    struct Stage
    {
        BiquadSection left, right;
    };

    using Cascade = std::array<Stage, maxStages>;

    Cascade& current() noexcept { return cascades[(size_t) currentIndex]; }
    Cascade& retiring() noexcept { return cascades[(size_t) (1 - currentIndex)]; }
    static void resetCascade (Cascade& cascade) noexcept;
    bool stateIsFinite() const noexcept;

    std::array<Cascade, 2> cascades;
    int currentIndex = 0;
    int currentCount = 0;
    int retiringCount = 0;
    bool crossfading = false;
    juce::SmoothedValue<float> crossfadeSmoother;
    juce::dsp::ProcessSpec spec { 0.0, 0, 0 };
    double sampleRate = 44100.0;
    float cutoffHz = 1000.0f;
    float feedback = 0.0f;
    float drive = 0.0f;
    int stageCount = 0;
    float lastLeft = 0.0f, lastRight = 0.0f;
    float retiringLastLeft = 0.0f, retiringLastRight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaseFilterModel)
};

} // namespace OMBRIXFilters
