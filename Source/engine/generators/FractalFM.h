/*
    Fractal FM: an exactly periodic frame from a recursive phase-modulation
    chain. Up to eight modulator stages, each an integer multiple of the frame
    frequency, modulate one another from the deepest stage down to a carrier
    of one cycle per frame, which also modulates itself. A side sum of stage
    echoes, a small cluster of three sines and a tail sine are mixed in. The
    Ratio parameter picks one of six integer ratio sets; the morph position
    raises the index by up to 30 % and moves per-stage phase offsets.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
class FractalFM : public IGenerator
{
public:
    FractalFM();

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
        ratioId = 1,
        indexId,
        feedbackId,
        recursionDepthId, ///< whole number 1..8
        instabilityId,
        levelId
    };

private:
    void fillTables() noexcept;

    std::array<float, 8> p0 {}, p1 {}, r0 {}, r1 {}, r2 {};
    bool tablesFilled = false;
    float ratio = 2.0f;
    float index = 2.0f;
    float feedback = 0.0f;
    int depth = 3;
    float instability = 0.0f;
    float level = 0.9f;

    JUCE_LEAK_DETECTOR (FractalFM)
};
} // namespace OMBRIX::Generators
