// Filter type "Varislope LPF": four one-pole low-passes in a ladder with global
// feedback and a tanh input stage. The output is taken between stages, so the
// character control picks a slope of 6, 12, 18 or 24 dB per octave (crossfaded
// over the 5 ms control ramp). All four controls are smoothed per sample.
#pragma once

#include "engine/filters/BaseFilter.h"

#include <vector>

namespace OMBRIXFilters
{

class MultiModeLadderModel final : public BaseFilter
{
public:
    MultiModeLadderModel() = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Character 0..3 selects slope 0, 1/3, 2/3 or 1 (6 to 24 dB per octave). */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The ladder's own small-signal response at the tap that the slope picks. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

private:
    /** The output between stages: stage index 0..2 (y1..y3) and the fraction of the next one. */
    struct SlopeTap
    {
        int stage;
        float fraction;
    };

    static SlopeTap slopeTap (float slope) noexcept;

    struct StageRecord
    {
        float y1 = 0.0f, y2 = 0.0f, y3 = 0.0f, y4 = 0.0f, feedback = 0.0f;
    };

    bool stateIsFinite() const noexcept;

    std::vector<StageRecord> stageState;
    double sampleRate = 44100.0;
    juce::SmoothedValue<float> cutoffSmoother, resonanceSmoother, slopeSmoother, driveSmoother;
    float cutoffHz = 1000.0f;
    float resonance = 0.0f;
    float slope = 1.0f;
    float drive = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiModeLadderModel)
};

} // namespace OMBRIXFilters
