// The performance page's costs: one tick of its timer on the message thread, one paint of its chrome
// at the editor's size, and an editor left at rest on the page.
#include "IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/visualisers/ClockFrames.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

struct Page
{
    Page()
    {
        page.setSize (1340, 832);
        page.activate();
        page.tick(); // builds the genome once
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    const ScopedCanonicalMenuLook menus;
    TarnwickAudioProcessor processor;
    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    PerformancePagePanel page { performancePageSourcesOf (processor, *clock) };
    juce::Image canvas { juce::Image::ARGB, 1340, 832, true };
};

void BM_PerformancePageTick (benchmark::State& state)
{
    Page frame;
    for (auto _ : state)
        frame.page.tick();
}

void BM_PerformancePageChromePaint (benchmark::State& state)
{
    Page frame;
    for (auto _ : state)
    {
        juce::Graphics g (frame.canvas);
        frame.page.paintEntireComponent (g, false);
    }
}

void BM_IdlePerformancePageCpuShare (benchmark::State& state)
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
        const auto withoutEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        TarnwickAudioProcessorEditor editor (processor);
        editor.addToDesktop (0);
        editor.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        editor.cancelOnboarding();
        editor.showPerformancePage();
        // Nothing sounds and the pointer stays away: the page settles 2.5 s after its first frames.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3000);
        const auto withEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        editor.removeFromDesktop();
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}
} // namespace

BENCHMARK (BM_PerformancePageTick)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PerformancePageChromePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdlePerformancePageCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
