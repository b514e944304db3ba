/*
    Phase-modulation combiner of generator graphs: every output sample reads
    the carrier's frame at a position displaced by the modulator's frame. The
    morph position moves the modulation index. Children can be any generators,
    combiners included; their parameters appear under "carrier." and
    "modulator." key paths, and a by-id write reaches both children.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <memory>

namespace OMBRIX::Generators
{
class Combiner_FM : public IGenerator
{
public:
    /** Takes over both children; index (0..16) at morph 0 and at morph 1. */
    Combiner_FM (std::unique_ptr<IGenerator> carrier,
                 std::unique_ptr<IGenerator> modulator,
                 float indexAtMorph0,
                 float indexAtMorph1);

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

    static constexpr int kIndexId = 200;

private:
    std::unique_ptr<IGenerator> carrier;
    std::unique_ptr<IGenerator> modulator;
    float indexAtMorph0;
    float indexAtMorph1;
    float baseIndex;
    juce::AudioBuffer<float> carrierBuffer;
    juce::AudioBuffer<float> modulatorBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combiner_FM)
};
} // namespace OMBRIX::Generators
