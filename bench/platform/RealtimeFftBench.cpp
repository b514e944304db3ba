// The audio thread's real FFT against JUCE's, at the spectral module's 256
// points and the analyser's 2048: one forward and one inverse transform per
// iteration.
#include "platform/FftFactory.h"
#include "platform/RealtimeFft.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
void realtimeFft (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    OMBRIX::Platform::RealtimeFft fft (order);
    std::fill (fft.getSamples(), fft.getSamples() + fft.getSize(), 0.25f);

    for (auto _ : state)
    {
        fft.forward();
        fft.inverse();
        benchmark::DoNotOptimize (fft.getSamples()[1]);
    }
}

void juceFft (benchmark::State& state)
{
    const auto order = (int) state.range (0);
    const auto fft = OMBRIX::Platform::makeFft (order);
    std::vector<float> data ((size_t) (2 * fft->getSize()), 0.25f);

    for (auto _ : state)
    {
        fft->performRealOnlyForwardTransform (data.data(), true);
        fft->performRealOnlyInverseTransform (data.data());
        benchmark::DoNotOptimize (data[1]);
    }
}
} // namespace

BENCHMARK (realtimeFft)->Arg (8)->Arg (11);
BENCHMARK (juceFft)->Arg (8)->Arg (11);
