// Granular Hybrid frames: grains scattered sample by sample from a freshly seeded generator.
#include "engine/generators/GranularHybrid.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// Adds short runs of a stored sine table at random places in the output, smooths the sum when the
// texture is high and then limits its level. The constructor fills the table once and renderFrame
// only reads it, so a parameter change shows in the next frame without any rebuild. Grain size and
// density are brought into a workable range while rendering, not when they are set.
constexpr std::array<LeafParameterSpec, 4> parameterTable { {
    { 1, "Seed Wave", 0.0f, 3.0f, 0.0f },
    { 2, "Grain Size", 8.0f, 512.0f, 64.0f },
    { 3, "Density", 0.01f, 1.0f, 0.5f },
    { 4, "Texture", 0.0f, 1.0f, 0.5f },
} };

constexpr int seedLength = 2048;

/** The stored whole numbers keep to a range any later arithmetic can take. */
constexpr int storedIntegerLimit = 1000000000;
} // namespace

GranularHybrid::GranularHybrid()
    : seed (1, seedLength)
{
    auto* samples = seed.getWritePointer (0);
    // The factor is exactly 1/2048, so the table holds one full cycle with its peak at sample 512.
    for (int i = 0; i < seedLength; ++i)
        samples[i] = std::sin (kTwoPi * ((float) i * 0.00048828125f));
}

void GranularHybrid::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    juce::Random random;
    const auto grainCount = truncateClamped (density * 128.0f, 1, 256);
    const auto g = grainSize;
    const auto lastStart = std::max (seedLength - g - 1, 0);
    const auto centreValue = (float) lastStart * morphPosition * 0.9f;
    // Converting a NaN or an out-of-range float to int is undefined, hence the finite test and the
    // limits, which also leave room to add the offset.
    const auto centre = std::isfinite (centreValue) ? (int) juce::jlimit (-1.0e9f, 1.0e9f, centreValue) : 0;
    const auto offsetRange = std::max (lastStart / 10, 1);
    const auto* seedSamples = seed.getReadPointer (0);
    auto* out = buffer.getWritePointer (0);

    for (int grain = 0; grain < grainCount; ++grain)
    {
        // A grain as long as the table is skipped, so such a size gives silence; 2047 samples
        // still fit, starting at 0.
        if (g >= seedLength)
            continue;

        const auto e = random.nextInt (offsetRange);
        const auto start = juce::jlimit (0, lastStart, centre + e - e / 2);
        const auto amplitude = (0.5f * random.nextFloat() + 0.5f) * (1.0f - 0.8f * texture);

        for (int i = 0; i < g && start + i < seedLength; ++i)
        {
            const auto position = random.nextInt (n);
            out[position] += amplitude * seedSamples[start + i];
        }
    }

    // Works in place, so each sample averages with an already smoothed neighbour: a lone 1 becomes
    // 0.5, 0.25, 0.125 and so on.
    if (texture > 0.6f && n > 1)
        for (int i = 1; i < n; ++i)
            out[i] = (out[i - 1] + out[i]) * 0.5f;

    zeroNonFinite (out, n);

    // Gain only ever reduces: a peak of 1.6 is halved to 0.8, while one of 0.5 is left alone. The
    // 0.1 floor means peaks above 8 end higher than 0.8.
    const auto peak = buffer.getMagnitude (0, 0, n);
    if (peak > 0.000001f)
        buffer.applyGain (juce::jlimit (0.1f, 1.0f, 0.8f / peak));
}

juce::String GranularHybrid::getName() const
{
    return "Granular Hybrid";
}

void GranularHybrid::mutate (float amount)
{
    juce::Random random;
    density = juce::jlimit (0.01f, 1.0f, density + (random.nextFloat() - 0.5f) * 0.2f * amount);
}

std::vector<ParamInfo> GranularHybrid::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void GranularHybrid::setParameter (int id, float value)
{
    switch (id)
    {
        case seedWaveId: seedWave = roundClamped (value, -storedIntegerLimit, storedIntegerLimit); break;
        case grainSizeId: grainSize = roundClamped (value, -storedIntegerLimit, storedIntegerLimit); break;
        case densityId: density = value; break;
        case textureId: texture = value; break;
        default: break;
    }
}

float GranularHybrid::getParameter (int id) const
{
    switch (id)
    {
        case seedWaveId: return (float) seedWave;
        case grainSizeId: return (float) grainSize;
        case densityId: return density;
        case textureId: return texture;
        default: return 0.0f;
    }
}

std::vector<ParameterSnapshot> GranularHybrid::getParameterSnapshots() const
{
    // The values must follow the row order of the table.
    return leafSnapshots (parameterTable, { (float) seedWave, (float) grainSize, density, texture });
}
} // namespace OMBRIX::Generators
