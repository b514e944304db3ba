// The filter UI's costs: the analyser feed of one 512-sample block (aim:
// under 2 us, no lock or allocation), one response request (aim: under
// 5 ms), a frame of the response graph at 700 x 300 (aim: under 6 ms), the
// FILTER CORE page's own painting without its children (aim: under 5 ms),
// and what an open, idle filter page takes of one core (aim: under 3 %).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/filters/FilterResponseComputer.h"

#include "IdleCpuShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;

// Each iteration times sixty pushes together, so the reported time is for sixty blocks (30720
// samples per channel); the cost of one block is in the secondsPerBlock counter.
void BM_FilterAnalyzerPushBlock (benchmark::State& state)
{
    // Sixty blocks fill a fresh analyser's rings short of the top, so every push copies.
    constexpr int pushes = 60;
    juce::AudioBuffer<float> block (2, 512);
    for (int i = 0; i < 512; ++i)
        block.setSample (0, i, std::sin ((float) i * 0.1f));
    // The buffer's constructor leaves its samples uninitialised, so the second channel is filled
    // too, with the same sine.
    block.copyFrom (1, 0, block, 0, 0, 512);

    for (auto _ : state)
    {
        // Building the analyser is kept out of the time, and so is its destruction: without the
        // reset below, the pointer would free it at the end of the loop body, with the timer
        // running again.
        state.PauseTiming();
        auto analyzer = std::make_unique<OMBRIX::Visualization::AdvancedFilterAnalyzer>();
        analyzer->setActive (true);
        state.ResumeTiming();

        for (int i = 0; i < pushes; ++i)
            analyzer->pushAudio (block);

        state.PauseTiming();
        benchmark::DoNotOptimize (analyzer->getWrittenSampleCount());
        analyzer.reset();
        state.ResumeTiming();
    }

    // The flags multiply the value by the iterations, divide by the elapsed time and invert the
    // result, giving seconds per block: an iteration of 90 us shows as 1.5 us.
    state.counters["secondsPerBlock"] = benchmark::Counter ((double) pushes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_FilterAnalyzerPushBlock)->Unit (benchmark::kMicrosecond);

// Runs once for each first filter type from 0 to 12, with the second type held at 2. The request
// and the result live outside the loop, so only compute is timed.
void BM_FilterResponseRequest (benchmark::State& state)
{
    OMBRIX::UI::FilterResponseComputer computer;
    OMBRIX::UI::FilterResponseRequest request;
    request.sampleRate = 48000.0;
    request.type1 = (int) state.range (0);
    request.type2 = 2;
    request.cutoff1 = 1200.0f;
    request.resonance1 = 0.5f;
    request.cutoff2 = 300.0f;
    OMBRIX::UI::FilterResponseResult result;

    for (auto _ : state)
    {
        computer.compute (request, result);
        benchmark::DoNotOptimize (result.curves[2][128]);
    }
}
BENCHMARK (BM_FilterResponseRequest)->Unit (benchmark::kMillisecond)->DenseRange (0, 12);

void BM_FilterGraphFrame (benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the components and the processor that
    // need JUCE running. The clock likewise comes before the graph that is handed it.
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    OMBRIX::UI::ActivityClock clock;
    OMBRIX::UI::AdvancedFilterGraph graph (OMBRIX::UI::filterGraphSourcesOf (processor), processor.parameters, clock);
    graph.setSize (700, 300);
    graph.setActive (true);
    // Off the screen the clock gives the graph no frames: the benchmark steps it.
    for (int i = 0; i < 200 && ! graph.hasBaseResult(); ++i)
    {
        // Pumping the message loop lets posted work arrive between ticks; the wait ends at the
        // first base result, or after about 2 s.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        graph.tick();
    }
    // Another 300 ms of ticks follow in either case, before any frame is timed.
    for (int i = 0; i < 15; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        graph.tick();
    }
    // No return is needed: after an error the loop below runs no iterations, and the graph is
    // still set inactive at the end.
    if (! graph.hasBaseResult())
        state.SkipWithError ("no response arrived");

    juce::Image image (juce::Image::ARGB, 700, 300, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        graph.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (350, 150));
    }
    graph.setActive (false);
}
BENCHMARK (BM_FilterGraphFrame)->Unit (benchmark::kMillisecond);

void BM_FilterCorePagePaintWithoutChildren (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    OMBRIX::UI::AdvancedFilterPanel page (OMBRIX::UI::filterGraphSourcesOf (processor, editor.getNoteDnaService()), editor, processor.parameters,
                                          editor.getActivityClock());
    juce::Image image (juce::Image::ARGB, 1060, 670, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        // Calling paint directly leaves out the children, which paintEntireComponent would draw as
        // well.
        page.paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (530, 400));
    }
}
BENCHMARK (BM_FilterCorePagePaintWithoutChildren)->Unit (benchmark::kMillisecond);

void BM_IdleFilterPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }

    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    for (auto _ : state)
    {
        OMBRIX::UI::AdvancedFilterPanel page (OMBRIX::UI::filterGraphSourcesOf (processor, editor.getNoteDnaService()), editor, processor.parameters,
                                              editor.getActivityClock());
        // The baseline is taken with the page already built but not yet on the desktop, so the
        // difference is what showing it and activating its graph add.
        const auto withoutPage = cpuShareWhilePumping (5000);
        page.addToDesktop (0);
        page.setVisible (true);
        page.getGraph().setActive (true);
        // The first paints happen here, outside both measurements.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        const auto withPage = cpuShareWhilePumping (5000);
        page.getGraph().setActive (false);
        page.removeFromDesktop();
        // Shares are fractions of one core: 0.034 with the page and 0.010 without give 2.4
        // percent. Noise that makes the difference negative is reported as zero.
        state.counters["filterPageCpuPercent"] = 100.0 * juce::jmax (0.0, withPage - withoutPage);
    }
}
// One iteration is enough, as it already pumps messages for about 10.5 s; the counter is the
// result, not the time.
BENCHMARK (BM_IdleFilterPageCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
