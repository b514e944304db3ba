/*
    The basic source of generator graphs: a saw, square, sine or triangle with
    a whole or fractional number of cycles per frame. Saw and square carry
    PolyBLEP corrections at their steps so their frames are band-limited; the
    morph position moves the square's pulse width. Combiners take these as
    children, and recipes build their graphs from them.
*/
#pragma once

#include "engine/generators/IGenerator.h"

namespace OMBRIX::Generators
{
class Source_Oscillator : public IGenerator
{
public:
    enum Waveform
    {
        saw = 0,
        square = 1,
        sine = 2,
        triangle = 3
    };

    /** waveform 0..3; ratio in cycles per frame; pulse widths (0..1) at morph 0 and morph 1. */
    Source_Oscillator (int waveform, float ratio, float pulseWidth, float pulseWidthAtMorph1);

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    void setParameter (const juce::String& name, float value) override;
    void setParameter (int id, float value) override;
    float getParameter (const juce::String& name) const override;
    float getParameter (int id) const override;
    int findParameterId (const juce::String& name) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;
    void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots) override;

    static constexpr int kRatioId = 100;
    static constexpr int kPulseWidthId = 101;

private:
    int waveform;
    float pulseWidthAtMorph0;
    float pulseWidthAtMorph1;
    float ratio;
    float basePulseWidth;
    float baseRatio;

    JUCE_LEAK_DETECTOR (Source_Oscillator)
};
} // namespace OMBRIX::Generators
