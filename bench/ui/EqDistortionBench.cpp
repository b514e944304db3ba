// What the EQ and Distortion panels' views cost: a paint of the EQ response display and of the
// distortion scope at their compact and expanded sizes in a 400 x 300 panel, each with its curve
// computed anew (aims: under 2 ms compact, under 6 ms expanded), and the paints an idle compact
// Distortion panel's scope makes on the screen in two seconds (aim: none).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/DistortionScope.h"
#include "ui/fx/EQResponseDisplay.h"
#include "ui/fx/VavavovuzDistortionPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
/** 0: compact (376 x 143 in a 400 x 300 panel), 1: expanded (447 x 496 in the focused view's 839 x 520 panel). */
void BM_EQResponseDisplayPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    OMBRIX::Testing::SteppedActivityClock activity;
    Vavavovuz::EQResponseDisplay display (activity.clock, processor.parameters, "vavavovuz_0_eq_low_gain", "vavavovuz_0_eq_mid_freq", "vavavovuz_0_eq_mid_gain",
                                          "vavavovuz_0_eq_high_gain", "vavavovuz_0_eq_mid_q");
    const bool expanded = state.range (0) == 1;
    display.setSize (expanded ? 447 : 376, expanded ? 496 : 143);
    auto* midGain = processor.parameters.getParameter ("vavavovuz_0_eq_mid_gain");
    juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    float value = 0.0f;
    for (auto _ : state)
    {
        value = value > 0.9f ? 0.1f : value + 0.01f;
        midGain->setValueNotifyingHost (value); // a moving knob: the curve is built again
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_EQResponseDisplayPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** 0: compact (360 x 116 in a 400 x 300 panel), 1: expanded (799 x 192 in the focused view's 839 x 520 panel). */
void BM_DistortionScopePaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::Testing::SteppedActivityClock activity;
    Vavavovuz::DistortionScope scope (activity.clock);
    const bool expanded = state.range (0) == 1;
    scope.setExpanded (expanded);
    scope.setSize (expanded ? 799 : 360, expanded ? 192 : 116);
    scope.setAlgorithm (Vavavovuz::DistortionScope::wavefold);
    juce::Image image (juce::Image::ARGB, scope.getWidth(), scope.getHeight(), true);
    float drive = 0.0f;
    for (auto _ : state)
    {
        drive = drive > 0.9f ? 0.1f : drive + 0.01f;
        scope.setDrive (drive);
        juce::Graphics g (image);
        scope.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_DistortionScopePaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_IdleCompactDistortionScopePaints (benchmark::State& state)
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
        Vavavovuz::VavavovuzDistortionPanel panel ({ editor, processor.parameters, processor.getFxRack().getFxEngine(), nullptr, editor.getActivityClock() }, 0);
        panel.setSize (400, 300);
        panel.addToDesktop (0);
        panel.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500); // the first paints
        const int before = panel.getScope().getPaintCount();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2000);
        state.counters["idleScopePaints"] = (double) (panel.getScope().getPaintCount() - before);
        panel.removeFromDesktop();
    }
}
BENCHMARK (BM_IdleCompactDistortionScopePaints)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
