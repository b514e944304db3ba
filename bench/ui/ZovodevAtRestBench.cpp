// What the editor costs at rest with the Zovodev panel open over an
// accepted candidate: the whole process's CPU as a share of one core over
// 10 s, nothing sounding and nobody touching. The panel's 500 ms edit check
// copies and hashes the sound only when its change count moved, so at rest
// it costs one counter read a tick and the views settle as on any page.
//
// Aim: within 1 % of one core (the editor-at-rest budget). Run pinned to one
// core, smallest of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
void BM_ZovodevPanelOpenAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    auto& settings = getUiSettingsFile();
    const auto previousWelcome = settings.getValue ("genesisWelcomeSeen");
    settings.setValue ("genesisWelcomeSeen", true);
    {
        TarnwickAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        for (auto _ : state)
        {
            TarnwickAudioProcessorEditor editor (processor);
            editor.addToDesktop (0);
            editor.setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
            editor.cancelOnboarding();
            editor.openGenesisPanel();
            auto* panel = editor.getGenesisPanel();
            if (panel == nullptr)
            {
                state.SkipWithError ("the editor has no Zovodev panel");
                break;
            }
            panel->refreshParticipationSetting();
            panel->getPromptEditor().setText ("dark evolving pad", false);
            panel->runGeneration();
            for (int waited = 0; panel->isGenerating() && waited < 30000; waited += 20)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            panel->acceptPreview();
            state.SetLabel (panel->baseShortLabel().toStdString());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

            const auto framesBefore = editor.getActivityClock().getFramesRun();
            state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
            state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
            editor.removeFromDesktop();
        }
        processor.releaseResources();
    }
    settings.setValue ("genesisWelcomeSeen", previousWelcome);
}
BENCHMARK (BM_ZovodevPanelOpenAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
