// What the KORRIN views cost at rest: the whole process's CPU as a share of
// one core over 10 s, with the editor on the screen, the overlay open and
// the dock view showing beside it (where the sample editor's dock will hold
// it), no job running, nothing sounding and nobody touching. Neither view
// animates: they repaint on the session's changes and the user's actions
// only; the dock polls the oscillators every 250 ms and the session's
// worker checks the engine on its own schedule, and neither repaints
// when nothing changed.
//
// Aim: within 1 % of one core (the editor-at-rest budget). Run pinned to one
// core, smallest of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "services/korrin/KorrinSession.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/korrin/KorrinDockView.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
void BM_KorrinOverlayAndDockAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto* session = dynamic_cast<ombrix::korrin::KorrinSession*> (processor.getKorrinSession());
    if (session == nullptr)
    {
        state.SkipWithError ("the processor has no KORRIN session");
        return;
    }
    for (auto _ : state)
    {
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        editor.openKorrinOverlay();
        ombrix::korrin::KorrinDockView dock (*session);
        dock.setBounds (editor.getContentComponent().getWidth() - 262, 120, 252, 600);
        editor.getContentComponent().addAndMakeVisible (dock);
        // The session's first health check and the views' answer to it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        editor.getContentComponent().removeChildComponent (&dock);
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_KorrinOverlayAndDockAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
