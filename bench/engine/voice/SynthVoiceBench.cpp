// Whole-voice rendering cost through the synthesiser, reported as a share of
// one core at 48 kHz ("core_%": render time over the audio time rendered):
// the full load (16 voices, two virtual-analog oscillators of 16 unison
// voices each, LP24 ladder) at 1x, 2x and 4x, and a typical patch (8 voices,
// 7 unison voices per oscillator, LP24, 2x). On a shared machine the time of
// one run varies with its neighbours; run with --benchmark_repetitions=N and
// read the "min" rows for the cost of the code itself.
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/Synth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace OMBRIX::Voice;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

void renderVoices (benchmark::State& state)
{
    const auto numVoices = (int) state.range (0);
    const auto unison = (int) state.range (1);
    const auto oversampling = (int) state.range (2);

    OMBRIX::Voice::VoiceBlockValues values;
    values.mix = 0.5f;
    values.oversampling = oversampling;
    values.filters[0].type = OMBRIXFilters::lp24Ladder;
    values.filters[0].cutoff = 3000.0f;
    values.filters[0].resonance = 0.3f;

    for (auto& osc : values.oscillators)
    {
        osc.unisonVoices = unison;
        osc.unisonDetune = 0.3f;
        osc.unisonSpread = 0.8f;
        osc.unisonDrift = 0.2f;
    }

    Synth synth;

    for (int i = 0; i < numVoices; ++i)
    {
        auto* voice = new SynthVoice();
        voice->setSettings (&values);
        voice->prepareToPlay (kRate, kBlock, 2);
        synth.addVoice (voice);
    }

    synth.addSound (new SynthSound());
    synth.setCurrentPlaybackSampleRate (kRate);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer chord;

    for (int n = 0; n < numVoices; ++n)
        chord.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), 0);

    synth.renderNextBlock (buffer, chord, 0, kBlock);
    const juce::MidiBuffer none;

    for (auto _ : state)
    {
        buffer.clear();
        synth.renderNextBlock (buffer, none, 0, kBlock);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[kBlock - 1]);
    }

    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}
} // namespace

// Full load: 16 voices × 2 oscillators × 16 unison at 1x, 2x and 4x.
BENCHMARK (renderVoices)->Args ({ 16, 16, 0 })->Args ({ 16, 16, 1 })->Args ({ 16, 16, 2 })->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);

// Typical patch: 8 voices × 7 unison, 2x.
BENCHMARK (renderVoices)->Args ({ 8, 7, 1 })->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
