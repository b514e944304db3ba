/*
    DcBlocker: the one-pole DC blocker of one channel, a differentiator
    followed by a leaky integrator, y[n] = x[n] - x[n-1] + R y[n-1], with
    R = exp(-2 pi fc / fs) for a corner fc of 5 Hz: -3 dB at 5 Hz, -0.05 dB
    at 40 Hz, and a step in its input dies away within about 30 ms.

    Where a warp or a sum leaves a constant offset, that offset wastes
    headroom, clicks when a note starts or stops in a host's mix, and
    drives the saturators after it off centre; this takes it out where it
    is made and once more before the FX chain.

    Its state is kept in double, so the integrator's rounding stays far
    below the signal. It is safe to leave running: a sample that is not a
    number counts as silence rather than staying in the integrator, and
    once its output falls below -140 dBFS it is exactly 0 (no denormal
    tail, and after a full-scale step a silent input gives exact zeros
    within about half a second).
    Allocation-free; one instance per channel and thread.
*/
#pragma once

#include <cmath>

namespace OMBRIX::DSP
{
class DcBlocker
{
public:
    /** The corner frequency in Hz. */
    static constexpr double kCornerHz = 5.0;

    /** Below this magnitude (-140 dBFS) the output is exactly 0: far under the -120 dBFS at which the FX
        chain counts silence, so the step it leaves is never heard. */
    static constexpr double kSnap = 1.0e-7;

    /** Sets the pole for the rate in Hz; the state is kept. */
    void setSampleRate (double sampleRate) noexcept
    {
        rate = sampleRate;
        pole = std::exp (-2.0 * 3.14159265358979323846 * kCornerHz / (sampleRate > 1.0 ? sampleRate : 1.0));
    }

    /** The rate of the last setSampleRate, 0 before. */
    double getSampleRate() const noexcept { return rate; }

    /** Forgets the previous input and output. */
    void reset() noexcept { previousInput = output = 0.0; }

    /** True when nothing of earlier input is left: a silent input gives exact zeros from here on. */
    bool isSettled() const noexcept { return previousInput == 0.0 && output == 0.0; }

    /** Filters one sample. */
    float process (float sample) noexcept
    {
        const auto x = std::isfinite (sample) ? (double) sample : 0.0;
        const auto y = x - previousInput + pole * output;
        previousInput = x;
        output = std::abs (y) < kSnap ? 0.0 : y;
        return (float) output;
    }

    /** Filters numSamples samples in place. */
    void process (float* samples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = process (samples[i]);
    }

    /** Filters two channels in place, each through its own blocker, side by side: the same operations
        on the same values as process, so the same samples. */
    static void processPair (DcBlocker& left, DcBlocker& right, float* leftSamples, float* rightSamples,
                             int numSamples) noexcept;

private:
    double rate = 0.0, pole = 1.0;
    double previousInput = 0.0, output = 0.0;
};
} // namespace OMBRIX::DSP
