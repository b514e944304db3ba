// What the editor costs at rest with the update strip shown ("Update 2.7.0
// is available." after a check): the whole process's CPU as a share of one
// core over 10 s, with the editor on the screen, nothing sounding and
// nobody touching. The strip polls the coordinator every 100 ms on the
// editor's clock; a status whose sequence did not move renders nothing, so
// the views settle as on any page at rest.
//
// The feed is canned (no network): the coordinator of the product is made
// on it before the processor, which joins it.
//
// Aim: within 1 % of one core (the editor-at-rest budget), and no strip
// poll or render at rest. Run pinned to one core, smallest of three (the README
// gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdateAlert.h"
#include "services/updater/UpdaterPresenter.h"
#include "support/UpdaterFixtures.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using tolvaran::updater::ProductUpdaterCoordinator;
using tolvaran::updater::UpdaterPresenter;

UpdaterPresenter* findStrip (juce::Component& root)
{
    if (auto* strip = dynamic_cast<UpdaterPresenter*> (&root))
        return strip;
    for (auto* child : root.getChildren())
        if (auto* strip = findStrip (*child))
            return strip;
    return nullptr;
}

bool pumpUntil (const std::function<bool()>& done, int timeoutMs)
{
    for (auto waited = 0; ! done(); waited += 20)
    {
        if (waited >= timeoutMs)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
    return true;
}

void BM_UpdateStripShownAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    auto& settings = getUiSettingsFile();
    const auto previousBase = settings.getValue (tolvaran::updater::kReleasesBaseUrlSetting);
    const auto previousAutomatic = settings.getValue (tolvaran::updater::kAutomaticChecksSetting);
    settings.setValue (tolvaran::updater::kReleasesBaseUrlSetting, OMBRIX::Testing::kTestReleasesBase);
    settings.setValue (tolvaran::updater::kAutomaticChecksSetting, false);

    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ombrix-strip-bench", "");
    scratch.createDirectory();
    const auto package = OMBRIX::Testing::testPackage (1024);
    const auto current = OMBRIX::Testing::testManifest ("2.7.0", package);
    const auto channel = OMBRIX::Testing::toJson (OMBRIX::Testing::testChannel ({ current }, current));
    auto config = OMBRIX::Testing::testUpdaterConfig();
    config.automaticChecksEnabled = false;
    auto client = ProductUpdaterCoordinator::acquire (config, [&channel, scratch]
                                                      {
                                                          auto environment = tolvaran::updater::makeDefaultUpdaterEnvironment();
                                                          environment.transport = std::make_shared<OMBRIX::Testing::CannedUpdaterTransport> (channel);
                                                          environment.stateFolder = [scratch]
                                                          { return scratch.getChildFile ("updater"); };
                                                          environment.downloadsFolder = [scratch]
                                                          { return scratch.getChildFile ("Downloads"); };
                                                          return environment; });
    {
        TarnwickAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        for (auto _ : state)
        {
            TarnwickAudioProcessorEditor editor (processor);
            OMBRIX::Bench::showEditorPastOnboarding (editor);
            auto* strip = findStrip (editor);
            auto* header = editor.getHeader();
            if (strip == nullptr || header == nullptr || ! header->onCheckForUpdates)
            {
                state.SkipWithError ("the editor offers no update check");
                break;
            }
            header->onCheckForUpdates();
            // The check's answer opens an alert; once it is dismissed the strip keeps the offer.
            pumpUntil ([]
                       { return tolvaran::updater::countOpenUpdateAlerts() > 0; },
                       5000);
            tolvaran::updater::closeOpenUpdateAlerts();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);
            state.SetLabel (strip->isVisible() ? strip->getLabel().getText().toStdString() : "strip hidden");

            const auto framesBefore = editor.getActivityClock().getFramesRun();
            const auto rendersBefore = strip->getRenderCount();
            const auto pollsBefore = strip->getPollCount();
            state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
            state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
            state.counters["stripRendersAtRest"] = (double) (strip->getRenderCount() - rendersBefore);
            state.counters["stripPollsAtRest"] = (double) (strip->getPollCount() - pollsBefore);
            editor.removeFromDesktop();
        }
        ProductUpdaterCoordinator::releaseClient (client); // the processor's client is the last
        processor.releaseResources();
    }
    ProductUpdaterCoordinator::waitForWorkers (3000);
    scratch.deleteRecursively();
    settings.setValue (tolvaran::updater::kReleasesBaseUrlSetting, previousBase);
    settings.setValue (tolvaran::updater::kAutomaticChecksSetting, previousAutomatic);
}
BENCHMARK (BM_UpdateStripShownAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
