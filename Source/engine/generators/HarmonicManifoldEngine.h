/*
    Harmonic Manifold Engine: a sum of sine partials on a curved harmonic
    series. Partial n sits at n^(1 + curvature), pushed up or down by a signed
    spread and pulled by three Gaussian cluster attractors; the morph position
    moves curvature, spread and clusters and fades the upper partials. Each
    frame is rendered directly from the partials' table phases; signs,
    amplitude jitter and start phases come from a small table drawn from a seed.
*/
#pragma once

#include "engine/generators/IGenerator.h"
#include "engine/generators/PhasorSine.h"

#include <array>

namespace OMBRIX::Generators
{
class HarmonicManifoldEngine : public IGenerator
{
public:
    HarmonicManifoldEngine();

    void renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer) override;
    juce::String getName() const override;
    void mutate (float amount) override;
    std::vector<ParamInfo> getParameters() const override;
    using IGenerator::setParameter;
    using IGenerator::getParameter;
    void setParameter (int id, float value) override;
    float getParameter (int id) const override;
    std::vector<ParameterSnapshot> getParameterSnapshots() const override;
    void setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots) override;

    enum ParameterId
    {
        fundamentalId = 0, ///< Hz
        densityId,         ///< partial count (rounded)
        baseCurvatureId,
        curvatureMotionId,
        spreadBaseId,
        spreadMotionId,
        spreadCurveId,
        clusterBaseId,
        clusterMotionId,
        bodyId,
        brightnessId,
        oddEvenId,
        envelopeShapeId,
        normModeId
    };

    /** One partial's drawn sign (+1 or -1), amplitude jitter (near 1) and start phase (radians). */
    struct ManifoldPartial
    {
        float sign = 1.0f;
        float jitter = 1.0f;
        float phase = 0.0f;
    };

private:
    void rebuildPartialTable();

    std::array<float, 14> values;
    float sampleRate = 44100.0f;
    int frameSize = 2048;
    bool prepared = false;
    const uint32_t seed = 0x050C0B1Cu;
    std::vector<ManifoldPartial> partialTable;
    PhasorSineBank partialBank;

    JUCE_LEAK_DETECTOR (HarmonicManifoldEngine)
};
} // namespace OMBRIX::Generators
