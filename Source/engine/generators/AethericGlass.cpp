// Aetheric Glass frames: the partial sum runs in vector-register groups of partials whose
// phasors follow the exact phase accumulators, so continuity between frames is kept.
#include "engine/generators/AethericGlass.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"

#include <juce_dsp/juce_dsp.h>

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

/** Samples between re-anchoring the phasors on the exact phase accumulators. */
constexpr int phasorAnchorInterval = 64;

using PartialVector = juce::dsp::SIMDRegister<float>;
constexpr int vectorWidth = (int) PartialVector::SIMDNumElements;

/** Partials rendered side by side in vector registers, so the per-sample recurrences of
    neighbouring partials run independently of each other. */
constexpr int vectorsPerGroup = 2;
constexpr int partialLanes = vectorsPerGroup * vectorWidth;

/** Adds amplitude[l] * sin(2*pi*phi[l]) for partialLanes partials over n samples while
    advancing each phi by its increment per sample (one wrap by subtraction per sample), and
    leaves the advanced phases in phi. The sines come from rotating phasors re-anchored on the
    accumulated phases every few samples, so they follow the accumulators to within rounding
    while costing no sine call per sample. Unused lanes have amplitude 0 and increment 0. */
void addPartialGroup (float* out, int n, float* phi, const float* increment, const float* amplitude) noexcept
{
    const auto zero = PartialVector::expand (0.0f);
    const auto one = PartialVector::expand (1.0f);
    PartialVector phase[vectorsPerGroup] { zero, zero }, step[vectorsPerGroup] { zero, zero }, level[vectorsPerGroup] { zero, zero };
    PartialVector stepCos[vectorsPerGroup] { zero, zero }, stepSin[vectorsPerGroup] { zero, zero };
    PartialVector c[vectorsPerGroup] { zero, zero }, s[vectorsPerGroup] { zero, zero };

    for (int l = 0; l < partialLanes; ++l)
    {
        const auto v = (size_t) (l / vectorWidth);
        const auto lane = (size_t) (l % vectorWidth);
        const auto stepAngle = (double) kTwoPi * (double) increment[l];
        phase[v].set (lane, phi[l]);
        step[v].set (lane, increment[l]);
        level[v].set (lane, amplitude[l]);
        stepCos[v].set (lane, (float) std::cos (stepAngle));
        stepSin[v].set (lane, (float) std::sin (stepAngle));
    }

    for (int start = 0; start < n; start += phasorAnchorInterval)
    {
        for (int l = 0; l < partialLanes; ++l)
        {
            const auto v = (size_t) (l / vectorWidth);
            const auto lane = (size_t) (l % vectorWidth);
            const auto anchorAngle = (double) kTwoPi * (double) phase[v].get (lane);
            c[v].set (lane, (float) std::cos (anchorAngle));
            s[v].set (lane, (float) std::sin (anchorAngle));
        }

        const auto end = std::min (n, start + phasorAnchorInterval);

        for (int j = start; j < end; ++j)
        {
            auto contribution = s[0] * level[0];
            for (int v = 1; v < vectorsPerGroup; ++v)
                contribution += s[v] * level[v];
            out[j] += contribution.sum();

            for (int v = 0; v < vectorsPerGroup; ++v)
            {
                const auto advanced = phase[v] + step[v];
                phase[v] = advanced - (one & PartialVector::greaterThanOrEqual (advanced, one));

                const auto nextC = c[v] * stepCos[v] - s[v] * stepSin[v];
                s[v] = s[v] * stepCos[v] + c[v] * stepSin[v];
                c[v] = nextC;
            }
        }
    }

    for (int l = 0; l < partialLanes; ++l)
        phi[l] = phase[l / vectorWidth].get ((size_t) (l % vectorWidth));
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

    for (int first = 1; first <= partialCount; first += partialLanes)
    {
        float phi[partialLanes] {}, increment[partialLanes] {}, amplitude[partialLanes] {};
        const auto lanes = std::min (partialLanes, partialCount - first + 1);

        for (int l = 0; l < lanes; ++l)
        {
            const auto k = (float) (first + l);
            amplitude[l] = std::pow (1.0f / (k * slope + 1.0f), exponent) * (1.0f - 0.5f * k / count)
                           * 1.0f / (1.0f + 0.05f * k * effectiveDamping) * gain;
            increment[l] = (1.0f + stretch * k / count) * k * fundamental / kGeneratorSampleRate;
            phi[l] = phases[(size_t) (first + l - 1)];
        }

        addPartialGroup (out, n, phi, increment, amplitude);

        for (int l = 0; l < lanes; ++l)
        {
            // A non-finite control would poison the phase for every later frame.
            phases[(size_t) (first + l - 1)] = std::isfinite (phi[l]) ? phi[l] : 0.0f;
        }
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
