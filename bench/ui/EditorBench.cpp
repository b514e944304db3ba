// The editor's costs: building it and painting its first frame (aim: under
// 300 ms), and what an idle editor on the screen takes of one core over 10 s
// (aim: under 3 %, beside the processor's own idle cost, measured alone).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "IdleCpuShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;

void BM_EditorBuildAndFirstPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    for (auto _ : state)
    {
        auto editor = std::make_unique<TarnwickAudioProcessorEditor> (processor);
        auto frame = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (frame);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorBuildAndFirstPaint)->Unit (benchmark::kMillisecond)->Iterations (20);

void BM_IdleEditorCpuShare (benchmark::State& state)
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
        const auto withoutEditor = cpuShareWhilePumping (10000);
        TarnwickAudioProcessorEditor editor (processor);
        editor.addToDesktop (0);
        editor.setVisible (true);
        // The first paint, then the views' settling: they rest 2.5 s after the last activity, and showing
        // the editor is one. Measured sooner, the editor is measured partly awake.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);
        const auto withEditor = cpuShareWhilePumping (10000);
        editor.removeFromDesktop();
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithEditor"] = 100.0 * withEditor;
        state.counters["editorCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}
BENCHMARK (BM_IdleEditorCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
