// The performance page's costs: one tick of its timer on the message thread, one paint of its chrome
// at the editor's size, and an editor left at rest on the page.
#include "IdleEditorPageShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/visualisers/ClockFrames.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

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
    if (! OMBRIX::Bench::haveDisplayForEditor (state))
        return;
    TarnwickAudioProcessor processor;
    // Nothing sounds and the pointer stays away: the page settles 2.5 s after its first frames. On one
    // core, llvmpipe takes about 7 s to compile the programs and draw those first frames.
    OMBRIX::Bench::measureIdleEditorPage (state, processor, { {}, [] (TarnwickAudioProcessorEditor& editor)
                                                              { editor.showPerformancePage(); },
                                                              12000 });
}
} // namespace

BENCHMARK (BM_PerformancePageTick)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PerformancePageChromePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdlePerformancePageCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
