/*
    Crystalline Formant: an exactly periodic frame from three excitation
    sources (a harmonic series of whole cycles per frame, a cluster of
    frame-periodic sines with hashed noise, and ten Gaussian crackle bursts),
    mixed, soft-saturated and sent through seven band-pass filters: four on
    vowel formants and three between them. The morph position moves the vowel,
    opens three overlapping bumps that fade parts in and out, and detunes the
    burst positions.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <array>

namespace OMBRIX::Generators
{
class CrystallineFormant : public IGenerator
{
public:
    CrystallineFormant();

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
        vowelId = 1,
        bandwidthId,
        noiseColourId,
        cracklinessId,
        formantSpreadId,
        gainId
    };

private:
    /** Band-pass biquad (constant skirt gain) in transposed direct form II. */
    struct BandPass
    {
        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;

        void design (float centreHz, float q) noexcept;
        float process (float in) noexcept;
    };

    void fillJitterTables() noexcept;

    std::array<float, 6> values;
    std::array<BandPass, 4> formantFilters;
    std::array<BandPass, 3> interFormantFilters;
    std::array<float, 32> t0 {}, t1 {}, t2 {}, t3 {};
    std::array<float, 10> v0 {}, v1 {}, v2 {};
    bool tablesFilled = false;

    JUCE_LEAK_DETECTOR (CrystallineFormant)
};
} // namespace OMBRIX::Generators
