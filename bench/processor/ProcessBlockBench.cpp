// Fixed cost of the audio callback with no voice sounding at 48 kHz: the
// parameter snapshot, the transport, the eight LFOs, the live MIDI state and
// the master and meter. "coreFraction" is the share of one core's real time
// the callback takes; it must stay well below 0.02 at 64 and 512 samples.
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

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

BENCHMARK (processBlockWithoutVoices)->Arg (64)->Arg (512)->Unit (benchmark::kMicrosecond);
