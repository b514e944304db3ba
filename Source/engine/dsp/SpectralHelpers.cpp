// Spectral partial tools; the radix-2 transform advances its twiddles by complex
// multiplication in single precision, as the resynthesised tables expect.
#include "engine/dsp/SpectralHelpers.h"

#include "engine/dsp/MutateRandom.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr float twoPi = 6.2831855f;

// Ties go to the even integer under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundToEven (float x) noexcept
{
    return (int) std::nearbyint (x);
}
} // namespace

// Decimation in time: reorder by reversed index, then merge blocks of 2, 4, 8 up to n. The forward
// direction uses the positive angle, the inverse the negative one and a final 1 / n, so one undoes
// the other up to rounding.
void fftRadix2InPlace (ComplexSpectrum& spectrum, bool inverse)
{
    const auto n = spectrum.size();

    // A length that is not a power of two would make the bit-reversal swap outside the vector.
    if (n == 0 || (n & (n - 1)) != 0)
        return;

    // j is i with its bits reversed, stepped by carrying from the top bit down: for n = 8, i = 1,
    // 2, 3 give j = 4, 2, 6. Swapping only when i < j exchanges each pair once; a second swap
    // would put it back.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j ^= bit;

        if (i < j)
            std::swap (spectrum[i], spectrum[j]);
    }

    for (size_t length = 2; length <= n; length <<= 1)
    {
        const auto angle = (inverse ? -twoPi : twoPi) / (float) length;
        const std::complex<float> step (std::cos (angle), std::sin (angle));
        const auto half = length / 2;

        for (size_t start = 0; start < n; start += length)
        {
            // Restarting at 1 in each block keeps the rounding error of the repeated products from
            // running on into the next block.
            std::complex<float> twiddle (1.0f, 0.0f);

            for (size_t k = 0; k < half; ++k)
            {
                const auto even = spectrum[start + k];
                const auto odd = spectrum[start + k + half] * twiddle;
                spectrum[start + k] = even + odd;
                spectrum[start + k + half] = even - odd;
                twiddle *= step;
            }
        }
    }

    if (inverse)
    {
        const auto scale = 1.0f / (float) n;
        for (auto& value : spectrum)
            value *= scale;
    }
}

// A peak must be strictly above both neighbours, so a flat top gives none, and the two bins at
// either end are left out. The result is ordered loudest first, equal peaks by rising bin.
void findSpectralPeaks (const float* magnitudes, int n, int maxPeaks, std::vector<int>& peaks)
{
    peaks.clear();

    for (int i = 2; i < n - 2; ++i)
        if (magnitudes[i] > magnitudes[i - 1] && magnitudes[i] > magnitudes[i + 1])
            peaks.push_back (i);

    std::stable_sort (peaks.begin(), peaks.end(), [magnitudes] (int x, int y)
                      { return magnitudes[x] > magnitudes[y]; });

    if ((int) peaks.size() > std::max (maxPeaks, 0))
        peaks.resize ((size_t) std::max (maxPeaks, 0));
}

// Greedy clustering: each peak not yet taken heads a cluster of the peaks within radius bins of
// it. The peaks should come loudest first, as findSpectralPeaks leaves them, since their order
// decides the heads and which clusters survive maxPartials.
void extractPartials (const float* magnitudes,
                      const std::vector<int>& peaks,
                      int radius,
                      int maxPartials,
                      std::vector<SpectralPartial>& partials)
{
    partials.clear();
    if (maxPartials <= 0)
        return;

    std::vector<bool> taken (peaks.size(), false);

    for (size_t head = 0; head < peaks.size(); ++head)
    {
        if (taken[head])
            continue;

        const auto headBin = peaks[head];
        float sum = 0.0f;
        float weightedSum = 0.0f;
        float clusterMax = magnitudes[headBin];

        for (size_t k = head; k < peaks.size(); ++k)
        {
            if (std::abs (peaks[k] - headBin) > radius)
                continue;

            const auto magnitude = magnitudes[peaks[k]];
            sum += magnitude;
            weightedSum += (float) peaks[k] * magnitude;
            clusterMax = std::max (clusterMax, magnitude);
            taken[k] = true;
        }

        // The bin is the magnitude-weighted mean: magnitudes 3 at bin 10 and 1 at bin 12 give 42 /
        // 4 = 10.5, rounded to 10. A silent cluster is dropped, which also avoids dividing by
        // zero.
        if (sum > 0.0f)
        {
            SpectralPartial partial;
            partial.bin = roundToEven (weightedSum / sum);
            partial.amplitude = clusterMax;
            partial.width = (float) radius;
            partials.push_back (partial);
        }

        if ((int) partials.size() >= maxPartials)
            return;
    }
}

// The number and order of draws are part of the result: adding, removing or moving one changes
// what a stored seed replays. Sorting by bin first ties the draws to frequency order. frameSize
// must be at least 2, as its half is a divisor.
void shufflePartials (std::vector<SpectralPartial>& partials, uint64_t& state, int frameSize, int mode)
{
    if (partials.empty())
        return;

    std::stable_sort (partials.begin(), partials.end(), [] (const SpectralPartial& x, const SpectralPartial& y)
                      { return x.bin < y.bin; });

    if (mode < 0)
    {
        mode = nextMutateIndex (state, 5);
    }

    const auto half = (float) (frameSize / 2);

    switch (mode)
    {
        case 0:
        {
            // One f serves the whole set, so the stretch grows smoothly with frequency: with half
            // = 1024 and f = 1, bin 100 moves to 109.77, rounded to 110. A high bin can pass half;
            // resynthesizePartials clamps it.
            const auto f = 1.0f + 0.02f * nextMutateUnit (state);
            for (auto& partial : partials)
            {
                partial.bin = roundToEven ((float) partial.bin * (1.0f + f * (float) partial.bin / half));
                partial.amplitude *= 1.0f - 0.45f * nextMutateUnit (state);
                partial.width += nextMutateUnit (state);
            }
            break;
        }
        case 1:
            // Starts at 1 to spare the lowest partial. Both draws are taken even for a muted one.
            for (size_t i = 1; i < partials.size(); ++i)
            {
                if (nextMutateUnit (state) > 0.85f)
                    partials[i].amplitude = 0.0f;
                if (nextMutateUnit (state) >= 0.5f)
                    partials[i].bin += 1;
            }
            break;
        case 2:
            for (size_t i = 2; i < partials.size(); i += 2)
                if (nextMutateUnit (state) < 0.7f)
                    partials[i].amplitude = 0.0f;
            break;
        case 3:
            // The bin test comes first, so partials at or above a quarter of half use no draw.
            for (auto& partial : partials)
                if ((float) partial.bin / half < 0.25f && nextMutateUnit (state) < 0.8f)
                    partial.amplitude = 0.0f;
            break;
        default:
            break;
    }

    // Muted partials keep their phase and use no draw.
    for (auto& partial : partials)
        if (partial.amplitude > 0.0f)
            partial.phase = twoPi * nextMutateUnit (state);
}

// Sets the factor a partial's level is multiplied by per frame, smaller for higher bins: x = 0
// gives 0.9 at bin 0 and 0.9^1.8, about 0.83, at half.
void tiltPartials (std::vector<SpectralPartial>& partials, float x, int frameSize)
{
    const auto half = (float) (frameSize / 2);
    const auto base = 0.9f + 0.099f * x;

    for (auto& partial : partials)
        partial.decay = std::pow (base, 1.0f + 0.8f * (float) partial.bin / half);
}

// Builds one frame as a conjugate-symmetric spectrum, transforms it, then fades its ends and
// filters it. The frame size must be a power of two, or fftRadix2InPlace returns without
// transforming; below 4, out is left untouched.
void resynthesizePartials (const std::vector<SpectralPartial>& partials,
                           int frameIndex,
                           const SpectralResynthesisSettings& settings,
                           ComplexSpectrum& spectrum,
                           float* out)
{
    const auto n = settings.frameSize;
    if (n < 4)
        return;

    const auto half = n / 2;
    spectrum.assign ((size_t) n, {});

    const auto ramp = frameIndex < 4 ? 0.7f + 0.1f * (float) frameIndex : 1.0f;
    const auto progress = settings.frameCount > 1 ? (float) frameIndex / (float) (settings.frameCount - 1) : 0.0f;

    for (const auto& partial : partials)
    {
        // The negated comparison skips a NaN amplitude too, as the level test below does for a NaN
        // level.
        if (! (partial.amplitude > 0.0f))
            continue;

        const auto level = std::pow (partial.decay, (float) frameIndex) * partial.amplitude * ramp;
        if (! (level >= 1.0e-6f))
            continue;

        // The floor of 0.4 makes s at least 1, so the ratio t / s never divides by zero.
        const auto spread = settings.frameCount > 1 ? std::max ((1.0f - 0.5f * progress) * partial.width, 0.4f) : 0.4f;
        // The lobe never needs to reach past the half spectrum; this also bounds a non-finite width.
        const auto s = (int) std::ceil (spread <= (float) half ? spread : (float) half);
        const auto centre = std::clamp ((int) partial.bin, 1, half - 1);
        const auto cosPhase = std::cos (partial.phase);
        const auto sinPhase = std::sin (partial.phase);

        for (int t = -s; t <= s; ++t)
        {
            const auto j = centre + t;
            if (j <= 0 || j >= half)
                continue;

            const auto ratio = (float) t / (float) s;
            const auto w = level * std::exp (-2.0f * ratio * ratio);
            spectrum[(size_t) j] += std::complex<float> (w * cosPhase, w * sinPhase);
            // The conjugate at the mirrored bin cancels the imaginary parts, so taking real()
            // afterwards loses nothing but rounding error.
            spectrum[(size_t) (n - j)] += std::complex<float> (w * cosPhase, -w * sinPhase);
        }
    }

    spectrum[0] += std::complex<float> (1.0e-4f, 0.0f);
    fftRadix2InPlace (spectrum, true);

    for (int i = 0; i < n; ++i)
        out[i] = spectrum[(size_t) i].real();

    // Gains of 0, 0.25, 0.5 and 0.75 run inwards from both ends, so the frame starts and ends at 0
    // before the filter.
    if (n > 8)
    {
        for (int k = 0; k < 4; ++k)
        {
            const auto gain = (float) k / 4.0f;
            out[k] *= gain;
            out[n - 1 - k] *= gain;
        }
    }

    // The DC blocker starts from zero state in each call, so a frame doesn't depend on which was
    // rendered before it.
    float previousIn = 0.0f;
    float previousOut = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const auto x = out[i];
        const auto y = x - previousIn + settings.dcBlockCoefficient * previousOut;
        out[i] = y;
        previousIn = x;
        previousOut = y;
    }
}
} // namespace OMBRIX::Wavetable
