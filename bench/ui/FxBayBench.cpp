// What the FX page costs with a full rack of eight modules: a rebuild of the rack from the engine (aim:
// under 50 ms), a frame of the focused view (aim: 50 ms or less), a paint of the expanded Dynamics panel
// (aim: under 6 ms), and the whole process's CPU while the page stands on screen with the audio stopped
// (aim: the page under 5% of one core).
#include <benchmark/benchmark.h>

#include "FxPageIdleShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Bench::fxPageOf;

/** Eight modules of the types that have panels of their own, and others. */
const auto& kFullRack = OMBRIX::Bench::kEightModuleRack;

void fillRack (Vavavovuz::VavavovuzPanel& bay)
{
    for (int i = 0; i < (int) kFullRack.size(); ++i)
        bay.addModule (kFullRack[(size_t) i], i);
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
        Vavavovuz::VavavovuzDynamicsPanel panel ({ editor, processor.parameters, processor.getFxRack().getFxEngine(), nullptr, editor.getActivityClock() },
                                                 0, combos, buttons);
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
    OMBRIX::Bench::measureIdleFxPage (state, kFullRack);
}
BENCHMARK (BM_IdleFxPageWithEightModulesCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
