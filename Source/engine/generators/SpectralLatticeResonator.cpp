// Spectral Lattice Resonator: lattice, initial phases and the 64-frame cache, each rebuilt
// lazily under the instance's lock when its dirty flag is set.
#include "engine/generators/SpectralLatticeResonator.h"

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
// The ids equal the positions in this table and follow the ParameterId enum, because setParameter
// uses an id directly as index into both the table and the values. Entries must stay in that
// order.
constexpr std::array<LeafParameterSpec, 13> parameterTable { {
    { 0, "SLR Fundamental", 20.0f, 400.0f, 110.0f },
    { 1, "SLR Lattice Type", 0.0f, 2.0f, 0.0f },
    { 2, "SLR Density", 1.0f, 16.0f, 8.0f },
    { 3, "SLR Focus", 1.0f, 3.0f, 2.0f },
    { 4, "SLR Spectral Tilt", -3.0f, 3.0f, 0.0f },
    { 5, "SLR Stretch", 0.0f, 1.0f, 0.25f },
    { 6, "SLR Rotation", 0.0f, 1.0f, 0.15f },
    { 7, "SLR Diffusion", 0.0f, 1.0f, 0.2f },
    { 8, "SLR Decay Slope", 0.0f, 1.0f, 0.35f },
    { 9, "SLR Phase Random", 0.0f, 1.0f, 0.65f },
    { 10, "SLR Lattice Power", 1.0f, 4.0f, 2.0f },
    { 11, "SLR Brightness", 0.0f, 1.0f, 0.5f },
    { 12, "SLR Norm Mode", 0.0f, 1.0f, 0.0f },
} };

constexpr int euclidean2D = 0;
constexpr int golden2D = 1;
constexpr int resonant3D = 2;

uint32_t truncatedWord (float x) noexcept
{
    // Going through int64_t keeps negative input defined, since converting a negative float
    // straight to an unsigned type is not. The second cast keeps the low 32 bits.
    return std::isfinite (x) ? (uint32_t) (int64_t) x : 0u;
}

} // namespace

SpectralLatticeResonator::SpectralLatticeResonator()
    : values (leafDefaults (parameterTable))
{
}

std::vector<SpectralLatticeResonator::LatticePoint> SpectralLatticeResonator::getLattice() const
{
    // Returns a copy made under the lock, so a later rebuild cannot change what the caller holds.
    // It is empty before the first render.
    std::lock_guard<std::mutex> lock (cacheLock);
    return lattice;
}

// Expects cacheLock to be held, as do the other private methods. A new frame length marks both the
// lattice and the cache for rebuilding; an unchanged one returns at once and keeps them.
void SpectralLatticeResonator::prepareFor (int numSamples)
{
    if (prepared && numSamples == frameSize)
        return;

    sampleRate = sampleRate > 1.0f ? sampleRate : kGeneratorSampleRate;
    frameSize = numSamples < 1 ? kGeneratorFrameSize : numSamples;
    prepared = true;
    latticeDirty = true;
    framesDirty = true;
}

void SpectralLatticeResonator::buildLattice()
{
    const auto extent = juce::jlimit (1, 16, roundClamped (values[densityId], 1, 16));
    const auto threeD = roundClamped (values[latticeTypeId], -1000, 1000) == resonant3D;
    // The cap bounds the number of partials per frame. In 2D, density 8 gives 9 * 9 - 1 = 80
    // points and fits, while density 16 would give 288 and stops at 128; in 3D, density 8 would
    // give 728 and stops at 160.
    const auto capacity = threeD ? (size_t) 160 : (size_t) 128;
    const auto kExtent = threeD ? extent : 0;

    lattice.clear();
    // The cap takes effect in loop order, before the sort. At density 16 in 2D the points kept are
    // those with i from 0 to 6 and the first ten with i = 7, not the 128 nearest to the origin.
    // The origin itself is left out.
    for (int i = 0; i <= extent && lattice.size() < capacity; ++i)
        for (int j = 0; j <= extent && lattice.size() < capacity; ++j)
            for (int k = 0; k <= kExtent && lattice.size() < capacity; ++k)
                if (i != 0 || j != 0 || k != 0)
                    lattice.push_back ({ i, j, k, std::sqrt ((float) (i * i + j * j + k * k)) });

    // A stable sort keeps points of equal norm, such as (0, 1) and (1, 0), in loop order. Phases
    // and random draws are matched to points by index, so the same settings must give the same
    // order.
    std::stable_sort (lattice.begin(), lattice.end(), [] (const LatticePoint& a, const LatticePoint& b)
                      { return a.norm < b.norm; });

    latticeDirty = false;
    // Must follow the filling of the lattice, because one phase is drawn per point.
    drawInitialPhases();
    runningPhases.resize (lattice.size(), 0.0f);
}

void SpectralLatticeResonator::drawInitialPhases()
{
    // The phase seed depends on density, type and fundamental: the defaults give 800 ^ 0 ^ 110 =
    // 846 before the fixed seed is mixed in. The phase amount is not part of it, so changing only
    // that amount scales the same draws, and 0 starts every partial at phase 0.
    const auto s = truncatedWord (values[densityId] * 100.0f) ^ truncatedWord (values[latticeTypeId])
                   ^ truncatedWord (values[fundamentalId]) ^ seed;
    juce::Random random ((juce::int64) s);

    initialPhases.resize (lattice.size());
    for (auto& phase : initialPhases)
        phase = random.nextFloat() * kTwoPi * values[phaseRandomId];
}

void SpectralLatticeResonator::rebuildFrameCache()
{
    scratch.setSize (1, frameSize, false, false, true);
    frameCache.resize ((size_t) (kCachedFrames * frameSize));

    // The running phases are set aside while the cache renders from the initial ones, then
    // restored, so a rebuild has no effect on them.
    const auto savedPhases = runningPhases;
    runningPhases = initialPhases;

    for (int i = 0; i < kCachedFrames; ++i)
    {
        // Frames must be rendered in ascending order, since each takes up the phases the previous
        // one left. Dividing by 63 puts the last frame at exactly morph 1.
        renderDirect ((float) i / 63.0f, scratch);
        std::copy_n (scratch.getReadPointer (0), frameSize, frameCache.data() + (size_t) i * frameSize);
    }

    runningPhases = savedPhases;
    framesDirty = false;
}

void SpectralLatticeResonator::renderDirect (float m, juce::AudioBuffer<float>& buffer)
{
    buffer.clear();
    if (lattice.empty() || buffer.getNumChannels() < 1)
        return;

    const auto n = std::min (frameSize, buffer.getNumSamples());
    const auto sr = sampleRate;
    const auto& v = values;

    // The first frame restarts the phases, which makes a rebuild with unchanged settings
    // repeatable.
    if (m < 0.0001f)
        runningPhases = initialPhases;

    // Multiplying by 63 recovers the frame index, so each frame has its own amplitude scatter,
    // identical on every rebuild.
    juce::Random diffusionRandom ((juce::int64) (seed ^ (uint32_t) roundHalfEven (m * 63.0f)));
    const auto theta = m * v[rotationId] * kTwoPi;
    const auto cosTheta = std::cos (theta);
    const auto sinTheta = std::sin (theta);
    const auto type = roundClamped (v[latticeTypeId], -1000, 1000);
    const auto power = v[latticePowerId];
    const auto fundamental = v[fundamentalId];
    auto* out = buffer.getWritePointer (0);
    partialBank.clear();

    for (size_t index = 0; index < lattice.size(); ++index)
    {
        const auto& point = lattice[index];
        const auto pi = (float) point.i;
        const auto pj = (float) point.j;
        // Rotation leaves X * X + Y * Y unchanged, so it shifts frequencies only in the golden
        // metric, which weighs the two axes differently. With rotation 0.15 the lattice has turned
        // 54 degrees at morph 1.
        const auto X = pi * cosTheta - pj * sinTheta;
        const auto Y = pi * sinTheta + pj * cosTheta;

        float r;
        if (type == golden2D)
            r = std::abs (Y) * 1.618034f + std::abs (X) + 0.25f;
        else if (type == resonant3D)
            r = std::sqrt (X * X + Y * Y + 1.3f * (float) (point.k * point.k) + 1.0f);
        else
            r = std::sqrt (X * X + Y * Y + 1.0f);

        // Powers near 2 and 1 avoid the pow call. In the Euclidean metric point (1, 0) has r =
        // sqrt(2), and power 2 makes it 2: 220 Hz over a fundamental of 110 at morph 0. Stretch
        // 0.25 raises that to 275 Hz at morph 1.
        if (std::abs (power - 2.0f) < 0.01f)
            r = r * r;
        else if (! (std::abs (power - 1.0f) < 0.01f))
            r = std::pow (std::max (r, 0.0001f), power);

        const auto u = (1.0f + m * v[stretchId]) * fundamental * r;
        // The negated test also rejects NaN. A partial skipped here uses no random draw and keeps
        // its phase until it is audible again.
        if (! (u > 0.0f) || u > 0.45f * sr)
            continue;

        // Uses the unrotated distance, so a point's weight is the same in all frames. At density 8
        // and focus 2, distance 1 gives exp(-0.25), about 0.78, and distance 8 about 0.14.
        const auto w = std::exp (-point.norm / std::max (v[densityId], 1.0f) * v[focusId]);
        float a = 0.0f;

        if (w >= 0.0001f)
        {
            // A positive tilt weakens high partials: tilt 1 halves one at twice the fundamental.
            // The last factor fades the whole frame with the morph, down to 0.65 at morph 1 for
            // slope 0.35.
            a = (0.7f + juce::jlimit (0.0f, 1.0f, u / (0.5f * sr)) * (0.7f + 0.6f * v[brightnessId]))
                * std::pow (std::max (u / fundamental, 0.001f), -v[spectralTiltId]) * w
                * juce::jlimit (0.0f, 1.0f, 1.0f - m * v[decaySlopeId]);

            // The scatter grows with the morph and reaches at most 30 percent: diffusion 0.2 gives
            // up to 6 percent either way at morph 1.
            if (v[diffusionId] > 0.0f)
                a *= 1.0f + v[diffusionId] * m * (2.0f * diffusionRandom.nextFloat() - 1.0f) * 0.3f;

            // Fades linearly from full level at 0.35 of the sample rate to zero at 0.45, where
            // partials are dropped, so one pushed upwards by the stretch does not vanish abruptly.
            // At 0.4 the gain is 0.5.
            if (u > 0.35f * sr)
                a *= 1.0f - (u - 0.35f * sr) / (0.1f * sr);
        }

        if (a >= 0.00005f)
        {
            const auto phase = frac (runningPhases[index]);
            const auto step = u / sr;
            partialBank.add ((double) kTwoPi * (double) phase, (double) kTwoPi * (double) step, a);
            // Stores where this partial stands after n samples, in cycles. 220 Hz at 44100 over
            // 2048 samples makes about 10.217 cycles, so the next frame starts about 0.217 further
            // on.
            runningPhases[index] = std::fmod (phase + (float) n * step, 1.0f);
        }
    }

    partialBank.renderAdding (out, n);
    // Non-finite samples go first, because a single NaN would spoil the mean and, through it, the
    // whole frame.
    zeroNonFinite (out, n);
    removeMean (out, n);
    applyNormModeLevel (out, n, v[normModeId]);
}

void SpectralLatticeResonator::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;
    std::lock_guard<std::mutex> lock (cacheLock);

    prepareFor (buffer.getNumSamples());

    // The lattice has to be current before the frames, which are rendered from its points and
    // phases. Both rebuilds run inside this call with the lock held, so the first render after a
    // change costs 64 frames.
    if (latticeDirty)
        buildLattice();

    if (framesDirty || frameCache.size() != (size_t) (kCachedFrames * frameSize))
        rebuildFrameCache();

    buffer.clear();
    if (buffer.getNumChannels() < 1)
        return;

    // A NaN position counts as 0; it must not reach the conversion to int below, where it would
    // give no valid frame index.
    const auto m = std::isnan (morphPosition) ? 0.0f : Math::clampUnitSaturating (morphPosition);
    // Morph 0.5 gives p = 31.5, an equal blend of frames 31 and 32. At morph 1 both indices are
    // 63, so nothing past the cache is read.
    const auto p = m * 63.0f;
    const auto a = (int) p;
    const auto b = std::min (a + 1, kCachedFrames - 1);
    const auto f = p - (float) a;
    const auto* frameA = frameCache.data() + (size_t) a * frameSize;
    const auto* frameB = frameCache.data() + (size_t) b * frameSize;
    const auto n = std::min (frameSize, buffer.getNumSamples());
    auto* out = buffer.getWritePointer (0);

    if (f <= 0.0001f)
        std::copy_n (frameA, n, out);
    else if (f >= 0.9999f)
        std::copy_n (frameB, n, out);
    else
        for (int t = 0; t < n; ++t)
            out[t] = (1.0f - f) * frameA[t] + f * frameB[t];
}

juce::String SpectralLatticeResonator::getName() const
{
    return "Spectral Lattice Resonator";
}

void SpectralLatticeResonator::mutate (float amount)
{
    juce::Random random;
    // u[0] moves the density, u[1] the tilt, u[2] to u[6] the five stepped controls, and u[7]
    // decides on a change of lattice type.
    float u[8];
    for (auto& value : u)
        value = random.nextFloat();
    const auto up = random.nextBool();

    std::lock_guard<std::mutex> lock (cacheLock);
    auto& v = values;
    v[densityId] = juce::jlimit (1.0f, 16.0f, v[densityId] + (2.0f * u[0] - 1.0f) * 2.0f * amount);
    v[spectralTiltId] = juce::jlimit (-3.0f, 3.0f, v[spectralTiltId] + (2.0f * u[1] - 1.0f) * 0.3f * amount);

    const int steppedIds[] = { stretchId, rotationId, diffusionId, decaySlopeId, phaseRandomId };
    const float steps[] = { 0.2f, 0.2f, 0.3f, 0.2f, 0.2f };
    for (int i = 0; i < 5; ++i)
        v[(size_t) steppedIds[i]] = Math::clampUnitSaturating (v[(size_t) steppedIds[i]] + (2.0f * u[2 + i] - 1.0f) * steps[i] * amount);

    // At amount 1 the type changes in about 40 percent of mutations. A step beyond either end is
    // clamped and leaves the type as it was.
    if (amount * 0.4f > u[7])
        v[latticeTypeId] = (float) juce::jlimit (0, 2, roundClamped (v[latticeTypeId], -1000, 1000) + (up ? 1 : -1));

    latticeDirty = true;
    framesDirty = true;
}

std::vector<ParamInfo> SpectralLatticeResonator::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void SpectralLatticeResonator::setParameter (int id, float value)
{
    // std::mutex is not recursive, so this must not be called by code that already holds
    // cacheLock.
    std::lock_guard<std::mutex> lock (cacheLock);
    framesDirty = true;

    if (id < fundamentalId || id > normModeId)
        return;

    const auto& spec = parameterTable[(size_t) id];

    // A non-finite control takes the parameter's default.
    values[(size_t) id] = std::isfinite (value) ? juce::jlimit (spec.min, spec.max, value) : spec.defaultValue;

    // Only the type and density decide which points exist; the other controls need just a new set
    // of frames.
    if (id == latticeTypeId || id == densityId)
        latticeDirty = true;

    // Before the first render the lattice is empty and this draws nothing; buildLattice draws the
    // phases later.
    if (id == phaseRandomId)
        drawInitialPhases();
}

float SpectralLatticeResonator::getParameter (int id) const
{
    std::lock_guard<std::mutex> lock (cacheLock);
    return id >= fundamentalId && id <= normModeId ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> SpectralLatticeResonator::getParameterSnapshots() const
{
    std::lock_guard<std::mutex> lock (cacheLock);
    return leafSnapshots (parameterTable, values);
}

void SpectralLatticeResonator::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applySnapshotsAsGraph (snapshots);
}
} // namespace OMBRIX::Generators
