// Cost of converting a sample into a wavetable, per mode: a ten-second
// stereo tone (441000 frames at 44.1 kHz), the whole sample as the region,
// with the options the processor passes. The longest stretch without a
// cancel poll is one Texture frame, so the per-frame time bounds how long a
// cancel waits.
#include "engine/wavetable/SampleToWavetableConverter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
OMBRIX::Sampling::SampleAsset makeTone()
{
    OMBRIX::Sampling::SampleAsset sample;
    const int length = 441000;
    sample.displayName = "tone.wav";
    sample.numChannels = 2;
    sample.lengthSamples = length;
    sample.buffer.setSize (2, length);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            sample.buffer.setSample (c, i, (float) (std::exp (-i / 200000.0) * std::sin (juce::MathConstants<double>::twoPi * (i % 441) / 441.0)));

    return sample;
}
} // namespace

static void BM_SampleToWavetableConversion (benchmark::State& state)
{
    static const auto sample = makeTone();
    OMBRIX::Conversion::ConversionOptions options;
    options.mode = (int) state.range (0);
    options.modeFlag = options.mode;

    for (auto _ : state)
    {
        const auto result = OMBRIX::Conversion::convertSampleToWavetable (sample, options, nullptr, nullptr);
        benchmark::DoNotOptimize (result.frames.data());
    }

    state.SetLabel (options.mode == OMBRIX::Conversion::Texture64 ? "Texture 64" : "Single Cycle");
}

BENCHMARK (BM_SampleToWavetableConversion)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
