// Zovodev recombination: analysis, gene shift, procedural blend, partial reduction and
// per-frame resynthesis, all on per-thread scratch so the static entry points may run
// on several threads at once.
#include "engine/generators/GenesisSpectralRecombinator.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "engine/dsp/SpectralHelpers.h"
#include "platform/FftFactory.h"
#include "platform/NumericHelpers.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <complex>

namespace OMBRIX::Generators
{
namespace
{
using Wavetable::SpectralPartial;

// The ids start at 0 because they are also the indexes into the values array; a new row must keep
// ids, array places and snapshot order in step.
constexpr std::array<LeafParameterSpec, 5> parameterTable { {
    { 0, "Gene Shift", 0.0f, 1.0f, 0.5f },
    { 1, "Hybrid Blend", 0.0f, 1.0f, 0.3f },
    { 2, "Body Stiffness", 0.0f, 1.0f, 0.5f },
    { 3, "Proc Shape", 0.0f, 1.0f, 0.0f },
    { 4, "Instability", 0.0f, 1.0f, 0.0f },
} };

constexpr int frameSize = kGeneratorFrameSize;
constexpr int halfBins = frameSize / 2; // 1024
// The order must remain the base-2 logarithm of the frame size: 2 to the power 11 is 2048.
constexpr int fftOrder = 11;

// One transform object serves all threads; the data it works on lies in each caller's own scratch.
const juce::dsp::FFT& sharedFft()
{
    static const auto fft = Platform::makeFft (fftOrder);
    return *fft;
}

// The scale of the window matters, because the windowed spectrum is blended with a procedural one
// of fixed level before anything is normalised. The last argument asks JUCE to scale the window so
// that its mean is 1.
const juce::dsp::WindowingFunction<float>& sharedWindow()
{
    static const juce::dsp::WindowingFunction<float> window ((size_t) frameSize, juce::dsp::WindowingFunction<float>::hann, true);
    return window;
}

/** The sweep that renderMorphFrame keeps per thread. */
struct SweepCache
{
    // Zero is also a possible key, so the frame count and frame size of 0 are what make a thread's
    // first lookup miss.
    uint64_t key = 0;
    int frameSize = 0;
    int frameCount = 0;
    std::vector<float> frames;
};

/** Working buffers of one thread, created on its first call and reused afterwards. */
struct Scratch
{
    // Twice the frame size, because JUCE's real-only transforms work in place on interleaved real
    // and imaginary parts.
    std::vector<float> transform = std::vector<float> (2 * frameSize);
    std::vector<std::complex<float>> source = std::vector<std::complex<float>> (halfBins + 1);
    std::vector<std::complex<float>> shifted = std::vector<std::complex<float>> (halfBins + 1);
    std::vector<std::complex<float>> procedural = std::vector<std::complex<float>> (halfBins + 1);
    std::vector<std::complex<float>> hybrid = std::vector<std::complex<float>> (halfBins + 1);
    std::vector<float> magnitudes = std::vector<float> (halfBins);
    std::vector<int> peaks;
    std::vector<SpectralPartial> partials;
    std::vector<float> analysedPhases;
    std::vector<SpectralPartial> jittered;
    Wavetable::ComplexSpectrum resynthesis = Wavetable::ComplexSpectrum (frameSize);
    std::vector<float> frame = std::vector<float> (frameSize);
    std::vector<float> donorSpectrum = std::vector<float> (2 * frameSize);
    std::vector<float> recombineSource = std::vector<float> (frameSize);
    std::vector<float> morphSource = std::vector<float> (frameSize);
    SweepCache sweepCache;
};

// Nested calls on a thread share this one object: recombineWithDonor and renderMorphFrame hold a
// source buffer in it while renderRecombinedFrames fills the rest. A new step must therefore use
// members that none of its callers is still reading.
Scratch& threadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

/** Uniform value in [0, 1) from the high bits of the hash of x. */
float hashedUnit (uint32_t x) noexcept
{
    return unitFromHighBits (lowbias32 (x));
}

// Brings an angle into -pi..pi in single turns, for example 4.0 to -2.28. The finite check must
// come first, since an infinite angle would keep the loops running forever; unlike wrapToPi, it
// then returns 0.
float wrapAngle (float a) noexcept
{
    if (! std::isfinite (a))
        return 0.0f;

    while (a > kPi)
        a -= kTwoPi;
    while (a < -kPi)
        a += kTwoPi;
    return a;
}

// Maps stiffness to a mode number for shufflePartials. The numbers do not rise with stiffness: the
// bands give 1, 2, 4, 3 and 0 in turn. A limit belongs to the band above it, so 0.2 gives 2, and
// the default 0.5 gives 4.
int shuffleModeForStiffness (float b) noexcept
{
    if (b < 0.2f)
        return 1;
    if (b < 0.45f)
        return 2;
    if (b < 0.65f)
        return 4;
    if (b < 0.85f)
        return 3;
    return 0;
}

/** Copies the first min(length, 2048) samples of channel 0 into a zero-filled 2048-sample buffer. */
void copyPaddedSource (const juce::AudioBuffer<float>& source, std::vector<float>& into)
{
    // The buffer is reused, so the tail of an earlier, longer source has to be wiped before a
    // shorter one is copied in.
    std::fill (into.begin(), into.end(), 0.0f);

    if (source.getNumChannels() < 1)
        return;

    const auto count = std::min (source.getNumSamples(), frameSize);
    std::copy (source.getReadPointer (0), source.getReadPointer (0) + count, into.begin());
}

// Reduces an amount to 16 bits for the cache key, so 0.5 becomes 32768. Non-finite amounts count
// as 0, just as renderRecombinedFrames treats them, so the key matches what is rendered.
uint32_t quantiseAmount (float v) noexcept
{
    const auto clamped = std::isfinite (v) ? Math::clampUnitSaturating (v) : 0.0f;
    return (uint32_t) juce::jlimit (0L, 65535L, std::lround (clamped * 65535.0f));
}

// Picks the nearest frame without blending neighbours. With 64 frames, position 0.5 gives 31.5,
// which rounds to frame 32; a NaN gives frame 0.
int frameIndexFor (float position, int frames) noexcept
{
    const auto p = std::isnan (position) ? 0.0f : Math::clampUnitSaturating (position);
    return juce::jlimit (0, frames - 1, (int) std::lround ((float) (frames - 1) * p));
}
} // namespace

//==============================================================================
GenesisSpectralRecombinator::GenesisSpectralRecombinator()
    : values (leafDefaults (parameterTable))
{
}

// Fills the donor for shape 0 but leaves the sweep unbuilt; the dirty flag makes the first
// renderFrame pay for it.
std::unique_ptr<IGenerator> makeGenesisSpectralRecombinator()
{
    auto generator = std::make_unique<GenesisSpectralRecombinator>();
    generator->donorFrame.setSize (1, frameSize);
    GenesisSpectralRecombinator::buildProceduralDonor (generator->donorFrame, 0.0f);
    generator->dirty = true;
    return generator;
}

// The sweep is built only when a parameter has changed or none exists yet; otherwise a call just
// copies one stored frame. A buffer of another length is resized to one channel of 2048 samples,
// so the caller must not rely on its old size.
void GenesisSpectralRecombinator::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumSamples() != frameSize || buffer.getNumChannels() < 1)
        buffer.setSize (1, frameSize);

    if (dirty || sweepFrames.empty())
    {
        // The donor must be rebuilt before the recombination that analyses it. The shape value
        // acts twice: here on the donor's even harmonics and again on the procedural spectrum
        // inside the recombination.
        buildProceduralDonor (donorFrame, values[procShapeId]);
        recombineWithDonor (donorFrame, sweepFrames, frameCount, values[geneShiftId], values[hybridBlendId],
                            values[bodyStiffnessId], values[procShapeId], values[instabilityId], seed);
        dirty = false;
    }

    const auto index = frameIndexFor (morphPosition, frameCount);
    // Frames lie end to end, so frame 3 starts at sample 6144.
    std::copy_n (sweepFrames.data() + (size_t) index * frameSize, frameSize, buffer.getWritePointer (0));
}

juce::String GenesisSpectralRecombinator::getName() const
{
    return "Zovodev Engine";
}

// Moves each value by a random step that scales with the amount: at 1.0 the blend shifts by up to
// 0.3 and the gene shift by up to 0.15. The seed is left alone, so the hashed phases stay the same
// from one mutation to the next.
void GenesisSpectralRecombinator::mutate (float amount)
{
    juce::Random random;
    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();
    const auto r4 = random.nextFloat();
    const auto r5 = random.nextFloat();

    values[hybridBlendId] = Math::clampUnitSaturating (values[hybridBlendId] + (2.0f * r1 - 1.0f) * 0.3f * amount);
    values[bodyStiffnessId] = Math::clampUnitSaturating (values[bodyStiffnessId] + (2.0f * r2 - 1.0f) * 0.2f * amount);
    values[procShapeId] = Math::clampUnitSaturating (values[procShapeId] + (2.0f * r3 - 1.0f) * 0.5f * amount);
    values[instabilityId] = Math::clampUnitSaturating (values[instabilityId] + (2.0f * r4 - 1.0f) * 0.4f * amount);
    values[geneShiftId] = Math::clampUnitSaturating (values[geneShiftId] + (2.0f * r5 - 1.0f) * 0.15f * amount);
    dirty = true;
}

std::vector<ParamInfo> GenesisSpectralRecombinator::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

// Values are stored unclamped, since renderRecombinedFrames limits them to 0..1 itself. Setting
// several parameters in a row costs one rebuild, at the next renderFrame.
void GenesisSpectralRecombinator::setParameter (int id, float value)
{
    if (id >= geneShiftId && id <= instabilityId)
        values[(size_t) id] = value;

    dirty = true;
}

float GenesisSpectralRecombinator::getParameter (int id) const
{
    return id >= geneShiftId && id <= instabilityId ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> GenesisSpectralRecombinator::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}

// Parameters that the list does not mention keep their current values.
void GenesisSpectralRecombinator::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    for (const auto& snapshot : snapshots)
        setParameter (snapshot.id, snapshot.value);

    dirty = true;
}

//==============================================================================
void GenesisSpectralRecombinator::buildProceduralDonor (juce::AudioBuffer<float>& buffer, float shape)
{
    if (buffer.getNumSamples() != frameSize || buffer.getNumChannels() < 1)
        buffer.setSize (1, frameSize);

    const auto s = std::isfinite (shape) ? Math::clampUnitSaturating (shape) : 0.0f;
    auto& spectrum = threadScratch().donorSpectrum;
    std::fill (spectrum.begin(), spectrum.end(), 0.0f);

    for (int k = 1; k < halfBins; ++k)
    {
        // Odd harmonics keep the level 1/k while even ones fade with the shape: at shape 0.5,
        // harmonic 4 gets 0.25 * 0.5 = 0.125, and at 1 only odd harmonics remain. Only real parts
        // are written, so all partials start in cosine phase.
        const auto level = 1.0f / (float) k;
        spectrum[(size_t) (2 * k)] = (k % 2) == 1 ? level : level * (1.0f - s);
    }

    sharedFft().performRealOnlyInverseTransform (spectrum.data());

    auto* out = buffer.getWritePointer (0);
    std::copy_n (spectrum.data(), frameSize, out);

    float sum = 0.0f;
    for (int i = 0; i < frameSize; ++i)
        sum += out[i];

    // Bin 0 was left at zero, so this takes out only the small offset that rounding leaves.
    const auto mean = sum * (1.0f / (float) frameSize);
    for (int i = 0; i < frameSize; ++i)
        out[i] -= mean;

    // The peak is set to 0.988 whatever the transform's own scaling, and a silent frame skips the
    // division by zero.
    const auto peak = buffer.getMagnitude (0, 0, frameSize);
    if (peak > 0.0f)
        buffer.applyGain (0, 0, frameSize, 0.988f / peak);
}

void GenesisSpectralRecombinator::recombineWithDonor (const juce::AudioBuffer<float>& donor,
                                                      std::vector<float>& out,
                                                      int frames,
                                                      float geneShift,
                                                      float hybridBlend,
                                                      float bodyStiffness,
                                                      float procShape,
                                                      float instability,
                                                      uint32_t seedToUse)
{
    // The donor is padded into scratch first, because the renderer reads a full 2048 samples
    // through a bare pointer whatever the donor's length.
    auto& source = threadScratch().recombineSource;
    copyPaddedSource (donor, source);
    renderRecombinedFrames (source.data(), frames, out, geneShift, hybridBlend, bodyStiffness, procShape, instability, seedToUse);
}

void GenesisSpectralRecombinator::renderMorphFrame (const juce::AudioBuffer<float>& source,
                                                    juce::AudioBuffer<float>& out,
                                                    float position,
                                                    float geneShift,
                                                    float hybridBlend,
                                                    float bodyStiffness,
                                                    float procShape,
                                                    float instability,
                                                    uint32_t seedToUse)
{
    // Each thread remembers one sweep. Moving only the position costs a hash and a copy, while a
    // thread that alternates between two sources or settings rebuilds the sweep on each change.
    auto& scratch = threadScratch();

    // A source without samples counts as silence: it is fingerprinted and analysed as
    // the zero-filled buffer it pads to, and never read.
    copyPaddedSource (source, scratch.morphSource);
    const auto hasSamples = source.getNumChannels() > 0 && source.getNumSamples() > 0;
    const auto fingerprint = hasSamples ? hashSourceFrame (source.getReadPointer (0), source.getNumSamples())
                                        : hashSourceFrame (scratch.morphSource.data(), frameSize);

    const auto mix = quantiseAmount (geneShift) ^ (2u * quantiseAmount (hybridBlend)) ^ (4u * quantiseAmount (bodyStiffness))
                     ^ (8u * quantiseAmount (procShape)) ^ (quantiseAmount (instability) << 4) ^ (seedToUse * 0x9e3779b9u);
    // The mixed settings and seed fill the upper 32 bits and the source fingerprint the lower.
    // Position is left out on purpose, since the cached sweep covers all positions.
    const auto key = ((uint64_t) lowbias32 (mix) << 32) | (uint64_t) fingerprint;

    auto& cache = scratch.sweepCache;
    if (cache.key != key || cache.frameSize != frameSize || cache.frameCount != kSweepFrames
        || cache.frames.size() != (size_t) (kSweepFrames * frameSize))
    {
        cache.key = key;
        cache.frameSize = frameSize;
        cache.frameCount = kSweepFrames;
        renderRecombinedFrames (scratch.morphSource.data(), kSweepFrames, cache.frames,
                                geneShift, hybridBlend, bodyStiffness, procShape, instability, seedToUse);
    }

    if (out.getNumSamples() != frameSize || out.getNumChannels() < 1)
        out.setSize (1, frameSize);

    const auto index = frameIndexFor (position, kSweepFrames);
    std::copy_n (cache.frames.data() + (size_t) index * frameSize, frameSize, out.getWritePointer (0));
}

void GenesisSpectralRecombinator::renderRecombinedFrames (const float* x,
                                                          int frames,
                                                          std::vector<float>& out,
                                                          float geneShift,
                                                          float hybridBlend,
                                                          float bodyStiffness,
                                                          float procShape,
                                                          float instability,
                                                          uint32_t sigma)
{
    juce::ScopedNoDenormals noDenormals;
    auto& scratch = threadScratch();

    auto clampAmount = [] (float v)
    { return std::isfinite (v) ? Math::clampUnitSaturating (v) : 0.0f; };
    const auto g = clampAmount (geneShift);
    const auto h = clampAmount (hybridBlend);
    const auto b = clampAmount (bodyStiffness);
    const auto s = clampAmount (procShape);
    const auto i = clampAmount (instability);
    // A frame count below 1 is treated as 1, so out holds at least one frame.
    const auto F = std::max (1, frames);

    // Analysis of the windowed source.
    auto& transform = scratch.transform;
    std::copy_n (x, frameSize, transform.begin());
    std::fill (transform.begin() + frameSize, transform.end(), 0.0f);
    sharedWindow().multiplyWithWindowingTable (transform.data(), (size_t) frameSize);
    sharedFft().performRealOnlyForwardTransform (transform.data(), false);

    auto& S = scratch.source;
    for (int k = 0; k <= halfBins; ++k)
        S[(size_t) k] = { transform[(size_t) (2 * k)], transform[(size_t) (2 * k + 1)] };

    // Gene shift: the spectrum stretched by a ratio from 1/4 to 4.
    const auto ratio = std::pow (2.0f, 2.0f * (2.0f * g - 1.0f));
    // Bin k reads the source at k * ratio, so a gene shift above 0.5 moves content down and one
    // below it moves content up. At 0.75 the ratio is 2 and bin 10 takes source bin 20, an octave
    // lower; at 0.5 the spectrum is copied unchanged.
    auto& T = scratch.shifted;
    for (int k = 0; k <= halfBins; ++k)
    {
        const auto v = (float) k * ratio;

        if (v <= 0.0f)
        {
            T[(size_t) k] = S[0];
        }
        else if (v >= (float) halfBins)
        {
            // There is nothing to read above the top source bin; at ratio 4 every bin from 256 up
            // is empty.
            T[(size_t) k] = {};
        }
        else
        {
            // Real and imaginary parts are interpolated separately. The upper neighbour exists
            // because v is below 1024 here, so lower + 1 is at most 1024.
            const auto lower = (int) std::floor (v);
            const auto f = v - (float) lower;
            const auto& p0 = S[(size_t) lower];
            const auto& p1 = S[(size_t) lower + 1];
            T[(size_t) k] = { p0.real() + (p1.real() - p0.real()) * f, p0.imag() + (p1.imag() - p0.imag()) * f };
        }
    }

    // Procedural spectrum with seeded phases, blended with the shifted one.
    const auto exponent = 2.2f + (0.9f - 2.2f) * b;
    auto& P = scratch.procedural;
    auto& Y = scratch.hybrid;
    P[0] = {};
    for (int k = 1; k <= halfBins; ++k)
    {
        // Stiffness flattens the slope: the exponent falls from 2.2 at 0 to 0.9 at 1. At 0.5 it is
        // 1.55, which gives bin 4 about 0.117.
        auto a = 1.0f / std::pow ((float) k, exponent);
        if ((k % 2) == 0)
            a *= 1.0f - s;

        // The phase depends only on the bin number and the seed, so the same seed gives the same
        // procedural spectrum on any thread.
        const auto phi = kTwoPi * hashedUnit (lowbias32 ((uint32_t) k ^ 0x33bdc00du) ^ sigma ^ 0xa53a9b7bu);
        P[(size_t) k] = { a * std::cos (phi), a * std::sin (phi) };
    }

    for (int k = 0; k <= halfBins; ++k)
        Y[(size_t) k] = h * P[(size_t) k] + (1.0f - h) * T[(size_t) k];

    // The offset is dropped, and the top bin is made real, as it must be in the spectrum of a real
    // signal.
    Y[0] = {};
    Y[(size_t) halfBins].imag (0.0f);

    // Normalised magnitudes, peaks and partials.
    auto& M = scratch.magnitudes;
    // The magnitudes cover bins 0 to 1023, so the top bin does not take part in the peak search.
    M[0] = 0.0f;
    float largest = 0.0f;
    for (int k = 1; k < halfBins; ++k)
    {
        M[(size_t) k] = std::abs (Y[(size_t) k]);
        largest = std::max (largest, M[(size_t) k]);
    }

    // Scaling the largest magnitude to 1 makes the peak search independent of the source level. A
    // silent blend stays at zero.
    if (largest > 0.0f)
        for (auto& magnitude : M)
            magnitude /= largest;

    // Stiffness 0, 0.5 and 1 allow 31, 48 and 65 partials.
    const auto partialLimit = juce::jlimit (12, 96, (int) std::lround (48.0f * (0.65f + 0.7f * b)));
    auto& partials = scratch.partials;
    Wavetable::findSpectralPeaks (M.data(), halfBins, 2 * partialLimit, scratch.peaks);
    Wavetable::extractPartials (M.data(), scratch.peaks, 3, partialLimit, partials);

    // A silent spectrum may give no partials; this single one keeps the later steps from working
    // on an empty list.
    if (partials.empty())
        partials.push_back ({ 3, 1.0f, 2.0f, 0.0f, 0.999f });

    auto& analysed = scratch.analysedPhases;
    analysed.resize (partials.size());
    // All partials get one common width that narrows with stiffness: 3.2 at 0, 2.3 at 0.5 and 1.4
    // at 1.
    const auto width = 3.2f + (1.4f - 3.2f) * b;
    for (size_t n = 0; n < partials.size(); ++n)
    {
        // Phases come from the complex blend, as the magnitudes no longer carry them.
        const auto& bin = Y[(size_t) juce::jlimit (0, halfBins, (int) partials[n].bin)];
        partials[n].phase = std::atan2 (bin.imag(), bin.real());
        partials[n].width = width;
        analysed[n] = partials[n].phase;
    }

    // The state is local and starts from the seed on each call, so an earlier render cannot
    // influence this shuffle.
    uint64_t state = (uint64_t) (sigma ^ 0xb16b00b5u);
    Wavetable::shufflePartials (partials, state, frameSize, shuffleModeForStiffness (b));

    // Only a share of the shuffle's random phase offset survives; the analysed phases pair
    // with the partials by list position as the list stood before the shuffle sorted it.
    const auto retention = juce::jlimit (0.0f, 0.85f, 0.55f * h + 0.1f + 0.2f * b);
    for (size_t n = 0; n < partials.size(); ++n)
    {
        // Wrapping the difference first makes the phase take the short way round. From 3.0 to -3.0
        // the raw difference is -6.0, which wraps to 0.28; with a retention of 0.365 (blend 0.3,
        // stiffness 0.5) the phase ends near 3.10.
        const auto d = wrapAngle (partials[n].phase - analysed[n]);
        partials[n].phase = wrapAngle (analysed[n] + retention * d);
    }

    Wavetable::tiltPartials (partials, b, frameSize);

    out.resize ((size_t) F * frameSize);
    Wavetable::SpectralResynthesisSettings settings;
    settings.frameCount = F;
    settings.frameSize = frameSize;
    settings.fftOrder = fftOrder;
    settings.maxPartials = partialLimit;
    settings.peakRadius = 3;
    settings.outputPeak = 0.988f;
    settings.dcBlockCoefficient = 0.995f;
    settings.normaliseFrames = true;
    settings.perFrameSwitch = 0;

    auto& frame = scratch.frame;
    for (int l = 0; l < F; ++l)
    {
        const auto* framePartials = &partials;

        // With almost no instability the shared list is used directly, which saves a copy and
        // three hashes per partial in each frame.
        if (i > 0.0001f)
        {
            auto& jittered = scratch.jittered;
            // Each frame starts again from the unjittered list, so the deviations do not pile up
            // along the sweep.
            jittered = partials;
            const auto frameWord = (uint32_t) l;

            for (size_t position = 0; position < jittered.size(); ++position)
            {
                auto& partial = jittered[position];
                const auto m = (uint32_t) position;
                const auto bin = (uint32_t) partial.bin;

                // At full instability the amplitude varies by up to 4 %, the phase by 0.6 radians
                // and the width by half. Each hash takes in the frame number and the seed, with
                // its own constant so that the three draws differ.
                partial.amplitude *= 1.0f + 0.04f * i * (2.0f * hashedUnit (lowbias32 (lowbias32 (bin) ^ frameWord) ^ sigma ^ 0x13579bdfu) - 1.0f);
                partial.phase = wrapAngle (partial.phase + 0.6f * i * (2.0f * hashedUnit (lowbias32 (lowbias32 (m ^ frameWord) ^ bin) ^ sigma ^ 0x2468ace0u) - 1.0f));
                // The limits guard the extremes: a width of 1.4 could shrink to 0.7 and is then
                // held at 0.75.
                partial.width = juce::jlimit (0.75f, 6.0f, partial.width * (1.0f + 0.5f * i * (2.0f * hashedUnit (lowbias32 (lowbias32 (m) ^ frameWord) ^ sigma ^ 0x9e3779b9u) - 1.0f)));
            }

            framePartials = &jittered;
        }

        Wavetable::resynthesizePartials (*framePartials, l, settings, scratch.resynthesis, frame.data());

        double energy = 0.0;
        for (const auto sample : frame)
            energy += (double) sample * sample;

        // Every audible frame is brought to an RMS of 1 so that loudness stays even across the
        // sweep. Frames at or below the threshold are left as they are, which avoids dividing by
        // zero.
        const auto rms = (float) std::sqrt (energy / frameSize);
        if (rms > 1.0e-7f)
            for (auto& sample : frame)
                sample *= 1.0f / rms;

        std::copy (frame.begin(), frame.end(), out.begin() + (ptrdiff_t) l * frameSize);
    }

    // This has to precede the peak search: one infinite sample would make the gain 0 and silence
    // the whole sweep.
    zeroNonFinite (out.data(), (int) out.size());

    // One gain serves all frames, which preserves the RMS balance set above; only the frame with
    // the highest peak reaches 0.988.
    float peak = 0.0f;
    for (const auto sample : out)
        peak = std::max (peak, std::abs (sample));

    if (peak > 0.0f)
        for (auto& sample : out)
            sample *= 0.988f / peak;
}

// Hashes the bit patterns of 64 samples spread over the source: 2048 samples are read in steps of
// 32. For a shorter source the index stops at the end, so with 10 samples the last one is hashed
// for the remaining 54 rounds as well.
uint32_t GenesisSpectralRecombinator::hashSourceFrame (const float* samples, int count)
{
    if (count < 1)
        return 0x811c9dc5u;

    const auto step = std::max (1, count / 64);
    uint32_t hash = 0x811c9dc5u;

    for (int j = 0; j < 64; ++j)
        hash = (hash ^ floatBits (samples[std::min (j * step, count - 1)])) * 16777619u;

    return hash;
}
} // namespace OMBRIX::Generators
