/*
 * Tabulates a windowed sinc once in the constructor, then resample() weighs the input frames
 * around each output position with values that kernel() interpolates from that table. besselI0()
 * supplies the window's shape. After construction nothing is written to the instance.
 */
#include "engine/samples/WindowedSincResampler.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Sampling
{
double besselI0 (double z) noexcept
{
    const auto y = z * z / 4.0;
    double sum = 1.0, term = 1.0;

    for (int k = 1; k < 64; ++k)
    {
        term = term * y / ((double) k * (double) k);
        sum += term;

        // Stops once a further term can no longer change the double sum; for z = 0 that is the
        // first pass, which leaves 1.
        if (term < sum * 1e-17)
            break;
    }

    return sum;
}

WindowedSincResampler::WindowedSincResampler (double betaToUse, double cutoffToUse)
    : beta (betaToUse), cutoff (cutoffToUse), table ((size_t) kTableSize)
{
    const auto i0Beta = besselI0 (beta);
    const auto pi = 3.14159265358979323846;

    for (int i = 0; i < kTableSize; ++i)
    {
        const auto u = (double) i / (double) kStepsPerZeroCrossing;
        const auto sinc = u == 0.0 ? 1.0 : std::sin (pi * u) / (pi * u);
        const auto r = u / (double) kHalfWidth;
        // The test for r >= 1 keeps the square root's argument from going negative in the last two
        // entries, which become 0.
        const auto window = r >= 1.0 ? 0.0 : besselI0 (beta * std::sqrt (1.0 - r * r)) / i0Beta;
        table[(size_t) i] = window * sinc;
    }
}

double WindowedSincResampler::kernel (double z) const noexcept
{
    const auto p = z * (double) kStepsPerZeroCrossing;
    const auto j = (std::int64_t) p;

    // Interpolation reads entry j + 1 as well, so that one must exist too.
    if (j < 0 || j + 1 >= (std::int64_t) table.size())
        return 0.0;

    const auto a = table[(size_t) j];
    return a + (p - (double) j) * (table[(size_t) j + 1] - a);
}

std::vector<float> WindowedSincResampler::resample (const float* input, std::int64_t n, int inputRate, int outputRate,
                                                    std::int64_t m) const
{
    if (m <= 0)
        return {};

    std::vector<float> output ((size_t) m, 0.0f);

    if (input == nullptr || n <= 0 || inputRate <= 0 || outputRate <= 0)
        return output;

    // Downsampling narrows the passband to the output's Nyquist frequency; the factor d also keeps the
    // gain at 0 Hz near 1.
    const auto d = std::min ((double) outputRate / (double) inputRate, 1.0) * cutoff;
    // A smaller d stretches the kernel over more input: 48000 to 24000 Hz with a cutoff of 1 gives
    // d = 0.5 and a reach of 64 frames each side.
    const auto reach = (double) kHalfWidth / d;
    const auto a = (std::int64_t) inputRate;
    const auto b = (std::int64_t) outputRate;

    for (std::int64_t k = 0; k < m; ++k)
    {
        // The position is kept as an exact quotient and remainder, so it does not drift however long the signal.
        const auto q = k * a;
        // From 44100 to 48000 Hz, output frame 1 lies at input position 0.91875.
        const auto t = (double) (q % b) / (double) b + (double) (q / b);
        const auto first = std::max<std::int64_t> (0, (std::int64_t) std::ceil (t - reach));
        const auto last = std::min<std::int64_t> (n - 1, (std::int64_t) std::floor (t + reach));
        double sum = 0.0;

        for (auto i = first; i <= last; ++i)
            sum += (double) input[i] * kernel (std::abs (t - (double) i) * d);

        output[(size_t) k] = (float) (sum * d);
    }

    return output;
}
} // namespace OMBRIX::Sampling
