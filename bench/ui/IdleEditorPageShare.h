/*
    What a page costs while it stands on the screen and nothing happens: the
    whole process's CPU share over ten seconds with an editor showing the
    page, settled, against the same process without an editor. The editor's
    first-run card is dismissed first, or it would be measured instead of the
    page.
*/
#pragma once

#include <benchmark/benchmark.h>

#include "../IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace OMBRIX::Bench
{
struct IdleEditorPage
{
    /** Sets the editor up before it is shown: the page, its content. */
    std::function<void (OMBRIX::UI::TarnwickAudioProcessorEditor&)> beforeShowing {};
    /** Runs once the first-run card is gone, for a page that is opened then. */
    std::function<void (OMBRIX::UI::TarnwickAudioProcessorEditor&)> afterOnboarding {};
    /** The wait before measuring, in ms: the editor's views settle 2.5 s after the last activity, and
        showing the page is one. A page measured sooner is measured partly awake. */
    int settleMs = 3000;
};

/** Puts the editor on the screen, lets it paint its first frame and dismisses its first-run card, which
    would otherwise be what is measured. */
inline void showEditorPastOnboarding (OMBRIX::UI::TarnwickAudioProcessorEditor& editor)
{
    editor.addToDesktop (0);
    editor.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500); // the first paint
    editor.cancelOnboarding();
}

/** The editor opened as a host opens it, through its processor: the processor then knows an editor is
    open, and while its views are awake the audio thread publishes what they show, as in a host. */
inline std::unique_ptr<OMBRIX::UI::TarnwickAudioProcessorEditor> openEditorAsAHostDoes (OMBRIX::Processor::TarnwickAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditorIfNeeded());
    auto* editor = dynamic_cast<OMBRIX::UI::TarnwickAudioProcessorEditor*> (opened.get());
    jassert (editor != nullptr);
    if (editor != nullptr)
        opened.release(); // now owned by what is returned
    return std::unique_ptr<OMBRIX::UI::TarnwickAudioProcessorEditor> (editor);
}

/** Runs the benchmark's iterations on a processor the caller has prepared. */
inline void measureIdleEditorPage (benchmark::State& state, OMBRIX::Processor::TarnwickAudioProcessor& processor, const IdleEditorPage& page)
{
    for (auto _ : state)
    {
        const auto withoutEditor = cpuShareWhilePumping (10000);
        OMBRIX::UI::TarnwickAudioProcessorEditor editor (processor);
        if (page.beforeShowing)
            page.beforeShowing (editor);
        showEditorPastOnboarding (editor);
        if (page.afterOnboarding)
            page.afterOnboarding (editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (page.settleMs);
        const auto withEditor = cpuShareWhilePumping (10000);
        editor.removeFromDesktop();
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}

/** False, with the benchmark skipped, when there is no display to show an editor on. */
inline bool haveDisplayForEditor (benchmark::State& state)
{
    if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return true;
    state.SkipWithError ("no display: run under xvfb-run");
    return false;
}
} // namespace OMBRIX::Bench
