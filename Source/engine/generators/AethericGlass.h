/*
    Aetheric Glass: up to 256 sine partials on a stretched (inharmonic) series
    with a spectral tilt, a damping roll-off and an overall gain. The partials
    keep their phases from one frame to the next, so consecutive frames are
    consecutive stretches of one continuous signal (about ten cycles of the
    fundamental per frame at the defaults).
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
class AethericGlass : public IGenerator
{
public:
    AethericGlass();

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
        fundamentalId = 1, ///< Hz
        inharmonicityId,
        densityId,
        spectralTiltId,
        dampingId,
        brightnessId
    };

private:
    std::array<float, 6> values;
    std::vector<float> phases; ///< per partial, in cycles; grows, never shrinks

    JUCE_LEAK_DETECTOR (AethericGlass)
};
} // namespace OMBRIX::Generators
