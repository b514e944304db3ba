/*
    Crossfade combiner of generator graphs: the frame is a blend of two child
    generators, the morph position moving the blend between its two ends. The
    children's parameters appear under "a." and "b." key paths; a by-id write
    reaches both children.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <memory>

namespace OMBRIX::Generators
{
class Combiner_Mixer : public IGenerator
{
public:
    /** Takes over both children; mix (0 all A, 1 all B) at morph 0 and at morph 1. */
    Combiner_Mixer (std::unique_ptr<IGenerator> a,
                    std::unique_ptr<IGenerator> b,
                    float mixAtMorph0,
                    float mixAtMorph1);

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    void setParameter (const juce::String& name, float value) override;
    void setParameter (int id, float value) override;
    float getParameter (const juce::String& name) const override;
    float getParameter (int id) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;
    void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots) override;

private:
    std::unique_ptr<IGenerator> a;
    std::unique_ptr<IGenerator> b;
    float mixAtMorph0;
    float mixAtMorph1;
    juce::AudioBuffer<float> bufferA;
    juce::AudioBuffer<float> bufferB;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combiner_Mixer)
};
} // namespace OMBRIX::Generators
