// What the editor costs at rest with a Zovodev pane open over an accepted
// candidate: the whole process's CPU as a share of one core over 10 s,
// nothing sounding and nobody touching. Argument 0 opens the mini panel,
// 1 the medium pane; both paint only on a change and run no animation of
// their own, the panel's 500 ms edit check reads one counter at rest, and
// the editor's views settle on its activity clock as on any page. The last
// counter is how long the views take to wake after a pointer move.
//
// Aim: within 1 % of one core (the editor-at-rest budget), no view frames at
// rest, and the first frame within one clock tick of the move. Run pinned to
// one core, smallest of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
/** Milliseconds from a pointer move over the editor to the views' next frame; -1 when none came in 1 s. */
double wakeAfterPointerMove (TarnwickAudioProcessorEditor& editor)
{
    auto& clock = editor.getActivityClock();
    const auto framesBefore = clock.getFramesRun();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent move (source, { 40.0f, 40.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &editor, &editor,
                                 juce::Time::getCurrentTime(), { 40.0f, 40.0f }, juce::Time::getCurrentTime(), 0, false);
    clock.getPointerListener().mouseMove (move);
    while (clock.getFramesRun() == framesBefore)
    {
        if (juce::Time::getMillisecondCounterHiRes() - start > 1000.0)
            return -1.0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return juce::Time::getMillisecondCounterHiRes() - start;
}

void BM_ZovodevPaneOpenAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    const auto medium = state.range (0) == 1;
    auto& settings = getUiSettingsFile();
    const auto previousWelcome = settings.getValue ("genesisWelcomeSeen");
    const auto previousPane = settings.getValue ("genesisMediumPanelEnabled");
    settings.setValue ("genesisWelcomeSeen", true);
    settings.setValue ("genesisMediumPanelEnabled", medium);
    {
        TarnwickAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        for (auto _ : state)
        {
            TarnwickAudioProcessorEditor editor (processor);
            OMBRIX::Bench::showEditorPastOnboarding (editor);
            editor.openGenesisPanel();
            auto* panel = editor.getGenesisPanel();
            if (panel == nullptr || editor.isCompactGenesisEnabled() != medium)
            {
                state.SkipWithError ("the editor does not show the asked pane");
                break;
            }
            panel->refreshParticipationSetting();
            panel->getPromptEditor().setText ("dark evolving pad", false);
            panel->runGeneration();
            for (int waited = 0; panel->isGenerating() && waited < 30000; waited += 20)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            panel->acceptPreview();
            state.SetLabel ((medium ? "medium, " : "mini, ") + panel->baseShortLabel().toStdString());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

            const auto framesBefore = editor.getActivityClock().getFramesRun();
            state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
            state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
            state.counters["wakeAfterHoverMs"] = wakeAfterPointerMove (editor);
            editor.removeFromDesktop();
        }
        processor.releaseResources();
    }
    settings.setValue ("genesisWelcomeSeen", previousWelcome);
    settings.setValue ("genesisMediumPanelEnabled", previousPane);
}
BENCHMARK (BM_ZovodevPaneOpenAtRestCpuShare)->Arg (0)->Arg (1)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
