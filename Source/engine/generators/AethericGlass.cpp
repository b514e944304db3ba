#include "engine/generators/AethericGlass.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
constexpr std::array<LeafParameterSpec, 6> parameterTable { {
    { 1, "Fundamental", 20.0f, 2000.0f, 220.0f },
    { 2, "Inharmonicity", 0.0f, 1.0f, 0.0f },
    { 3, "Density", 0.01f, 1.0f, 0.5f },
    { 4, "Spectral Tilt", -1.0f, 1.0f, 0.0f },
    { 5, "Damping", 0.0f, 1.0f, 0.5f },
    { 6, "Brightness", 0.0f, 1.0f, 0.5f },
} };

constexpr int maxPartials = 256;

/** Samples between re-anchoring the phasor on the exact phase accumulator. */
constexpr int phasorAnchorInterval = 64;

/** Adds amplitude * sin(2*pi*phi) over n samples while advancing phi by increment per sample
    (one wrap by subtraction per sample). The sine comes from a rotating phasor that is
    re-anchored on the accumulated phase every few samples, so it follows the accumulator
    to within rounding while costing no sine call per sample. */
float addPartial (float* out, int n, float phi, float increment, float amplitude) noexcept
{
    const auto stepAngle = (double) kTwoPi * (double) increment;
    const auto stepCos = std::cos (stepAngle);
    const auto stepSin = std::sin (stepAngle);

    for (int start = 0; start < n; start += phasorAnchorInterval)
    {
        const auto anchorAngle = (double) kTwoPi * (double) phi;
        auto c = std::cos (anchorAngle);
        auto s = std::sin (anchorAngle);
        const auto end = std::min (n, start + phasorAnchorInterval);

        for (int j = start; j < end; ++j)
        {
            out[j] += (float) s * amplitude;
            phi += increment;
            if (phi >= 1.0f)
                phi -= 1.0f;

            const auto nextC = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = nextC;
        }
    }

    return phi;
}
} // namespace

AethericGlass::AethericGlass()
    : values (leafDefaults (parameterTable))
{
}

void AethericGlass::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();

    const auto n = buffer.getNumSamples();
    const auto& [fundamental, inharmonicity, density, tilt, damping, brightness] = values;
    const auto m = morphPosition;

    const auto partialCount = truncateClamped (density * 255.0f + 1.0f, 4, maxPartials);
    if ((int) phases.size() < partialCount)
        phases.resize ((size_t) partialCount, 0.0f);

    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    const auto stretch = 2.0f * std::pow (inharmonicity, 1.5f);
    const auto effectiveTilt = tilt - 0.5f * m;
    const auto slope = 1.0f - 0.5f * effectiveTilt;
    const auto exponent = 2.0f * (1.0f - effectiveTilt) + 1.0f;
    const auto effectiveDamping = damping + (1.0f - damping) * 0.8f * m;
    const auto gain = brightness * (1.0f - 0.3f * m);
    const auto count = (float) partialCount;
    auto* out = buffer.getWritePointer (0);

    for (int index = 1; index <= partialCount; ++index)
    {
        const auto k = (float) index;
        const auto amplitude = std::pow (1.0f / (k * slope + 1.0f), exponent) * (1.0f - 0.5f * k / count)
                               * 1.0f / (1.0f + 0.05f * k * effectiveDamping);
        const auto increment = (1.0f + stretch * k / count) * k * fundamental / kGeneratorSampleRate;
        auto& phase = phases[(size_t) index - 1];
        phase = addPartial (out, n, phase, increment, amplitude * gain);

        // A non-finite control would poison the phase for every later frame.
        if (! std::isfinite (phase))
            phase = 0.0f;
    }

    zeroNonFinite (out, n);

    const auto peak = buffer.getMagnitude (0, 0, n);
    if (peak > 0.000001f)
        buffer.applyGain (juce::jlimit (0.2f, 1.0f, 0.95f / peak));
}

juce::String AethericGlass::getName() const
{
    return "Aetheric Glass";
}

void AethericGlass::mutate (float amount)
{
    juce::Random random;
    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();

    values[1] = juce::jlimit (0.0f, 1.0f, values[1] + (2.0f * r1 - 1.0f) * 0.2f * amount);
    values[2] = juce::jlimit (0.01f, 1.0f, values[2] + (r2 - 0.5f) * 0.3f * amount);
    values[4] = juce::jlimit (0.0f, 1.0f, values[4] + (r3 - 0.5f) * 0.2f * amount);
}

std::vector<ParamInfo> AethericGlass::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void AethericGlass::setParameter (int id, float value)
{
    if (id >= fundamentalId && id <= brightnessId)
        values[(size_t) (id - fundamentalId)] = value;
}

float AethericGlass::getParameter (int id) const
{
    return id >= fundamentalId && id <= brightnessId ? values[(size_t) (id - fundamentalId)] : 0.0f;
}

std::vector<ParameterSnapshot> AethericGlass::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}
} // namespace OMBRIX::Generators
