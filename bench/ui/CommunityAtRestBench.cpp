// What the preset browser costs at rest on Community with an item whose
// preview is offered: the whole process's CPU as a share of one core over
// 10 s, with the editor on the screen, nothing sounding and nobody
// touching. The details pane polls the preview player every 83 ms while a
// preview is offered; an unchanged player repaints nothing, so the views
// settle as on any page at rest.
//
// Aim: within 1 % of one core (the editor-at-rest budget). Run pinned to one
// core, smallest of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "services/online/OnlineServiceAccess.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
void BM_CommunityPreviewOfferedAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    // Nobody listens there: the list shows its failure card, which is as still as a list.
    const auto previous = getUiSettingsFile().getValue (ombrix::online::kOnlineLibraryAddressSetting);
    ombrix::online::setOnlineLibraryApiBase ("http://127.0.0.1:9/api");

    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    for (auto _ : state)
    {
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        if (auto* header = editor.getHeader(); header != nullptr && header->onOpenCommunityPresets)
            header->onOpenCommunityPresets();
        auto* browser = editor.getPresetBrowser();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

        ombrix::online::DetailResponse detail;
        detail.slug = "glass-choir";
        detail.title = "Glass Choir";
        detail.previewStatus = ombrix::online::PresetItem::PreviewStatus::ready;
        detail.previewUrl = "http://127.0.0.1:9/previews/glass-choir.mp3";
        if (browser != nullptr)
            browser->getCommunityDetails().setDetail (detail, {});
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        editor.removeFromDesktop();
    }
    processor.releaseResources();
    ombrix::online::setOnlineLibraryApiBase (previous);
}
BENCHMARK (BM_CommunityPreviewOfferedAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
