// One animation frame (tick and paint) of each oscillator view at 300 x 300
// in the software renderer at scale 1, fed a moving state and a morphing
// frame (the mandala also turning a held trace at the Forge page's sizes). Aims, median / p99: mandala 1.5 / 3 ms, animated mandala 2 / 4 ms,
// Prism hybrid 3 / 6 ms; compass and overlay 1.5 ms.
#include "BenchStatistics.h"
#include "ui/visualisers/AdvancedOverlayLayer.h"
#include "ui/visualisers/AlienCompassViz.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/Mandalizer_V2.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace
{
using namespace OMBRIX::UI;

juce::AudioBuffer<float> morph (int f)
{
    juce::AudioBuffer<float> b (1, 256);
    const auto m = (float) (f % 32) / 31.0f;
    for (int i = 0; i < 256; ++i)
    {
        const auto t = (float) i / 256.0f;
        b.setSample (0, i, (1.0f - m) * (2.0f * t - 1.0f) + m * (t < 0.5f ? 1.0f : -1.0f));
    }
    return b;
}

OscillatorVisualState movingState (int i, int voices = 6, float spread = 0.7f)
{
    OscillatorVisualState s;
    s.level = 0.5f + 0.4f * std::sin ((float) i * 0.05f);
    s.fmAmount = 0.6f;
    s.fmDepth = 0.6f;
    s.warpAmount = 0.4f;
    s.mutateAmount = 0.3f;
    s.unisonVoices = voices;
    s.unisonSpread = spread;
    s.resonance = 0.5f;
    s.cutoffHz = 2000.0f;
    s.onset = (i % 30) == 0 ? 1.0f : 0.0f;
    for (size_t k = 0; k < 4; ++k)
        s.lfoPhase[k] = std::fmod ((float) i * 0.01f * (float) (k + 1), 1.0f);
    return s;
}

/** The activity clock the views run on, awake and stepped by hand one 60 Hz frame at a time: a step
    runs the frames of every view that shows, as the editor's heartbeat does. */
struct SteppedClock
{
    SteppedClock()
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    void step()
    {
        nowMs += 1000.0 / 60.0;
        clock.tick();
    }

    static ActivitySources awake()
    {
        ActivitySources s;
        s.soundIsActive = []
        { return true; };
        return s;
    }

    double nowMs = 0.0;
    ActivityClock clock { awake() };
};

/** Runs frames of the view, timing each, and reports the median and the 99th percentile in ms. */
void runFrames (benchmark::State& state, juce::Component& view, const std::function<void (int)>& step, int size = 300)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    // On screen, as the views animate only while they show.
    view.setSize (size, size);
    view.addToDesktop (0);
    view.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        step (i++);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::transparentBlack);
            view.paintEntireComponent (g, false);
        }
        ms.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        benchmark::ClobberMemory();
    }
    std::sort (ms.begin(), ms.end());
    if (! ms.empty())
    {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = OMBRIX::Bench::percentile (ms, 99);
    }
    view.removeFromDesktop();
}

void BM_MandalaFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    MandalaVisualizer view (clock.clock);
    runFrames (state, view, [&view, &clock] (int i)
               {
                   view.pushWaveform (morph (i));
                   clock.step(); });
}
BENCHMARK (BM_MandalaFrame)->Unit (benchmark::kMillisecond);

/** A held trace turning, as the Forge page's parent previews and the pad's puck show one. */
void BM_MandalaHeldTraceFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    MandalaVisualizer view (clock.clock);
    view.pushWaveform (morph (12));
    runFrames (
        state, view, [&clock] (int)
        { clock.step(); },
        (int) state.range (0));
}
// the view's side in px
BENCHMARK (BM_MandalaHeldTraceFrame)->Arg (120)->Arg (245)->Unit (benchmark::kMillisecond);

void BM_MandalizerFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    Mandalizer_V2 view (clock.clock);
    const auto voices = (int) state.range (0);
    const auto spread = (float) state.range (1) / 100.0f;
    runFrames (state, view,
               [&view, &clock, voices, spread] (int i)
               {
                   view.getImpl().pushFrame (movingState (i, voices, spread), morph (i));
                   clock.step();
               });
}
// unison voices, spread in %
BENCHMARK (BM_MandalizerFrame)->Args ({ 1, 70 })->Args ({ 6, 70 })->Args ({ 6, 0 })->Unit (benchmark::kMillisecond);

void BM_PrismHybridFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    PrismOrreryHybrid view (clock.clock);
    const auto voices = (int) state.range (0);
    runFrames (state, view,
               [&view, &clock, voices] (int i)
               {
                   view.pushFrame (movingState (i, voices), morph (i));
                   clock.step(); // the hybrid's frame and its views'
               });
}
BENCHMARK (BM_PrismHybridFrame)->Arg (1)->Arg (6)->Unit (benchmark::kMillisecond); // unison voices

void BM_CompassFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    AlienCompassViz view (clock.clock);
    runFrames (state, view,
               [&view, &clock] (int i)
               {
                   view.pushFrame (movingState (i), morph (i));
                   clock.step();
               });
}
BENCHMARK (BM_CompassFrame)->Unit (benchmark::kMillisecond);

void BM_OverlayFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SteppedClock clock;
    AdvancedOverlayLayer view (clock.clock);
    view.setOpacity (1.0f);
    view.setLayerSwitches ({ true, true, true, true, true });
    runFrames (state, view,
               [&view, &clock] (int i)
               {
                   view.advance (movingState (i), 1);
                   clock.step();
               });
}
BENCHMARK (BM_OverlayFrame)->Unit (benchmark::kMillisecond);
} // namespace
