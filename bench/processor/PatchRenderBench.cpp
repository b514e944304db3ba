// The whole instrument's cost on the patches a new user compares it with
// other synthesizers on, at 48 kHz in blocks of 512: the processor's audio
// callback with held notes, reported as "core_%", the share of one core
// (render time over the audio time rendered).
//
// - default patch: the state a new instance starts in, a six-note chord;
// - supersaw: 8 notes, both oscillators virtual-analog saws of 7 unison
//   voices, Filter 1 alone (LP24 at 3 kHz), no oversampling;
// - the same at 2x;
// - full load: 16 notes, both oscillators of 16 unison voices, LP24, 1x;
// - moving: the supersaw with LFO1 on Cutoff 1, and the default chord with
//   LFO1 on Cutoff 1, LFO2 on Cutoff 2 and Resonance 1 and the filter
//   envelope on Cutoff 1, beside their static forms above.
//
// On a shared machine run with --benchmark_repetitions=N and read the "min"
// rows; callgrind's instruction counts do not depend on the load
// (--benchmark_min_time=0 measures one block per run).
#include "processor/TarnwickAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

using ParameterValues = std::vector<std::pair<juce::String, float>>;

void setParameter (TarnwickAudioProcessor& processor, const juce::String& id, float plainValue)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

ParameterValues supersaw (int unison, int oversampling)
{
    ParameterValues values { { "FILTER1_TYPE", 0.0f },
                             { "FILTER1_CUTOFF", 3000.0f },
                             { "FILTER1_RESONANCE", 0.3f },
                             { "FILTER_BALANCE", 0.0f },
                             { "OVERSAMPLING", (float) oversampling } };

    for (const juce::String osc : { "OSC1_", "OSC2_" })
    {
        values.push_back ({ osc + "ENGINE_TYPE", 0.0f });
        values.push_back ({ osc + "WAVE", 0.0f });
        values.push_back ({ osc + "UNISON_VOICES", (float) unison });
        values.push_back ({ osc + "UNISON_DETUNE", 0.3f });
        values.push_back ({ osc + "UNISON_SPREAD", 0.8f });
    }

    return values;
}

// The measured block, kept out of line so that callgrind can count its
// instructions alone (--collect-atstart=no --toggle-collect='*renderMeasuredBlock*').
__attribute__ ((noinline)) void renderMeasuredBlock (TarnwickAudioProcessor& processor, juce::AudioBuffer<float>& buffer,
                                                     juce::MidiBuffer& midi)
{
    processor.processBlock (buffer, midi);
}

ParameterValues withRoute (ParameterValues values, int slot, int source, int destination, float depth)
{
    const auto prefix = "MOD" + juce::String (slot) + "_";
    values.push_back ({ prefix + "SRC", (float) source });
    values.push_back ({ prefix + "DST", (float) destination });
    values.push_back ({ prefix + "DEPTH", depth });
    return values;
}

// Modulation table ids used below.
constexpr int kSourceLfo1 = 1, kSourceLfo2 = 2;
constexpr int kDestinationCutoff1 = 8, kDestinationResonance1 = 9, kDestinationCutoff2 = 11;

void renderPatch (benchmark::State& state, const ParameterValues& values, std::vector<int> notes)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, kRate, kBlock);
    processor->prepareToPlay (kRate, kBlock);

    for (const auto& [id, value] : values)
        setParameter (*processor, id, value);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer chord;

    for (const auto note : notes)
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    processor->processBlock (buffer, chord);
    juce::MidiBuffer none;

    // Two seconds past the note-on: the envelopes (the default filter
    // envelope decays for over a second) hold their sustain, so every
    // measured block, however many a run takes, does the same work.
    for (int block = 0; block < (int) (2.0 * kRate / kBlock); ++block)
        processor->processBlock (buffer, none);

    for (auto _ : state)
    {
        renderMeasuredBlock (*processor, buffer, none);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[kBlock - 1]);
    }

    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    processor->releaseResources();
    processor.reset();
}

std::vector<int> chordOf (int count)
{
    std::vector<int> notes;

    for (int n = 0; n < count; ++n)
        notes.push_back (40 + 3 * n);

    return notes;
}

void defaultPatchSixNoteChord (benchmark::State& state)
{
    renderPatch (state, {}, { 48, 52, 55, 60, 64, 67 });
}

void supersawEightNotes (benchmark::State& state)
{
    renderPatch (state, supersaw (7, (int) state.range (0)), chordOf (8));
}

void fullLoadVirtualAnalog (benchmark::State& state)
{
    renderPatch (state, supersaw (16, 0), chordOf (16));
}

void supersawLfo1ToCutoff (benchmark::State& state)
{
    auto values = withRoute (supersaw (7, 0), 1, kSourceLfo1, kDestinationCutoff1, 0.5f);
    values.push_back ({ "LFO1_RATE", 3.0f });
    renderPatch (state, values, chordOf (8));
}

void defaultChordTwoLfosAndFilterEnvelope (benchmark::State& state)
{
    ParameterValues values { { "LFO1_RATE", 2.0f }, { "LFO2_RATE", 5.0f }, { "LFO2_SHAPE", 1.0f }, { "FILTER1_CUTOFF", 1200.0f }, { "FILTER1_ENV_AMOUNT", 3000.0f } };
    values = withRoute (values, 1, kSourceLfo1, kDestinationCutoff1, 0.4f);
    values = withRoute (values, 2, kSourceLfo2, kDestinationCutoff2, 0.3f);
    values = withRoute (values, 3, kSourceLfo2, kDestinationResonance1, 0.2f);
    renderPatch (state, values, { 48, 52, 55, 60, 64, 67 });
}

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}
} // namespace

BENCHMARK (defaultPatchSixNoteChord)->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
BENCHMARK (supersawEightNotes)->ArgName ("oversampling")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
BENCHMARK (supersawLfo1ToCutoff)->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
BENCHMARK (defaultChordTwoLfosAndFilterEnvelope)->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
BENCHMARK (fullLoadVirtualAnalog)->Unit (benchmark::kMillisecond)->ComputeStatistics ("min", smallest);
