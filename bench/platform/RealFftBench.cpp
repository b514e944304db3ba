// The audio thread's real FFT (out of place, no allocation) against JUCE's
// (FFTW in place, which allocates and frees inside FFTW on every call), both
// giving the magnitudes of a 512-point transform, as the Dynamics spectrum
// uses them.
#include "platform/FftFactory.h"
#include "platform/RealFft.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kOrder = 9;
constexpr int kSize = 1 << kOrder;

std::vector<float> signal()
{
    std::vector<float> x (kSize);
    juce::Random random (2);

    for (auto& v : x)
        v = 2.0f * random.nextFloat() - 1.0f;

    return x;
}

void realFftMagnitudes (benchmark::State& state)
{
    OMBRIX::Platform::RealFft fft (kOrder);
    const auto x = signal();
    std::vector<float> magnitudes (kSize / 2 + 1);

    for (auto _ : state)
    {
        std::copy (x.begin(), x.end(), fft.getInput());
        fft.computeMagnitudes (magnitudes.data());
        benchmark::DoNotOptimize (magnitudes[1]);
    }
}

void juceFftMagnitudes (benchmark::State& state)
{
    const auto fft = OMBRIX::Platform::makeFft (kOrder);
    const auto x = signal();
    std::vector<float> work (2 * kSize);

    for (auto _ : state)
    {
        std::copy (x.begin(), x.end(), work.begin());
        std::fill (work.begin() + kSize, work.end(), 0.0f);
        fft->performFrequencyOnlyForwardTransform (work.data());
        benchmark::DoNotOptimize (work[1]);
    }
}
} // namespace

BENCHMARK (realFftMagnitudes);
BENCHMARK (juceFftMagnitudes);
