/*
    Granular Hybrid: each frame scatters grains cut from a one-cycle sine seed.
    Every sample of every grain lands, with the grain's random amplitude, at a
    random position of the frame; a high texture smooths the result. The morph
    position moves the place in the seed from which grains are cut. The frame
    is random by design: every call draws from a freshly seeded generator.
*/
#pragma once

#include "engine/generators/IGenerator.h"

namespace OMBRIX::Generators
{
class GranularHybrid : public IGenerator
{
public:
    GranularHybrid();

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
        seedWaveId = 1, ///< stored and reported only
        grainSizeId,    ///< samples
        densityId,
        textureId
    };

private:
    juce::AudioBuffer<float> seed;
    int seedWave = 0;
    int grainSize = 64;
    float density = 0.5f;
    float texture = 0.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GranularHybrid)
};
} // namespace OMBRIX::Generators
