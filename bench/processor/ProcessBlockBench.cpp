// Fixed cost of the audio callback with no voice sounding at 48 kHz and no
// editor open: what every silent instance of a project costs the host each
// block. "coreFraction" is the share of one core's real time the callback
// takes (aims: at most 0.003 at 64 samples and 0.001 at 512); the CPU
// column does not count time the thread waited for a core. The machine may
// be shared: read the "min" rows, the smallest of the repeated runs.
#include "processor/TarnwickAudioProcessor.h"

#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kRate = 48000.0;

void processBlockWithoutVoices (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto blockSize = (int) state.range (0);
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, kRate, blockSize);
    processor->prepareToPlay (kRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto audioSeconds = (double) state.iterations() * blockSize / kRate;
    state.counters["coreFraction"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    processor->releaseResources();
    processor.reset();
}
} // namespace

BENCHMARK (processBlockWithoutVoices)
    ->Arg (64)
    ->Arg (512)
    ->Repetitions (9)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest)
    ->ReportAggregatesOnly (true)
    ->Unit (benchmark::kMicrosecond);
