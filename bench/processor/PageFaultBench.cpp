// Minor page faults the audio thread takes when a sound starts playing a
// part that keeps its buffers on untouched pages: a fresh processor is
// prepared at 48 kHz in blocks of 64, the part is switched on from the
// message thread, and a chord plays for half a second. Counted with
// getrusage (RUSAGE_THREAD) around each processBlock: "worstBlock" is the
// most faults of any block (aim: at most 8), "firstBlock" those of the
// note-on block, "steadyState" the sum over the last quarter second (aim: 0), each
// the largest of the runs.
// The first run of a case in a fresh process also counts the faults of code
// and tables the process had not used yet: run one case per process
// (--benchmark_filter) for the figures of a fresh host.
#include "processor/TarnwickAudioProcessor.h"

#include "processor/forge/RdnaCoordinator.h"
#include "platform/ResidentPages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace OMBRIX::Processor;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;
constexpr int kBlocks = (int) (kRate / 2) / kBlock;

enum class Part
{
    comb,
    morph,
    oversampling4x,
    diverUror16x16
};

void setPlain (TarnwickAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void switchOn (TarnwickAudioProcessor& processor, Part part)
{
    switch (part)
    {
        case Part::comb: setPlain (processor, "FILTER1_TYPE", 7.0f); break;
        case Part::morph: setPlain (processor, "FILTER1_TYPE", 8.0f); break;
        case Part::oversampling4x: setPlain (processor, "OVERSAMPLING", 2.0f); break;
        case Part::diverUror16x16:
            setPlain (processor, "OSC1_ENGINE_TYPE", 1.0f);
            setPlain (processor, "osc1_forge_mode", 1.0f);
            setPlain (processor, "OSC1_UNISON_VOICES", 16.0f);
            processor.getDiverUrorCoordinator().setOscLiveEnabled (processor.parameters.state, 0, true);
            break;
    }
}

void pageFaultsWhenAPartStarts (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto part = (Part) state.range (0);
    const auto notes = part == Part::diverUror16x16 ? 16 : 6;
    long worst = 0, first = 0, steady = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        processor->setPlayConfigDetails (0, 2, kRate, kBlock);
        processor->prepareToPlay (kRate, kBlock);
        switchOn (*processor, part);

        juce::AudioBuffer<float> buffer (2, kBlock);
        juce::MidiBuffer chord, none;

        for (int n = 0; n < notes; ++n)
            chord.addEvent (juce::MidiMessage::noteOn (1, 40 + 3 * n, (juce::uint8) 100), 0);

        state.ResumeTiming();
        long lastHalf = 0;

        for (int b = 0; b < kBlocks; ++b)
        {
            const auto before = OMBRIX::ResidentPages::minorFaultsOfThisThread();
            processor->processBlock (buffer, b == 0 ? chord : none);
            const auto faults = OMBRIX::ResidentPages::minorFaultsOfThisThread() - before;

            worst = std::max (worst, faults);
            first = std::max (first, b == 0 ? faults : 0L);
            lastHalf += b >= kBlocks / 2 ? faults : 0L;
        }

        steady = std::max (steady, lastHalf);

        state.PauseTiming();
        processor->releaseResources();
        processor.reset();
        state.ResumeTiming();
    }

    state.counters["worstBlock"] = (double) worst;
    state.counters["firstBlock"] = (double) first;
    state.counters["steadyState"] = (double) steady;
}
} // namespace

BENCHMARK (pageFaultsWhenAPartStarts)
    ->ArgName ("part")
    ->Arg ((int) Part::comb)
    ->Arg ((int) Part::morph)
    ->Arg ((int) Part::oversampling4x)
    ->Arg ((int) Part::diverUror16x16)
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond);
