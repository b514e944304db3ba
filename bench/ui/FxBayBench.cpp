// What the FX page costs with a full rack of eight modules: a rebuild of the rack from the engine (aim:
// under 50 ms), a frame of the focused view (aim: 50 ms or less), a paint of the expanded Dynamics panel
// (aim: under 6 ms), and the whole process's CPU while the page stands on screen with the audio stopped
// (aim: the page under 5% of one core).
#include <benchmark/benchmark.h>

#include "../IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/RD_Panel2.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
Vavavovuz::VavavovuzPanel* fxPageOf (TarnwickAudioProcessorEditor& editor)
{
    for (auto* page : editor.getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            return host->getFxPage();
    return nullptr;
}

/** Fills the chain with eight modules of the types that have panels of their own, and others. */
void fillRack (Vavavovuz::VavavovuzPanel& bay)
{
    const int types[] = { 9, 2, 5, 6, 0, 4, 9, 2 };
    for (int i = 0; i < 8; ++i)
        bay.addModule (types[i], i);
}

/** An editor whose FX page, at its editor size, holds a full rack. */
struct FullRack
{
    explicit FullRack (benchmark::State& state) : bay (fxPageOf (editor))
    {
        if (bay == nullptr)
        {
            state.SkipWithError ("no FX page");
            return;
        }
        bay->setSize (1072, 670);
        fillRack (*bay);
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
    Vavavovuz::VavavovuzPanel* bay;
};

void BM_RackRebuildWithEightModules (benchmark::State& state)
{
    FullRack rack (state);
    auto* bay = rack.bay;
    if (bay == nullptr)
        return;
    for (auto _ : state)
        bay->rebuildFromEngine();
    state.counters["slots"] = (double) bay->getSlots().size();
}
BENCHMARK (BM_RackRebuildWithEightModules)->Unit (benchmark::kMillisecond);

void BM_FocusedViewFrame (benchmark::State& state)
{
    FullRack rack (state);
    auto* bay = rack.bay;
    if (bay == nullptr)
        return;
    for (auto _ : state)
    {
        bay->toggleFocus (bay->getSlots()[0]);
        auto frame = bay->createComponentSnapshot (bay->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (frame);
        state.PauseTiming();
        bay->returnToOverview();
        bay->finishFocusTransition();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_FocusedViewFrame)->Unit (benchmark::kMillisecond);

void BM_ExpandedDynamicsPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    {
        Vavavovuz::VavavovuzDynamicsPanel panel ({ editor, processor.parameters, processor.getFxRack().getFxEngine(), nullptr }, 0, combos,
                                                 buttons);
        editor.addChildComponent (panel); // under the editor's look, as in the rack
        panel.setSize (1040, 520);
        panel.setExpanded (true);
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        for (auto _ : state)
        {
            juce::Graphics g (image);
            // 0: the panel with its controls; 1: the panel's own paint alone
            if (state.range (0) == 0)
                panel.paintEntireComponent (g, false);
            else
                panel.paint (g);
        }
        editor.removeChildComponent (&panel);
        combos.clear();
        buttons.clear();
    }
}
BENCHMARK (BM_ExpandedDynamicsPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_IdleFxPageWithEightModulesCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    for (auto _ : state)
    {
        const auto withoutEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        TarnwickAudioProcessorEditor editor (processor);
        editor.showPageByName ("Vavavovuz FX");
        if (auto* bay = fxPageOf (editor))
            fillRack (*bay);
        editor.addToDesktop (0);
        editor.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        editor.cancelOnboarding();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        const auto withEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        editor.removeFromDesktop();
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}
BENCHMARK (BM_IdleFxPageWithEightModulesCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
