/*
    Spectral Lattice Resonator: resonant partials on the points of a small
    integer lattice. A point's distance from the origin sets its amplitude; its
    rotated coordinates, measured in one of three lattice metrics, set its
    frequency as a multiple of the fundamental. The morph position rotates the
    lattice, stretches the frequencies, scatters the amplitudes and slopes
    their decay. The 64 frames of a table are rendered once into a cache
    (each continuing the partial phases of the one before) and every
    renderFrame interpolates between two cached frames.
*/
#pragma once

#include "engine/generators/IGenerator.h"
#include "engine/generators/PhasorSine.h"

#include <array>
#include <mutex>

namespace OMBRIX::Generators
{
class SpectralLatticeResonator : public IGenerator
{
public:
    SpectralLatticeResonator();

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
        latticeTypeId,     ///< rounded: 0 Euclidean 2D, 1 Golden 2D, 2 3D Resonant
        densityId,         ///< lattice extent 1..16
        focusId,
        spectralTiltId,
        stretchId,
        rotationId,
        diffusionId,
        decaySlopeId,
        phaseRandomId,
        latticePowerId,
        brightnessId,
        normModeId
    };

    static constexpr int kCachedFrames = 64;

    /** One lattice point and its distance from the origin. */
    struct LatticePoint
    {
        int i, j, k;
        float norm;
    };

    /** The lattice as last built (for inspection; built on the first render). */
    std::vector<LatticePoint> getLattice() const;

private:
    void prepareFor (int numSamples);
    void buildLattice();
    void drawInitialPhases();
    void rebuildFrameCache();
    void renderDirect (float morph, juce::AudioBuffer<float>& buffer);

    std::array<float, 13> values;
    float sampleRate = 44100.0f;
    int frameSize = 2048;
    bool prepared = false;
    const uint32_t seed = 0x3D233B26u;
    std::vector<LatticePoint> lattice;
    std::vector<float> initialPhases;
    std::vector<float> runningPhases;
    std::vector<float> frameCache;
    juce::AudioBuffer<float> scratch;
    PhasorSineBank partialBank;
    bool latticeDirty = true;
    bool framesDirty = true;
    mutable std::mutex cacheLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralLatticeResonator)
};
} // namespace OMBRIX::Generators
