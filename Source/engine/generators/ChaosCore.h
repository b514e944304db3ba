/*
    Chaos Core: turns the trajectory of a chaotic system into a waveform. A
    Lorenz or Thomas attractor integrated with fourth-order Runge-Kutta and
    projected onto one axis, or the logistic map, is saturated, optionally
    bit-reduced with a wobbling bit depth, freed of DC and normalised. The
    morph position raises the chaos setting, speeds the integration and turns
    the projection. Every frame starts from the same state.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
class ChaosCore : public IGenerator
{
public:
    ChaosCore();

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
        attractorModelId = 0, ///< nearest whole number: 0 Lorenz, 1 Thomas, 2 logistic map
        chaosId,
        simulationRateId,
        projectionId,
        saturatorDriveId,
        quantumBitsId,
        zAxisEntropyId
    };

private:
    std::array<float, 7> values;
    const float lorenzSigma = 10.0f;
    const float lorenzBeta = 2.6666667f;

    JUCE_LEAK_DETECTOR (ChaosCore)
};
} // namespace OMBRIX::Generators
