// What the Chorus and Fracture views cost: a paint of the visualiser host in each of its modes and of
// the Fracture monitor with a busy frame, at the compact size of a rack slot and the expanded size of a
// focused panel (aims: under 2 ms compact, 6 ms expanded), and the whole process's CPU while an FX page
// with an EQ, a Distortion, a Chorus and a Fracture stands idle on screen (aim: the page under 5% of
// one core over 10 s).
#include <benchmark/benchmark.h>

#include "FxPageIdleShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/FXVisualizerHost.h"
#include "ui/fx/FractureVisualizer.h"
#include "ui/fx/PhaseWeaverVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

using namespace Vavavovuz;

namespace
{
/** 0 compact (a rack slot), 1 expanded (the focused panel). */
juce::Rectangle<int> hostSize (int expanded)
{
    return expanded != 0 ? juce::Rectangle<int> (1008, 260) : juce::Rectangle<int> (376, 148);
}

VisualizerAudioFrame stereoFrame (int seed)
{
    VisualizerAudioFrame frame;
    frame.numChannels = 2;
    for (int i = 0; i < VisualizerAudioFrame::kNumSamples; ++i)
    {
        frame.samples[0][(size_t) i] = 0.7f * std::sin ((float) (i + seed) * 0.05f);
        frame.samples[1][(size_t) i] = 0.6f * std::sin ((float) (i + seed) * 0.071f);
    }
    return frame;
}

void BM_VisualizerHostPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto size = hostSize ((int) state.range (0));
    const int mode = (int) state.range (1);
    OMBRIX::Testing::SteppedActivityClock activity;
    Vavavovuz::FXVisualizerHost host (activity.clock);
    host.setSize (size.getWidth(), size.getHeight());
    host.showModeAtOnce (mode);
    for (int i = 0; i < 40; ++i) // a full ring of weaver traces, or mandala frames
    {
        host.pushAudioBlock (stereoFrame (i * 37));
        host.pushModulationState ({ 1.0f, 0.5f, 0.3f, 0.5f });
    }
    juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        host.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_VisualizerHostPaint)->ArgsProduct ({ { 0, 1 }, { 0, 1, 2 } })->Unit (benchmark::kMillisecond);

void BM_FractureMonitorPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) != 0;
    OMBRIX::Testing::SteppedActivityClock activity;
    Vavavovuz::FractureVisualizer view (activity.clock);
    view.setSize (expanded ? 1008 : 368, expanded ? 240 : 126);
    view.setExpandedView (expanded);
    FractureTelemetryFrame frame;
    frame.sliceActive = frame.sync = frame.playing = frame.synced = true;
    frame.slice = 120.0f;
    frame.quality = 0.2f;
    frame.repeats = 3;
    for (size_t i = 0; i < frame.history.size(); ++i)
        frame.history[i] = { i % 3 != 0, i % 4 == 0, 0.3f + 0.04f * (float) i, 0.8f };
    for (size_t j = 0; j < frame.preview.size(); ++j)
        frame.preview[j] = std::sin ((float) j * 0.2f);
    view.setFrame (frame);
    for (int i = 0; i < 30; ++i)
    {
        activity.step();
        view.tick();
    }
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_FractureMonitorPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_IdleBayWithChorusFractureEqDistortionCpuShare (benchmark::State& state)
{
    OMBRIX::Bench::measureIdleFxPage (state, { 1, 0, 4, 7 }); // EQ, Distortion, Chorus, Fracture
}
BENCHMARK (BM_IdleBayWithChorusFractureEqDistortionCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
