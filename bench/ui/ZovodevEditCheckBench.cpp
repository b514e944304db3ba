// What the Zovodev panel's 500 ms edit check costs the message thread on a
// tick after a change, on the editor's own panel over an accepted candidate
// of a real processor: each iteration moves one parameter (away from the
// accepted sound, then back, so every check flips the base label) and times
// one check. The counters split the work a check stands on (the live copy,
// its restore form, the comparison of two forms) beside the restore hash of
// the copy, by which the check used to compare, and give how long, pumping
// the message loop as the editor does, the edit flag takes to follow an
// edit and its undo with the check's own timer.
//
// Aim: a check under 5 ms, and the flag following within the check's 500 ms
// period. Run pinned to one core, smallest of three (the README gives the
// command).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/intent/IntentStateTree.h"
#include "processor/intent/IntentTransactions.h"
#include "processor/state/SoundState.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** Milliseconds until the panel's edit flag reads `edited`, pumping the message loop; -1 after 2 s. */
double pumpUntilEdited (ombrix::intent::OmbrixDevIntentPanel& panel, bool edited)
{
    const auto start = nowMs();
    while (panel.hasManualEdits() != edited)
    {
        if (nowMs() - start > 2000.0)
            return -1.0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    return nowMs() - start;
}

void BM_ZovodevEditCheckAfterAChange (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    auto& settings = getUiSettingsFile();
    const auto previousWelcome = settings.getValue ("genesisWelcomeSeen");
    const auto previousPane = settings.getValue ("genesisMediumPanelEnabled");
    settings.setValue ("genesisWelcomeSeen", true);
    settings.setValue ("genesisMediumPanelEnabled", false);
    {
        TarnwickAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        editor.openGenesisPanel();
        auto* panel = editor.getGenesisPanel();
        if (panel == nullptr)
        {
            state.SkipWithError ("the editor shows no full Zovodev panel");
            return;
        }
        panel->getPromptEditor().setText ("dark evolving pad", false);
        panel->runGeneration();
        for (int waited = 0; panel->isGenerating() && waited < 30000; waited += 20)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        panel->acceptPreview();
        panel->checkForManualEdits();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

        auto* cutoff = processor.parameters.getParameter ("FILTER1_CUTOFF");
        const auto accepted = cutoff->getValue();
        const auto edited = accepted > 0.5f ? 0.1f : 0.9f;
        double worstCheckMs = 0.0;
        bool toEdited = true;
        for (auto _ : state)
        {
            cutoff->setValueNotifyingHost (toEdited ? edited : accepted);
            const auto start = nowMs();
            panel->checkForManualEdits();
            const auto checkMs = nowMs() - start;
            state.SetIterationTime (checkMs / 1000.0);
            worstCheckMs = std::max (worstCheckMs, checkMs);

            state.PauseTiming();
            if (pumpUntilEdited (*panel, toEdited) < 0.0)
                state.SkipWithError ("the check did not follow the change");
            toEdited = ! toEdited;
            state.ResumeTiming();
        }
        state.counters["worstCheckMs"] = worstCheckMs;

        // From an edit (and its undo) to the flag that drives the base label, with the check's own timer.
        cutoff->setValueNotifyingHost (toEdited ? edited : accepted);
        state.counters["labelFollowsEditMs"] = pumpUntilEdited (*panel, toEdited);
        cutoff->setValueNotifyingHost (toEdited ? accepted : edited);
        state.counters["labelFollowsUndoMs"] = pumpUntilEdited (*panel, ! toEdited);

        // What a check stands on, each the smallest of ten: the live copy, its restore form, the comparison of
        // two equal forms (the whole walk) and the restore hash of the copy, by which the check used to compare.
        auto& sound = processor.getSoundState();
        auto& transactions = processor.getIntentTransactions();
        const auto acceptedForm = transactions.restoredSoundForm (sound.copyCurrentState());
        const auto smallest = [] (auto&& work)
        {
            auto best = 1.0e9;
            for (int i = 0; i < 10; ++i)
            {
                const auto start = nowMs();
                work();
                best = std::min (best, nowMs() - start);
            }
            return best;
        };
        juce::ValueTree copy, form;
        state.counters["liveCopyMs"] = smallest ([&]
                                                 { copy = sound.copyCurrentState(); });
        state.counters["restoredFormMs"] = smallest ([&]
                                                     { form = transactions.restoredSoundForm (copy); });
        state.counters["compareFormsMs"] = smallest ([&]
                                                     { benchmark::DoNotOptimize (ombrix::intent::writeIdenticalXml (form, acceptedForm)); });
        state.counters["restoreHashMs"] = smallest ([&]
                                                    { benchmark::DoNotOptimize (transactions.hashRestoredSound (copy)); });

        editor.removeFromDesktop();
        processor.releaseResources();
    }
    settings.setValue ("genesisWelcomeSeen", previousWelcome);
    settings.setValue ("genesisMediumPanelEnabled", previousPane);
}
BENCHMARK (BM_ZovodevEditCheckAfterAChange)->UseManualTime()->Iterations (20)->Unit (benchmark::kMillisecond);
} // namespace
