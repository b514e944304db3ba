// Harmonic Manifold Engine frames: curved, spread and clustered partial frequencies,
// summed through the phasor bank from their seeded table phases.
#include "engine/generators/HarmonicManifoldEngine.h"

#include "engine/generators/FrameConditioning.h"
#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// Renders a frame as a sum of sine partials whose frequencies are bent away from the harmonic
// series by amounts that move with the morph position. A table of random sign, jitter and phase
// per partial is derived from a hash of settings and seed, so equal settings give equal frames.
// renderFrame builds that table on first use or when the frame length changes, while mutate and a
// density change rebuild it at once. Each frame then refills the shared partial bank, sums it and
// conditions the result. Rows must stay in id order, because ids index both this table and the
// values.
constexpr std::array<LeafParameterSpec, 14> parameterTable { {
    { 0, "HME Fundamental", 20.0f, 400.0f, 110.0f },
    { 1, "HME Density", 8.0f, 64.0f, 32.0f },
    { 2, "HME Base Curvature", -0.6f, 0.6f, 0.0f },
    { 3, "HME Curvature Motion", -0.8f, 0.8f, 0.25f },
    { 4, "HME Spread Base", 0.0f, 0.3f, 0.05f },
    { 5, "HME Spread Motion", -0.3f, 0.3f, 0.15f },
    { 6, "HME Spread Curve", 0.5f, 2.0f, 1.0f },
    { 7, "HME Cluster Base", 0.0f, 1.0f, 0.0f },
    { 8, "HME Cluster Motion", -1.0f, 1.0f, 0.6f },
    { 9, "HME Body", 0.5f, 3.0f, 1.3f },
    { 10, "HME Brightness", 0.0f, 1.0f, 0.5f },
    { 11, "HME Odd/Even", -1.0f, 1.0f, 0.0f },
    { 12, "HME Envelope Shape", 0.0f, 1.0f, 0.4f },
    { 13, "HME Norm Mode", 0.0f, 1.0f, 0.0f },
} };

int partialCountFor (float density) noexcept
{
    return roundClamped (density, 8, 128);
}

float gaussian (float q, float centre, float width) noexcept
{
    const auto d = q - centre;
    return std::exp (-(d * d) / (2.0f * width * width));
}
} // namespace

HarmonicManifoldEngine::HarmonicManifoldEngine()
    : values (leafDefaults (parameterTable))
{
}

void HarmonicManifoldEngine::rebuildPartialTable()
{
    const auto count = partialCountFor (values[densityId]);

    // Folds the bit patterns, not rounded values, into the seed: densities 32.0 and 32.3 both give
    // 32 partials but different signs and phases.
    uint32_t h = 0;
    for (const auto value : { values[fundamentalId], values[densityId], values[baseCurvatureId], values[spreadCurveId] })
        h ^= floatBits (value) + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= seed;

    juce::Random random ((juce::int64) h);
    partialTable.resize ((size_t) count);
    for (auto& partial : partialTable)
    {
        // The draw order of sign, jitter and phase is part of the result; changing it alters the
        // sound of every setting. Jitter stays within 0.98 to 1.02.
        partial.sign = random.nextBool() ? 1.0f : -1.0f;
        partial.jitter = 1.0f + (2.0f * random.nextFloat() - 1.0f) * 0.02f;
        partial.phase = random.nextFloat() * kTwoPi;
    }
}

void HarmonicManifoldEngine::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    const auto n = buffer.getNumSamples();

    if (! prepared || n != frameSize)
    {
        sampleRate = sampleRate > 1.0f ? sampleRate : kGeneratorSampleRate;
        prepared = true;
        frameSize = n < 1 ? kGeneratorFrameSize : n;
        rebuildPartialTable();
    }

    buffer.clear();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    const auto& v = values;
    const auto count = partialCountFor (v[densityId]);
    const auto fundamental = v[fundamentalId];
    // Written as a negation so that NaN is rejected too; the frame stays silent.
    if (! (fundamental > 0.0f))
        return;

    const auto m = std::isfinite (morphPosition) ? morphPosition : 0.0f;
    const auto sr = sampleRate;
    // An exponent of 1 gives the harmonic series. With the default motion of 0.25 and m at 1 it is
    // 1.25, which moves partial 2 from 2 to about 2.38 times the fundamental.
    const auto exponent = 1.0f + v[baseCurvatureId] + m * v[curvatureMotionId];
    const auto spread = v[spreadBaseId] + m * v[spreadMotionId];
    const auto cluster = v[clusterBaseId] + m * v[clusterMotionId];
    // Falls from 1 at m = 0 to 0.02 at m = 1, so the partials never vanish entirely; the default
    // shape gives about 0.42 halfway.
    const auto envelope = 0.02f + 0.98f * std::pow (1.0f - Math::clampUnitSaturating (m), 0.5f + 2.0f * v[envelopeShapeId]);
    const auto angularStep = (double) kTwoPi / (double) std::max (sr, 1.0f);
    auto* out = buffer.getWritePointer (0);
    partialBank.clear();

    for (int p = 0; p < count; ++p)
    {
        const auto k = (float) (p + 1);
        const auto entry = partialTable.empty() ? ManifoldPartial {}
                                                : partialTable[(size_t) std::min (p, (int) partialTable.size() - 1)];

        const auto q = std::pow (std::max (k, 0.001f), exponent);

        // Detuning grows with the partial number, and the table's sign picks its direction. At
        // spread 0.05 and curve 1, partial 16 of 32 moves by 2.5 percent and the last by the full
        // 5. A negative spread means none.
        float o = 0.0f;
        if (! (spread < 0.0f) && std::min (spread, 0.5f) > 0.00001f)
            o = std::min (spread, 0.5f) * std::pow (Math::clampUnitSaturating (k / (float) count), v[spreadCurveId]) * entry.sign;

        float G = 0.0f;
        if (! (cluster < 0.0f) && std::min (cluster, 1.0f) > 0.00001f)
        {
            const auto A = gaussian (q, 2.0f * (1.0f + 0.1f * m), 0.6f + 0.2f * m);
            const auto B = gaussian (q, 3.0f * (1.0f - 0.05f * m), 0.9f + 0.3f * m);
            const auto C = gaussian (q, 5.0f * (1.0f + 0.15f * m), 1.2f + 0.4f * m);
            // Dividing by the sum makes this a weighted average, so the shift stays between -0.4
            // and 0.6 fundamentals at full cluster. For q = 2 and m = 0 it is about 0.04. Partials
            // far from all three centres have almost no weight and are not shifted, which also
            // avoids dividing by zero.
            if (A + B + C > 0.000001f)
                G = std::min (cluster, 1.0f) * (0.25f * A - 0.4f * B + 0.6f * C) / (A + B + C);
        }

        const auto f = fundamental * ((1.0f + o) * q + G);
        // The first partial to reach this limit ends the loop, and later ones are not tested. At
        // 48 kHz it lies at 21600 Hz.
        if (f >= 0.45f * sr)
            break;

        if (! (f > 0.0f))
            continue;

        // p counts from 0, so an even p is an odd harmonic. A setting of 1 keeps only odd
        // harmonics, -1 only even ones, and 0 weights both by 0.5.
        const auto oddEvenWeight = (p % 2) == 0 ? 0.5f + 0.5f * v[oddEvenId] : 0.5f - 0.5f * v[oddEvenId];
        // Fades partials out before the cutoff instead of dropping them abruptly: at 48 kHz the
        // gain is 1 up to 16800 Hz, 0.5 at 19200 and 0 at 21600.
        const auto rolloff = f > 0.35f * sr ? 1.0f - juce::jlimit (0.0f, 1.0f, (f - 0.35f * sr) / (0.1f * sr)) : 1.0f;
        const auto a = std::pow (k, -v[bodyId]) * std::pow (std::max (f / fundamental, 0.001f), -(1.5f - v[brightnessId]))
                       * oddEvenWeight * envelope * rolloff * entry.jitter;

        if (a > 0.000001f)
            partialBank.add ((double) entry.phase, angularStep * (double) f, a);
    }

    partialBank.renderAdding (out, n);
    // Must come before the mean is taken, since a single NaN would spread through it to the whole
    // frame.
    zeroNonFinite (out, n);
    removeMean (out, n);
    applyNormModeLevel (out, n, v[normModeId]);
}

juce::String HarmonicManifoldEngine::getName() const
{
    return "Harmonic Manifold Engine";
}

void HarmonicManifoldEngine::mutate (float amount)
{
    juce::Random random;
    constexpr int movedIds[] = { densityId, baseCurvatureId, curvatureMotionId, spreadBaseId, spreadMotionId, spreadCurveId,
                                 clusterBaseId, clusterMotionId, bodyId, brightnessId, oddEvenId, envelopeShapeId };
    // Paired by position with movedIds: each entry is the largest move of that parameter at amount
    // 1, so density shifts by up to 8 either way.
    constexpr float steps[] = { 8.0f, 0.15f, 0.2f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.25f, 0.25f, 0.4f, 0.25f };

    for (int i = 0; i < 12; ++i)
    {
        const auto id = (size_t) movedIds[i];
        const auto& spec = parameterTable[id];
        values[id] = juce::jlimit (spec.min, spec.max, values[id] + (2.0f * random.nextFloat() - 1.0f) * steps[i] * amount);
    }

    // Flips the mode with a one in four chance at amount 1, and never at amount 0.
    if (amount * 0.25f > random.nextFloat())
        values[normModeId] = values[normModeId] < 0.5f ? 1.0f : 0.0f;

    rebuildPartialTable();
}

std::vector<ParamInfo> HarmonicManifoldEngine::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void HarmonicManifoldEngine::setParameter (int id, float value)
{
    if (id < fundamentalId || id > normModeId)
        return;

    const auto& spec = parameterTable[(size_t) id];

    // A non-finite control takes the parameter's default.
    values[(size_t) id] = std::isfinite (value) ? juce::jlimit (spec.min, spec.max, value) : spec.defaultValue;

    // The table's length follows the density, so it is rebuilt here; the other hashed settings
    // take effect at the next rebuild.
    if (id == densityId)
        rebuildPartialTable();
}

float HarmonicManifoldEngine::getParameter (int id) const
{
    return id >= fundamentalId && id <= normModeId ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> HarmonicManifoldEngine::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}

void HarmonicManifoldEngine::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applySnapshotsAsGraph (snapshots);
}
} // namespace OMBRIX::Generators
