/*
    Phase Scatter: an exactly periodic frame made by warping the read position
    of a frame-periodic waveform. A few Gaussian glints displace the phase
    locally, Gaussian swirls add a modulation term, and a saturated mixture of
    phase-modulated sines and up to 48 harmonics is blended with a plain
    additive layer.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
class PhaseScatter : public IGenerator
{
public:
    PhaseScatter();

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    using IGenerator::setParameter;
    using IGenerator::getParameter;
    void setParameter (int id, float value) override;
    float getParameter (int id) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;

    enum ParameterId
    {
        scatterId = 1,
        spreadId,
        mixId
    };

private:
    void fillTables() noexcept;

    std::array<float, 3> values;
    std::array<float, 48> jitterA {}, jitterB {};
    std::array<float, 6> glintPosition {}, glintWidth {}, glintSign {}, glintPhase {};
    bool tablesFilled = false;

    JUCE_LEAK_DETECTOR (PhaseScatter)
};
} // namespace OMBRIX::Generators
