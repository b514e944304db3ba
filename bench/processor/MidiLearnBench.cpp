// What MIDI learn costs the audio thread for a block of 128 controller
// messages over the full parameter table (aim: at most 20 µs a block).
// "unbound" sends controllers no binding listens to; "bound" first binds 64
// parameters, eight to each of the eight controllers the block sends, so
// every message reaches eight bindings. The machine may be shared: read the
// "min" rows, the smallest of the repeated runs.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"

#include "BenchStatistics.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace OMBRIX::Processor;

namespace
{
constexpr int kControllersPerBlock = 128;
constexpr int kSharedControllers = 8;
constexpr int kBindingsPerController = 8;

// Learnable parameters of the default layout, bound in groups to the shared controllers.
juce::ValueTree sharedControllerMap (TarnwickAudioProcessor& processor)
{
    auto& manager = processor.getMidiLearnManager();
    juce::ValueTree map ("MidiLearnMap");
    map.setProperty ("version", 1, nullptr);
    auto bound = 0;

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || ! manager.isBindingLearnable (manager.findBindingIndex (ranged->paramID)))
            continue;

        juce::ValueTree binding ("Binding");
        binding.setProperty ("parameterId", ranged->paramID, nullptr);
        binding.setProperty ("channel", 1, nullptr);
        binding.setProperty ("cc", 20 + bound % kSharedControllers, nullptr);
        map.appendChild (binding, nullptr);

        if (++bound == kSharedControllers * kBindingsPerController)
            break;
    }

    return map;
}

void midiLearnControllerBlock (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto bound = state.range (0) != 0;
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto& manager = processor->getMidiLearnManager();

    if (bound)
        manager.restoreFromTree (sharedControllerMap (*processor));

    juce::MidiBuffer midi;

    for (int i = 0; i < kControllersPerBlock; ++i)
    {
        const auto controller = bound ? 20 + i % kSharedControllers : 40 + i % 64;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, i % 128), i);
    }

    for (auto _ : state)
    {
        manager.handleIncomingMidi (midi);
        benchmark::ClobberMemory();
    }

    state.SetLabel (bound ? "bound" : "unbound");
    processor.reset();
}
} // namespace

BENCHMARK (midiLearnControllerBlock)
    ->Arg (0)
    ->Arg (1)
    ->Unit (benchmark::kMicrosecond)
    ->Repetitions (5)
    ->ComputeStatistics ("min", OMBRIX::Bench::smallest)
    ->ReportAggregatesOnly (true);
