// What the R&D page costs with the editor at rest on it: nothing sounding,
// no pointer movement, no edit for over two seconds. The whole process's CPU
// share over ten seconds against the same process without an editor, and
// the view frames the activity clock ran meanwhile (0 once settled). The
// editor-at-rest budget is 1% of a core; "withinBudget" is 1 when the page
// keeps to it.
#include <benchmark/benchmark.h>

#include "../../IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/PageRequests.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "../IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Bench;

void BM_RdPageAtRestCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    for (auto _ : state)
    {
        const auto withoutEditor = cpuShareWhilePumping (10000);
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        editor.showPage (OMBRIX::UI::kRdPageRequest);
        // The views settle 2.5 s after the last activity (showing the page is one).
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        const auto withEditor = cpuShareWhilePumping (10000);
        const auto pageShare = juce::jmax (0.0, withEditor - withoutEditor);
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * pageShare;
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        state.counters["withinBudget"] = pageShare <= 0.01 ? 1.0 : 0.0;
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_RdPageAtRestCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
