// What the KORRIN views cost at rest: the whole process's CPU as a share of
// one core over 10 s, with the editor on the screen, the overlay open with
// its prompt holding the keyboard focus (as opening it leaves it) and the
// dock view showing beside it (where the sample editor's dock will hold
// it), no job running, nothing sounding and nobody touching. Neither view
// animates: they repaint on the session's changes and the user's actions
// only; the prompt's caret stands still once the editor rests; the dock
// polls the oscillators every 250 ms and the session's worker checks the
// engine on its own schedule, and neither repaints when nothing changed.
//
// Aim: within 1 % of one core (the editor-at-rest budget). Run pinned to one
// core, smallest of three (the README gives the command).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "services/korrin/KorrinSession.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
/** Gives the overlay's prompt the keyboard focus, as the user's click on KORRIN leaves it. A window on a
    bare X server has the display's input focus only when asked, and its focus event (read with another
    reply, handled only with the next event from the display), coming after the prompt took the focus,
    gives the focus to the editor: a repaint brings it in, and the prompt takes the focus again until it
    keeps it. */
bool focusPrompt (TarnwickAudioProcessorEditor& editor)
{
    auto* overlay = editor.getKorrinOverlay();
    if (overlay == nullptr)
        return false;
    auto& prompt = overlay->getPromptField();
    for (int attempt = 0; attempt < 15 && ! prompt.hasKeyboardFocus (false); ++attempt)
    {
        if (auto* peer = editor.getPeer())
            peer->grabFocus();
        prompt.grabKeyboardFocus();
        editor.repaint();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }
    return prompt.hasKeyboardFocus (false);
}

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
    auto* session = processor.getKorrinSession();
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
        // The session's first health check and the views' answer to it; then the prompt takes the focus,
        // as the user's click on KORRIN leaves it, and the editor settles.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);
        const auto focusedBefore = focusPrompt (editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3000);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        state.counters["processCpuPercent"] = 100.0 * OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["promptFocusedBefore"] = focusedBefore ? 1.0 : 0.0;
        state.counters["promptFocusedAfter"] = editor.getKorrinOverlay()->getPromptField().hasKeyboardFocus (false) ? 1.0 : 0.0;
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        editor.getContentComponent().removeChildComponent (&dock);
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_KorrinOverlayAndDockAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
