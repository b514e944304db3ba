// The Mutate engine's four spectral and waveshaping modes (0..3). Each
// draws its few random choices from the caller's seed state first, so the
// pattern of draws (and thereby the result) is fixed by the seed.
#include "engine/wavetable/MutateEngine.h"

#include "engine/dsp/MutateRandom.h"
#include "engine/dsp/SpectralHelpers.h"

#include <array>
#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// Samples after the last whole frame are not counted, and modes 0..2 leave them untouched: 5000
// samples make 2 frames and 904 unchanged samples.
int countWholeFrames (const std::vector<float>& buffer) noexcept
{
    return (int) (buffer.size() / (size_t) kMutateFrameSize);
}

// Position of frame i along the table, 0..1; 0 for a single frame.
float tablePosition (int i, int frames) noexcept
{
    return frames > 1 ? (float) i / (float) (frames - 1) : 0.0f;
}

bool isPowerOfTwo (int n) noexcept
{
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

void mutateSpectralFm (std::vector<float>& buffer, float a, std::uint64_t& seed)
{
    const auto frames = countWholeFrames (buffer);

    if (a < 0.001f || frames < 1)
        return;

    static constexpr std::array<float, 7> ratios { 0.5f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f };
    // Both draws happen before the loop and in this order; swapping them or adding one would
    // change the result of every stored seed.
    const auto r1 = ratios[(size_t) nextMutateIndex (seed, 7)];
    const auto r2 = ratios[(size_t) nextMutateIndex (seed, 7)];

    std::vector<float> modulator ((size_t) kMutateFrameSize), original ((size_t) kMutateFrameSize);

    for (int i = 0; i < frames; ++i)
    {
        const auto e = tablePosition (i, frames);
        const auto ratio = r1 + (r2 - r1) * e;
        // Depth is 0 at the first frame and grows along the table. At amount 0.5 the last frame
        // has 8, and the factor 0.6 applied below makes a shift of up to 4.8 frame lengths.
        const auto depth = e * 16.0f * a;
        auto* frame = buffer.data() + (size_t) i * kMutateFrameSize;

        // The feedback starts from zero in each frame, so a frame's modulator does not depend on
        // the frame before.
        auto previous = 0.0f;

        for (int k = 0; k < kMutateFrameSize; ++k)
        {
            modulator[(size_t) k] = std::sin ((float) k / (float) kMutateFrameSize * ratio * kTwoPi + previous * 0.95f * a);
            previous = modulator[(size_t) k];
        }

        // The loop below reads from arbitrary positions while it overwrites the frame, so it needs
        // an untouched copy.
        std::copy (frame, frame + kMutateFrameSize, original.begin());

        // Positions are scaled by 2047, so even the unmodulated first frame is read back through the
        // interpolation; that small smear is part of the mode's sound.
        for (int k = 0; k < kMutateFrameSize; ++k)
        {
            const auto phase = depth * modulator[(size_t) k] * (a + 0.1f) + (float) k / (float) kMutateFrameSize;
            // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75, which is
            // position 1535.25, so j is 1535 and f is 0.25.
            const auto position = (phase - std::floor (phase)) * (float) (kMutateFrameSize - 1);
            const auto j = juce::jlimit (0, kMutateFrameSize - 1, (int) position);
            const auto f = position - (float) j;
            frame[k] = (1.0f - f) * original[(size_t) j] + f * original[(size_t) ((j + 1) % kMutateFrameSize)];
        }
    }
}

void mutateHcm (std::vector<float>& buffer, float a, std::uint64_t& seed)
{
    const auto frames = countWholeFrames (buffer);

    if (a < 0.001f || frames < 1)
        return;

    // The draws are the direction, the base centre and then one drift per frame, so the number of
    // draws depends on the frame count.
    const auto boost = ! bitFromMutateDraw (nextMutateDraw (seed));
    const auto centreBase = 5.0f + (float) nextMutateIndex (seed, 75);
    // At amount 0.5, c is 10.5 for a boost or 0.5005 for a cut. The width w shrinks from 25 bins
    // towards 2 as the amount grows.
    const auto c = boost ? 1.0f + 19.0f * a : 1.0f - 0.999f * a;
    const auto w = 25.0f - 23.0f * a;
    constexpr int half = kMutateFrameSize / 2;

    ComplexSpectrum spectrum ((size_t) kMutateFrameSize);

    for (int i = 0; i < frames; ++i)
    {
        auto* frame = buffer.data() + (size_t) i * kMutateFrameSize;

        for (int k = 0; k < kMutateFrameSize; ++k)
            spectrum[(size_t) k] = { frame[k], 0.0f };

        fftRadix2InPlace (spectrum, false);

        // Drawn for frame 0 as well, although its table position of 0 cancels the drift. In later
        // frames the centre can fall below bin 0, and then just the upper flank of the bell
        // reaches the bins.
        const auto drift = (float) (nextMutateIndex (seed, 40) - 20);
        const auto centre = centreBase + drift * tablePosition (i, frames);

        // Bins 0 (DC) and 1024 (Nyquist) keep their values; each other bin and its mirror take the same gain.
        for (int j = 1; j < half; ++j)
        {
            const auto distance = (float) j - centre;
            const auto h = std::exp (-(distance * distance) / (2.0f * w * w));
            // h is 1 at the centre and falls towards 0 away from it. With boost the centre keeps
            // gain 1 and distant bins approach c; with a cut the centre gets c and distant bins
            // approach 1.
            const auto g = boost ? 1.0f + (1.0f - h) * (c - 1.0f) : c + (1.0f - h) * (1.0f - c);
            spectrum[(size_t) j] *= g;
            // Equal gain on the mirrored bin keeps the spectrum conjugate-symmetric, so the
            // inverse transform is real up to rounding and its imaginary part can be dropped.
            spectrum[(size_t) (kMutateFrameSize - j)] *= g;
        }

        fftRadix2InPlace (spectrum, true);

        for (int k = 0; k < kMutateFrameSize; ++k)
            frame[k] = std::tanh (spectrum[(size_t) k].real());
    }
}

void mutateWavefold (std::vector<float>& buffer, float a, std::uint64_t& seed)
{
    const auto frames = countWholeFrames (buffer);

    if (a < 0.001f || frames < 1)
        return;

    // The draw for d comes before the one for the sign s. d varies the upper drive by about 5
    // percent either way.
    const auto d = 1.0f + (nextMutateUnit (seed) - 0.5f) * 0.1f;
    const auto s = bitFromMutateDraw (nextMutateDraw (seed)) ? 1.0f : -1.0f;
    const auto lo = 2.0f * a + 1.0f;
    const auto hi = (14.0f * a + 1.0f) * d;
    const auto bias0 = 0.5f * a * s;

    for (int i = 0; i < frames; ++i)
    {
        const auto f = tablePosition (i, frames);
        // A parabola that is 0 at both ends and 1 in the middle: five frames give 0, 0.75, 1,
        // 0.75, 0. A single frame gets 0 and so the lowest drive.
        const auto p = 4.0f * f * (1.0f - f);
        const auto drive = lo + (hi - lo) * p;
        const auto bias = bias0 * (0.3f + 0.7f * p);
        auto* frame = buffer.data() + (size_t) i * kMutateFrameSize;

        // The factor of half pi puts the sine's crest where bias plus sample, times drive, equals
        // 1; beyond that the wave folds back. The output stays within +-1 for any drive.
        for (int k = 0; k < kMutateFrameSize; ++k)
            frame[k] = std::sin ((bias + frame[k]) * drive * kPi * 0.5f);
    }
}

void mutateSpectralModal (std::vector<float>& buffer, float decay, std::uint64_t& seed, const SpectralModalSettings& settings)
{
    const auto n = settings.frameSize;

    // The analysis needs a power-of-two transform, and a window of at least a few samples.
    if (buffer.empty() || n < 4 || ! isPowerOfTwo (n))
        return;

    auto frameCount = settings.frameCount;

    // A frame count that is not positive or does not fit the buffer is replaced by the number of
    // whole frames present, so the writes below stay in bounds.
    if (frameCount < 1 || buffer.size() < (size_t) frameCount * (size_t) n)
        frameCount = (int) (buffer.size() / (size_t) n);

    if (frameCount < 1)
        return;

    const auto half = n / 2;
    auto peak = 0.0f;

    for (int k = 0; k < n; ++k)
        peak = std::max (peak, std::abs (buffer[(size_t) k]));

    // Scaling by frame 0's peak makes the analysis independent of the source level; a silent frame
    // keeps scale 1 and avoids a division by zero.
    const auto scale = peak > 0.0f ? 1.0f / peak : 1.0f;
    ComplexSpectrum spectrum ((size_t) n);

    for (int k = 0; k < n; ++k)
    {
        const auto window = 0.5f * (1.0f - std::cos (kTwoPi * (float) k / (float) (n - 1)));
        spectrum[(size_t) k] = { window * scale * buffer[(size_t) k], 0.0f };
    }

    fftRadix2InPlace (spectrum, false);

    std::vector<float> magnitudes ((size_t) half);

    for (int k = 0; k < half; ++k)
        magnitudes[(size_t) k] = std::hypot (spectrum[(size_t) k].real(), spectrum[(size_t) k].imag());

    std::vector<int> peaks;
    std::vector<SpectralPartial> partials;
    // Twice as many peaks as partials are requested, because extractPartials merges close
    // neighbours and would otherwise run short.
    findSpectralPeaks (magnitudes.data(), half, 2 * settings.maxPartials, peaks);
    extractPartials (magnitudes.data(), peaks, settings.mergeRadius, settings.maxPartials, partials);

    // A stand-by partial, so that resynthesis has material even when the analysis finds none.
    if (partials.empty())
        partials.push_back ({ 3, 1.0f, 2.0f, 0.0f, 0.999f });

    shufflePartials (partials, seed, n, -1);
    tiltPartials (partials, decay, n);

    SpectralResynthesisSettings resynthesis;
    resynthesis.frameCount = frameCount;
    resynthesis.frameSize = n;
    resynthesis.dcBlockCoefficient = settings.dcCoefficient;

    std::vector<float> frame ((size_t) n);

    // The last frame is the partials' start (t = 0): the table decays towards its first frame.
    for (int j = 0; j < frameCount; ++j)
    {
        // With 4 frames, j = 0..3 asks for times 3, 2, 1, 0. The analysis spectrum is no longer
        // needed by now and is handed over for reuse.
        resynthesizePartials (partials, frameCount - 1 - j, resynthesis, spectrum, frame.data());

        if (settings.skipFrameRmsNormalise == 0)
        {
            const auto rms = frameRmsOrZero (frame.data(), n);

            // The floor keeps a nearly silent frame from being blown up by a division by a tiny
            // RMS.
            if (rms > 1.0e-7f)
                for (auto& sample : frame)
                    sample /= rms;
        }

        std::copy (frame.begin(), frame.end(), buffer.begin() + (std::ptrdiff_t) j * n);
    }

    auto globalPeak = 0.0f;

    for (auto sample : buffer)
        globalPeak = std::max (globalPeak, std::abs (sample));

    // One gain over the whole buffer, up or down, brings its peak to peakTarget and keeps the
    // decay between frames; a silent buffer is left alone.
    if (globalPeak > 0.0f)
        for (auto& sample : buffer)
            sample *= settings.peakTarget / globalPeak;
}
} // namespace OMBRIX::Wavetable
