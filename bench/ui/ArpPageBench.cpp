// The arpeggiator page in the software renderer: a whole step grid frame at
// its design size, with steps sounding (aim: under 8 ms), and the step area
// the timer repaints while the playhead fades. And what the page open and
// idle in the editor on the screen, with the arpeggiator stopped, takes of
// one core over 10 s (aim: under 2 %, beside the processor's own idle cost,
// measured alone).
#include "IdleEditorPageShare.h"

#include "engine/arp/RiredaArpEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/visualisers/ClockFrames.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

struct Grid
{
    Grid()
    {
        processor.setPlayConfigDetails (0, 2, 48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
        if (auto* on = processor.parameters.getParameter ("ARP_ON"))
            on->setValueNotifyingHost (1.0f);
        juce::MidiBuffer chord;
        chord.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        chord.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 100), 0);
        juce::AudioBuffer<float> buffer (2, 512);
        processor.processBlock (buffer, chord);
        for (int block = 0; block < 200; ++block)
        {
            juce::MidiBuffer none;
            processor.processBlock (buffer, none);
        }
        grid.setArpEngine (&std::as_const (processor).getArpeggiator());
        grid.setStepSeconds (0.125);
        grid.setShowStepColours (true);
        holder.setLookAndFeel (&look);
        holder.setSize (1024, 498);
        holder.addAndMakeVisible (grid);
    }

    ~Grid() { holder.setLookAndFeel (nullptr); }

    const juce::ScopedJuceInitialiser_GUI gui;
    const ScopedCanonicalMenuLook menus;
    TarnwickAudioProcessor processor;
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    RiredaArpComponent grid { processor.parameters, *clock };
    juce::Image canvas { juce::Image::ARGB, 1024, 498, true };
};

void BM_ArpGridPaint (benchmark::State& state)
{
    Grid frame;
    for (auto _ : state)
    {
        juce::Graphics g (frame.canvas);
        frame.grid.paintEntireComponent (g, false);
    }
}

void BM_ArpGridStepAreaFrame (benchmark::State& state)
{
    Grid frame;
    const auto area = frame.grid.geometry().stepRepaintArea();
    for (auto _ : state)
    {
        juce::Graphics g (frame.canvas);
        g.reduceClipRegion (area);
        frame.grid.paintEntireComponent (g, false);
    }
}

void BM_IdleArpPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! OMBRIX::Bench::haveDisplayForEditor (state))
        return;
    TarnwickAudioProcessor processor;
    OMBRIX::Bench::measureIdleEditorPage (state, processor, { [] (TarnwickAudioProcessorEditor& editor)
                                                              { editor.showPage (2); } });
}
} // namespace

BENCHMARK (BM_ArpGridPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ArpGridStepAreaFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdleArpPageCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
