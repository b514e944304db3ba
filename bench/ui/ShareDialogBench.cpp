// What the Share Preset form costs while it waits for the user: the whole
// process's CPU, as a share of one core over 10 s, with the real editor on
// the screen, the preset browser open over the Synth page and the form
// laid over the browser as the browser lays it, at rest (nothing sounding,
// no pointer movement, no edit for 2 s and more), beside the editor's own
// views' frames per second over the same 10 s.
//
// Aim: at rest within 1 % of one core, the editor's at-rest budget; the
// views' frames per second at rest near 0. Run pinned to one core, smallest
// of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/presetbrowser/ObxShareDialogOverlay.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

namespace
{
void BM_ShareDialogOverBrowserCpuShare (benchmark::State& state)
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
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        editor.navigateTo (OMBRIX::UI::HeaderPanel::NavigationTarget::Synth);
        auto* browser = editor.getPresetBrowser();
        if (browser == nullptr)
        {
            state.SkipWithError ("the editor has no preset browser");
            return;
        }
        browser->show();

        ombrix::PresetInfo preset;
        preset.name = "Night Drive";
        preset.author = "Ana";
        preset.description = "Rolling bass";
        preset.descriptors.genre = { "Techno" };
        ombrix::ObxShareDialogOverlay form;
        form.showForPreset (preset);
        browser->addAndMakeVisible (form);
        form.setAlwaysOnTop (true);
        form.setBounds (browser->getPanelBounds());
        form.applyStyle();
        form.toFront (false);
        // The browser's fade and the views settle 2.5 s after the last activity.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;

        browser->removeChildComponent (&form);
        editor.removeFromDesktop();
    }
}
BENCHMARK (BM_ShareDialogOverBrowserCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
