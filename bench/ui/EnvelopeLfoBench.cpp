// The Synth page's envelope and LFO sections: one frame of the LFO hub at
// 520 x 400 (aim: under 4 ms), one frame of an LFO display's moving marker as
// the window repaints it, and what the idle hub and the two compact envelope
// panels on the screen take of one core through their timers over 10 s (aim:
// under 3 %).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "engine/modulation/GlobalLfoBank.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LFOVisualizer.h"
#include "ui/envelopes/LfoHubPanel.h"

#include "IdleCpuShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

AdvancedEnvelopePanel::ParameterIds idsOf (const juce::String& prefix)
{
    const auto amp = prefix == "AMP_";
    const auto adsr = [&] (const char* name)
    { return amp ? juce::String (name) : prefix + name; };
    return { prefix + "DELAY", adsr ("ATTACK"), prefix + "HOLD", adsr ("DECAY"), adsr ("SUSTAIN"), adsr ("RELEASE"), prefix + "CURVE",
             prefix + "MODE_SWITCH", prefix + "MSEG_PLAY_MODE", prefix + "MSEG_LOOP_ENABLE", prefix + "MSEG_RATE_SYNC", "MSEG_TIME_SCALE",
             prefix + "MSEG_RELEASE_TIME" };
}

/** The sections as the Synth page holds them, in a window of their own. */
struct Sections : juce::Component
{
    Sections (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor)
        : hub (processor.getGlobalLfos(), editor, processor.parameters, sliders, comboBoxes, buttons, 0, editor.getActivityClock()),
          envelopesA (envelopePanelSourcesOf (processor, editor.getNoteDnaService()), processor.parameters, sliders, comboBoxes, buttons, "Amp Env",
                      "Mod Env 1", 0, 2, 1, idsOf ("AMP_"), idsOf ("MOD1_"), editor.getActivityClock()),
          envelopesB (envelopePanelSourcesOf (processor, editor.getNoteDnaService()), processor.parameters, sliders, comboBoxes, buttons, "Filter Env",
                      "Mod Env 2", 1, 3, 1, idsOf ("FILTER_"), idsOf ("MOD2_"), editor.getActivityClock())
    {
        for (auto* section : std::initializer_list<juce::Component*> { &hub, &envelopesA, &envelopesB })
            addAndMakeVisible (*section);

        setSize (760, 400);
        hub.setBounds (240, 0, 520, 400);
        envelopesA.setBounds (0, 0, 236, 198);
        envelopesB.setBounds (0, 202, 236, 198);
    }

    ~Sections() override
    {
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
    }

    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    LfoHubPanel hub;
    AdvancedEnvelopePanel envelopesA, envelopesB;
};

void BM_LfoHubFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    {
        LfoHubPanel hub (processor.getGlobalLfos(), editor, processor.parameters, sliders, comboBoxes, buttons, 1, editor.getActivityClock());
        hub.setSize (520, 400);

        for (auto _ : state)
        {
            auto frame = hub.createComponentSnapshot (hub.getLocalBounds(), true, 1.0f);
            benchmark::DoNotOptimize (frame);
        }

        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
    }
}
BENCHMARK (BM_LfoHubFrame)->Unit (benchmark::kMillisecond);

/** A periodic shape's display at its Synth page size: the marker moves on by a 60th of a 1 Hz cycle, and
    the area it asks for is painted over the window's last frame. */
void BM_LfoDisplayMarkerFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    auto& lfos = const_cast<OMBRIX::Modulation::GlobalLfoBank&> (processor.getGlobalLfos());
    auto* shape = processor.parameters.getParameter ("LFO1_SHAPE");
    shape->setValueNotifyingHost (shape->convertTo0to1 ((float) state.range (0)));
    LFOVisualizer display (&lfos, processor.parameters, "LFO1_SHAPE", "LFO1_BIPOLAR", "LFO1_ENVELOPE", 0);
    display.setSize (172, 127);
    juce::Image window (juce::Image::ARGB, 172, 127, true);
    auto phase = 0.0f;
    const auto frame = [&]
    {
        const auto before = display.getShownFrame();
        phase = std::fmod (phase + 1.0f / 60.0f, 1.0f);
        lfos.lfoPhase[0].store (phase);
        display.refresh();
        juce::Graphics g (window);
        g.reduceClipRegion (display.changedAreas (before, display.getShownFrame()));
        display.paintEntireComponent (g, false);
    };
    for (int i = 0; i < 120; ++i)
        frame(); // the kept images are drawn
    for (auto _ : state)
        frame();
}
BENCHMARK (BM_LfoDisplayMarkerFrame)->Arg (0)->Arg (3)->Unit (benchmark::kMicrosecond); // sine, triangle

void BM_IdleEnvelopeAndLfoTimersCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    for (auto _ : state)
    {
        const auto without = OMBRIX::Bench::cpuShareWhilePumping (10000);
        Sections sections (processor, editor);
        sections.addToDesktop (0);
        sections.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        const auto with = OMBRIX::Bench::cpuShareWhilePumping (10000);
        sections.removeFromDesktop();
        state.counters["sectionsCpuPercent"] = 100.0 * juce::jmax (0.0, with - without);
    }
}
BENCHMARK (BM_IdleEnvelopeAndLfoTimersCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
