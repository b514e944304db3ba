/*
    WindowedSincResampler: converts one channel of float samples from one
    integer sample rate to another with a Kaiser-windowed sinc kernel read
    from a precomputed table (4096 steps per zero crossing, linear
    interpolation between steps, 32 zero crossings each side).

    The pitch/time processor keeps one instance for the whole process: the
    table costs a sine and a Bessel series per entry, so it is built once,
    and resample() leaves the instance unchanged, so any number of threads
    may use it at once.
*/
#pragma once

#include <cstdint>
#include <vector>

namespace OMBRIX::Sampling
{
/** The modified Bessel function of the first kind of order 0, by its power series (at most 63 terms). */
double besselI0 (double z) noexcept;

class WindowedSincResampler
{
public:
    /** Kernel half width in zero crossings of the sinc. */
    static constexpr int kHalfWidth = 32;

    /** Table steps per zero crossing. */
    static constexpr int kStepsPerZeroCrossing = 4096;

    /** Table entries: the kernel from distance 0 up to and just beyond the half width. */
    static constexpr int kTableSize = kHalfWidth * kStepsPerZeroCrossing + 2;

    /** beta is the Kaiser window parameter; cutoff the passband edge as a fraction of the lower Nyquist frequency. */
    WindowedSincResampler (double beta, double cutoff);

    /** Resamples n input frames at inputRate (Hz) into exactly m output frames at outputRate (Hz); empty when
        m is 0 or less. Frames beyond either end of the input count as zero. */
    std::vector<float> resample (const float* input, std::int64_t n, int inputRate, int outputRate, std::int64_t m) const;

    /** The kernel at a distance of z zero crossings (linearly interpolated, 0 beyond the table). */
    double kernel (double z) const noexcept;

private:
    double beta;
    double cutoff;
    std::vector<double> table;
};
} // namespace OMBRIX::Sampling
