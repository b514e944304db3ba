/*
    Spectral Modal: a struck resonant body. A set of modes (frequency ratio,
    amplitude, start phase) follows from material, stiffness, strike and
    geometry; each of 64 cached frames places the modes in a spectrum with a
    per-mode exponential decay over the frame index and transforms it back.
    renderFrame only interpolates between the two cached frames nearest to the
    morph position, so the morph axis plays the body's decay. The cache is
    rebuilt lazily on the first render after an effective parameter change.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>
#include <mutex>

namespace OMBRIX::Generators
{
class SpectralModalGenerator : public IGenerator
{
public:
    SpectralModalGenerator();

    /** The morph position is limited to 0..1 (a NaN counts as 0). */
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
        materialId = 1, ///< 0..4: whole part picks the mode type and seeds the random ratios
        stiffnessId,
        dampingId,
        strikeId,
        geometryId,
        bloomId
    };

    static constexpr int kTableFrames = 64;

private:
    void rebuildTable();

    std::vector<float> frameTable; ///< kTableFrames frames of 2048 samples, frame after frame
    bool stale = true;
    mutable std::mutex tableLock;
    std::array<float, 6> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralModalGenerator)
};
} // namespace OMBRIX::Generators
