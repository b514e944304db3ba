// The Mutate engine's pipeline (mutate, finish, blend, normalise), its
// generator modes 4..7 and the frame-wise buffer operations they share.
#include "engine/wavetable/MutateEngine.h"

#include "engine/generators/ChaosCore.h"
#include "engine/generators/FrameConditioning.h"
#include "engine/generators/GenesisSpectralRecombinator.h"
#include "engine/generators/HarmonicManifoldEngine.h"
#include "engine/generators/SpectralLatticeResonator.h"
#include "engine/dsp/MutateRandom.h"
#include "engine/wavetable/WavetableSet.h"

#include <cmath>
#include <cstring>

namespace OMBRIX::Wavetable
{
namespace
{
/** -0.1 dB full scale, the ceiling of the level-matched modes. */
constexpr float kMutatePeakCeiling = 0.9885531f;

/** Amounts up to this copy the source unchanged. */
constexpr float kMutateAmountFloor = 0.001f;

// Runs ahead of the level steps because a single NaN or infinity would spoil a frame's mean or
// RMS, and the gain taken from it would then spread to every sample of that frame.
void zeroNonFinite (std::vector<float>& buffer) noexcept
{
    for (auto& sample : buffer)
        if (! std::isfinite (sample))
            sample = 0.0f;
}

// A NaN sample compares false inside std::max and is passed over, while an infinity does count. An
// empty range gives 0, so callers that test for a peak above a limit do nothing with it.
float peakOf (const float* samples, size_t n) noexcept
{
    auto peak = 0.0f;

    for (size_t i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (samples[i]));

    return peak;
}

// How much of the generated material a generator mode blends in, and how far it matches the source level.
struct GeneratorBlend
{
    float weight;
    float rmsMatch;
};

// The default branch serves mutateModeHarmonicManifold: the caller reaches this function just for
// modes 4..7, after the generator has succeeded. A weight of 0.75 leaves a quarter of the source
// in the mix, even at full amount.
GeneratorBlend generatorBlendForMode (int mode) noexcept
{
    switch (mode)
    {
        case mutateModeZovodevRecomb:
            return { 0.75f, 0.5f };
        case mutateModeChaosCore:
            return { 0.7f, 0.5f };
        case mutateModeSpectralLattice:
            return { 0.75f, 0.35f };
        default:
            return { 0.8f, 0.35f };
    }
}

// Mode 4 has its own path in mutateWithGeneratorEngine, so this sees modes 5..7. The chaos mode
// alone draws from the seed; the other two generators are set from the amount and settings, and
// leave the seed where it was.
std::unique_ptr<OMBRIX::Generators::IGenerator> makeModeGenerator (int mode, float amount, std::uint64_t& seed,
                                                                   const MutateSmfSettings& s)
{
    using namespace OMBRIX::Generators;

    if (mode == mutateModeChaosCore)
    {
        auto generator = std::make_unique<ChaosCore>();
        generator->setParameter (4, s.density);
        // Decay 0..1 maps to 0.05..0.45, so the value stays above zero even with the control fully
        // down.
        generator->setParameter (1, 0.05f + 0.4f * s.decay);
        generator->setParameter (2, s.gain + 0.2f);
        generator->setParameter (6, amount);
        generator->setParameter (0, (float) nextMutateIndex (seed, 3));
        return generator;
    }

    if (mode == mutateModeSpectralLattice)
    {
        auto generator = std::make_unique<SpectralLatticeResonator>();
        // Density 0.5 gives 9 in a span of 2..16. On the next line decay is centred, running from
        // -2 at 0 to +2 at 1, with 0.5 as neutral.
        generator->setParameter (2, 2.0f + 14.0f * s.density);
        generator->setParameter (4, 4.0f * s.decay - 2.0f);
        generator->setParameter (3, 1.0f + 2.0f * s.gain);
        generator->setParameter (7, 0.5f * amount);
        return generator;
    }

    // The clamps bound the linear maps below for whatever settings come in: parameter 1 stays in
    // 16..72 and parameter 5 in -0.1..0.3. The last map runs downwards, from 2.2 at gain 0 to 0.75
    // at gain 1.
    const auto d = juce::jlimit (0.0f, 1.0f, s.density);
    const auto e = juce::jlimit (0.0f, 1.0f, s.decay);
    const auto g = juce::jlimit (0.0f, 1.0f, s.gain);
    auto generator = std::make_unique<HarmonicManifoldEngine>();
    generator->setParameter (1, 16.0f + 56.0f * d);
    generator->setParameter (7, 0.75f * d);
    generator->setParameter (8, 0.15f + 0.85f * amount);
    generator->setParameter (4, 0.28f * e);
    generator->setParameter (5, 0.4f * e - 0.1f);
    generator->setParameter (6, 0.7f + 1.1f * e);
    generator->setParameter (10, g);
    generator->setParameter (9, 2.2f - 1.45f * g);
    return generator;
}

// The generated material brought to the source's frame count and level, then blended into m.
void blendGeneratedMaterial (std::vector<float>& generated, const std::vector<float>& src, std::vector<float>& m,
                             int frameCount, int frameSize, int mode)
{
    const auto blend = generatorBlendForMode (mode);

    // The order matters. The frame count comes first because matchFrameRms does nothing when the
    // sizes differ. The DC goes before the RMS match so that an offset is not measured as level,
    // and the ceiling comes last because the match can raise a frame by up to 3 times.
    resampleFrameCount (generated, src, frameCount, frameSize);
    zeroNonFinite (generated);
    removeFrameDc (generated, frameSize);
    matchFrameRms (generated, src, frameSize, 3.0f, blend.rmsMatch);
    limitFramePeaks (generated, frameSize, kMutatePeakCeiling);

    const auto common = std::min ({ generated.size(), src.size(), m.size() });

    // With weight 0.75, a source sample of 0.2 and a generated one of 0.6 give 0.5. runMutation
    // later blends m by the amount as well, so at amount 0.5 the generated share of the result is
    // 0.375.
    for (size_t i = 0; i < common; ++i)
        m[i] = src[i] + (generated[i] - src[i]) * blend.weight;
}

// The shared pipeline: src holds frameCount frames of frameSize samples; result receives the mutation.
void runMutation (const std::vector<float>& src, std::vector<float>& result, int frameCount, int frameSize, int mode,
                  float amount, std::uint64_t& seed, const MutateSmfSettings& settings)
{
    // NaN is tested first because juce::jlimit compares with less-than and would let it through;
    // as 0 it takes the copy path below.
    const auto a = juce::jlimit (0.0f, 1.0f, std::isnan (amount) ? 0.0f : amount);

    // Returns before any random draw, so the caller's seed is not advanced by an amount this
    // small.
    if (a <= kMutateAmountFloor)
    {
        result = src;
        return;
    }

    // m is the working copy that the mode changes; src stays intact as the level reference for the
    // finish and as the dry side of the final blend.
    auto m = src;

    switch (mode)
    {
        case mutateModeSpectralFm:
            mutateSpectralFm (m, a, seed);
            break;
        case mutateModeHcm:
            mutateHcm (m, a, seed);
            break;
        case mutateModeWavefold:
            mutateWavefold (m, a, seed);
            break;
        case mutateModeSpectralResonator:
        {
            SpectralModalSettings modal;
            modal.frameCount = frameCount;
            modal.frameSize = frameSize;
            // Density 0.5 keeps 24 partials and density 1 keeps 48. Density 0 asks for none, which
            // mutateSpectralModal must still cope with.
            modal.maxPartials = (int) std::nearbyint (settings.density * 48.0f);
            mutateSpectralModal (m, settings.decay, seed, modal);

            // The mode has just normalised its peak, so the gain has to come after it to have an
            // effect. At gain 0 the frames are silent, and matchFrameRms in the finish then puts
            // the source frames in their place.
            for (auto& sample : m)
                sample *= settings.gain;
            break;
        }
        case mutateModeZovodevRecomb:
        case mutateModeChaosCore:
        case mutateModeSpectralLattice:
        case mutateModeHarmonicManifold:
        {
            std::vector<float> generated;

            // A generator that cannot run leaves the source frames in m.
            if (mutateWithGeneratorEngine (mode, src, generated, frameCount, frameSize, a, seed, settings))
                blendGeneratedMaterial (generated, src, m, frameCount, frameSize, mode);
            break;
        }
        // An unknown mode leaves m equal to src, so the blend below yields the source again, apart
        // from the peak handling.
        default:
            break;
    }

    // The finish works on the fully mutated copy, before the blend, so its level match and
    // ceilings do not depend on the amount.
    finishMutation (m, src, frameSize, mode);

    result.resize (src.size());

    for (size_t i = 0; i < src.size(); ++i)
    {
        // At amount 0.25, a source sample of 0.8 and a mutated one of 0.4 give 0.7. The check on
        // the next line also catches non-finite samples that come from the source itself.
        const auto value = src[i] + (m[i] - src[i]) * a;
        result[i] = std::isfinite (value) ? value : 0.0f;
    }

    const auto peak = peakOf (result.data(), result.size());

    // One gain serves the whole table, which keeps the level relations between frames: a peak of
    // 1.25 turns a sample of 0.5 into 0.4. A quieter result is not raised.
    if (peak > 1.0f)
        for (auto& sample : result)
            sample /= peak;
}
} // namespace

// Examples: 0.5 gives 0, 1.25 gives 0.5 and 2 gives 1; values outside that range are clamped and
// NaN becomes 0.
float smfControlFromParameter (float value) noexcept
{
    return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, (value - 0.5f) / 1.5f);
}

// The seed is passed by value here, so the caller's copy does not move; mutateFrameBuffer takes a
// reference and does advance it.
std::shared_ptr<WavetableSet> mutateWavetableSet (const WavetableSet& source, int mode, float amount, std::uint64_t seed,
                                                  const MutateSmfSettings& settings)
{
    const auto n = source.frames.size();

    if (n < 1)
        return {};

    std::vector<float> src;
    src.reserve (n * (size_t) kMutateFrameSize);

    for (const auto& frame : source.frames)
    {
        // The frames are laid end to end and later found by offset alone, so one frame of another
        // length would shift all those after it.
        if (frame.size() != (size_t) kMutateFrameSize)
            return {};

        src.insert (src.end(), frame.begin(), frame.end());
    }

    std::vector<float> result;
    runMutation (src, result, (int) n, kMutateFrameSize, mode, amount, seed, settings);

    auto table = std::make_shared<WavetableSet>();

    if (! table->assignFrames (result, source.name + " (M)"))
        return {};

    return table;
}

bool mutateFrameBuffer (const std::vector<float>& source, std::vector<float>& out, int frameCount, int frameSize,
                        int mode, float amount, std::uint64_t& seed, const MutateSmfSettings& settings)
{
    // The product is formed in size_t because two large int dimensions could overflow. The
    // pipeline indexes by these dimensions without checking them again.
    if (frameCount < 1 || frameSize < 1 || source.size() != (size_t) frameCount * (size_t) frameSize)
        return false;

    runMutation (source, out, frameCount, frameSize, mode, amount, seed, settings);
    return true;
}

bool mutateWithGeneratorEngine (int mode, const std::vector<float>& sourceData, std::vector<float>& out, int frameCount,
                                int frameSize, float amount, std::uint64_t& seed, const MutateSmfSettings& settings)
{
    if (frameCount < 1 || frameSize < 1 || mode < mutateModeZovodevRecomb || mode > mutateModeHarmonicManifold)
        return false;

    if (mode == mutateModeZovodevRecomb)
    {
        if (sourceData.empty())
            return false;

        // The donor is frame 0 (as much of it as there is); the recombinator pads it to one frame.
        const auto donorLength = (int) std::min (sourceData.size(), (size_t) frameSize);
        juce::AudioBuffer<float> donor (1, donorLength);
        donor.copyFrom (0, 0, sourceData.data(), donorLength);

        // The recombinator gets a zeroed buffer of the full size and the low 32 bits of the seed
        // as a plain value; this mode does not advance the seed.
        out.assign ((size_t) frameCount * (size_t) frameSize, 0.0f);
        OMBRIX::Generators::GenesisSpectralRecombinator::recombineWithDonor (donor, out, frameCount, settings.density,
                                                                             settings.decay, settings.gain, 0.0f, amount,
                                                                             (uint32_t) (seed & 0xffffffffull));
        return true;
    }

    out.assign ((size_t) frameCount * (size_t) frameSize, 0.0f);
    // A single generator renders the whole table, in order from frame 0. The random draw happens
    // once, here, and not per frame.
    auto generator = makeModeGenerator (mode, amount, seed, settings);
    juce::AudioBuffer<float> frame (1, frameSize);

    for (int i = 0; i < frameCount; ++i)
    {
        // Five frames get 0, 0.25, 0.5, 0.75 and 1; a lone frame gets 0, which avoids dividing by
        // zero.
        const auto morph = frameCount > 1 ? (float) i / (float) (frameCount - 1) : 0.0f;
        // The buffer is reused, so without clearing it samples of the previous frame would still
        // be there when the generator starts.
        frame.clear();
        generator->renderFrame (morph, frame);
        std::memcpy (out.data() + (size_t) i * (size_t) frameSize, frame.getReadPointer (0), sizeof (float) * (size_t) frameSize);
    }

    return true;
}

//==============================================================================
void removeFrameDc (std::vector<float>& buffer, int frameSize)
{
    if (frameSize <= 0)
        return;

    // Integer division drops an incomplete last frame, whose samples keep their offset.
    const auto frames = buffer.size() / (size_t) frameSize;

    for (size_t f = 0; f < frames; ++f)
        OMBRIX::Generators::removeMean (buffer.data() + f * (size_t) frameSize, frameSize);
}

float frameRmsOrZero (const float* frame, int n)
{
    if (frame == nullptr || n < 1)
        return 0.0f;

    double sum = 0.0;

    for (int k = 0; k < n; ++k)
        sum += (double) frame[k] * (double) frame[k];

    return (float) std::sqrt (sum / n);
}

void matchFrameRms (std::vector<float>& buffer, const std::vector<float>& reference, int frameSize, float maxGain, float amount)
{
    const auto share = juce::jlimit (0.0f, 1.0f, std::isnan (amount) ? 0.0f : amount);

    if (frameSize < 1 || buffer.size() != reference.size() || share <= 0.0f)
        return;

    // Raising maxGain to at least 1 keeps gMin at or below gMax, as jlimit needs. A maxGain of 2.5
    // allows ratios from 0.4 to 2.5.
    const auto gMax = std::max (maxGain, 1.0f);
    const auto gMin = 1.0f / gMax;
    const auto frames = buffer.size() / (size_t) frameSize;

    for (size_t f = 0; f < frames; ++f)
    {
        auto* frame = buffer.data() + f * (size_t) frameSize;
        const auto* ref = reference.data() + f * (size_t) frameSize;
        const auto rs = frameRmsOrZero (ref, frameSize);
        const auto rd = frameRmsOrZero (frame, frameSize);

        // No bounded gain can lift a silent frame to the reference level, so the reference frame
        // is copied whole, whatever the share. If both are silent, the frame stays as it is.
        if (rd < 1.0e-6f)
        {
            if (rs >= 1.0e-6f)
                std::copy (ref, ref + frameSize, frame);

            continue;
        }

        // With a reference RMS of 0.4, a frame RMS of 0.1 and maxGain 2.5, the ratio 4 is held to
        // 2.5; a share of 0.35 then gives a gain of 1.525. A silent reference ends at gMin, so the
        // frame is turned down but not muted.
        const auto ratio = juce::jlimit (gMin, gMax, std::max (rs, 1.0e-6f) / rd);
        const auto gain = 1.0f + (ratio - 1.0f) * share;

        for (int k = 0; k < frameSize; ++k)
            frame[k] *= gain;
    }
}

void limitFramePeaks (std::vector<float>& buffer, int frameSize, float ceiling)
{
    // Written as a negated comparison so that a NaN ceiling is rejected together with zero and
    // negative ones.
    if (frameSize < 1 || ! (ceiling > 0.0f))
        return;

    const auto frames = buffer.size() / (size_t) frameSize;

    for (size_t f = 0; f < frames; ++f)
    {
        auto* frame = buffer.data() + f * (size_t) frameSize;
        const auto peak = peakOf (frame, (size_t) frameSize);

        // The gain is separate for each frame, so one loud frame does not quieten its neighbours.
        // A peak of 1.5 under the 0.9885531 ceiling scales its frame by about 0.659.
        if (peak > ceiling)
            for (int k = 0; k < frameSize; ++k)
                frame[k] *= ceiling / peak;
    }
}

void finishMutation (std::vector<float>& buffer, const std::vector<float>& reference, int frameSize, int mode)
{
    zeroNonFinite (buffer);

    if (mode == mutateModeSpectralResonator)
    {
        removeFrameDc (buffer, frameSize);
        matchFrameRms (buffer, reference, frameSize, 2.5f, 0.35f);
        limitFramePeaks (buffer, frameSize, kMutatePeakCeiling);
        return;
    }

    // There is no RMS match here because blendGeneratedMaterial has already matched the generated
    // part. DC is removed once more since the source share mixed into the buffer can bring its own
    // offset.
    if (mode >= mutateModeZovodevRecomb && mode <= mutateModeHarmonicManifold)
    {
        removeFrameDc (buffer, frameSize);
        limitFramePeaks (buffer, frameSize, kMutatePeakCeiling);
        return;
    }

    // The shaping modes may overshoot freely; only a wild peak is pulled back before the blend.
    const auto peak = peakOf (buffer.data(), buffer.size());

    // The target is 2, not the threshold of 4: a peak of 8 is scaled by 0.25, while a peak of
    // exactly 4 stays.
    if (peak > 4.0f)
        for (auto& sample : buffer)
            sample *= 2.0f / peak;
}

void resampleFrameCount (std::vector<float>& buffer, const std::vector<float>& reference, int frameCount, int frameSize)
{
    if (frameCount < 1 || frameSize < 1)
        return;

    const auto wanted = (size_t) frameCount * (size_t) frameSize;

    if (buffer.size() == wanted)
        return;

    // Without one full frame there is nothing to interpolate. The copy has the size of reference,
    // whatever frameCount says.
    if (buffer.size() < (size_t) frameSize)
    {
        buffer = reference;
        return;
    }

    const auto available = (int) (buffer.size() / (size_t) frameSize);
    const auto d = std::max (available - 1, 0);
    std::vector<float> resampled (wanted);

    for (int i = 0; i < frameCount; ++i)
    {
        // The first and last frames map onto the ends of the old table. Going from 3 frames to 5,
        // d is 2 and e runs 0, 0.5, 1, 1.5, 2, so new frame 1 is an equal mix of old frames 0 and
        // 1.
        const auto e = frameCount > 1 ? (float) d * (float) i / (float) (frameCount - 1) : 0.0f;
        const auto g = juce::jlimit (0, d, (int) std::floor (e));
        // At the last frame g equals d, and the clamp keeps h from pointing past the end; t is 0
        // there, so the repeated frame changes nothing.
        const auto h = juce::jlimit (0, d, g + 1);
        const auto t = e - (float) g;
        const auto* a = buffer.data() + (size_t) g * (size_t) frameSize;
        const auto* b = buffer.data() + (size_t) h * (size_t) frameSize;
        auto* o = resampled.data() + (size_t) i * (size_t) frameSize;

        for (int k = 0; k < frameSize; ++k)
            o[k] = a[k] + (b[k] - a[k]) * t;
    }

    buffer.swap (resampled);
}
} // namespace OMBRIX::Wavetable
