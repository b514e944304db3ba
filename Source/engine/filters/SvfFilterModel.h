// Filter types "LP12", "HP12", "BP12", "Notch" and "Peak": one trapezoidal
// (topology-preserving transform) state-variable filter per channel with a fixed
// output mode, a drive gain and an output saturator chosen by the character.
#pragma once

#include "engine/filters/BaseFilter.h"

#include <vector>

namespace OMBRIXFilters
{

/** Output mode of the state-variable model; the filter type minus 1. */
enum class SvfMode : int
{
    lowPass = 0,
    highPass = 1,
    bandPass = 2,
    notch = 3,
    peak = 4
};

class SvfFilterModel final : public BaseFilter
{
public:
    /** A model with a fixed mode, cutoff 20000 Hz, resonance and drive 0. */
    explicit SvfFilterModel (SvfMode mode);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Resonance gives Q 0.5..25, drive a gain of 1..10 into the saturator that
        the character selects: tanh, cubic soft clip, hard clip, asymmetric tanh. */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The filter's own transfer function at its output tap, with the drive's gain. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

private:
    float saturate (float y) const noexcept;
    bool stateIsFinite() const noexcept;

    SvfMode mode;
    double sampleRate = 44100.0;
    float cutoffHz = 20000.0f;
    float resonance = 0.0f;
    float drive = 0.0f;
    int character = 0;
    std::vector<float> s1, s2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvfFilterModel)
};

} // namespace OMBRIXFilters
