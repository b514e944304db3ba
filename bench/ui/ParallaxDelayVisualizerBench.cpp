// What a paint of the Parallax field scope and of the Delay tap view costs, fed with live data, at the
// sizes their panels give them compact and expanded (aim: under 2 ms compact and 6 ms expanded).
#include <benchmark/benchmark.h>

#include "support/SteppedActivityClock.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/ParallaxFieldVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

using namespace Vavavovuz;

namespace
{
/** Arg 0: compact; 1: expanded. */
juce::Rectangle<int> parallaxSize (bool expanded)
{
    return expanded ? juce::Rectangle<int> (1012, 280) : juce::Rectangle<int> (250, 130);
}

void BM_ParallaxFieldPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) == 1;
    OMBRIX::Testing::SteppedActivityClock activity;
    activity.sounding = true; // the sound plays: the clock stays awake and the pulse moves
    Vavavovuz::ParallaxFieldVisualizer view (activity.clock);
    view.setExpanded (expanded);
    view.setSize (parallaxSize (expanded).getWidth(), parallaxSize (expanded).getHeight());

    ParallaxTelemetryFrame frame;
    frame.width = 0.8f;
    frame.depth = 0.6f;
    frame.bloom = 0.5f;
    frame.centerLock = 0.4f;
    frame.correlation = 0.3f;
    frame.midRatio = 0.6f;
    frame.sideRatio = 0.4f;
    frame.anchor = 0.3f;
    frame.precedence = 0.8f;
    frame.skew = -0.4f;
    frame.air = 0.5f;
    frame.mix = 0.7f;
    VisualizerAudioFrame block;
    block.numChannels = 2;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        block.samples[0][i] = 0.7f * std::sin ((float) i * 0.05f);
        block.samples[1][i] = 0.4f * std::sin ((float) i * 0.083f);
    }
    view.pushTelemetry (frame);
    view.pushAudioBlock (block);
    for (int i = 0; i < 200; ++i)
    {
        activity.step();
        view.tick();
    }

    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    // The first paints of a size and skin blur the chassis's shadow and render the kept images once;
    // they are not frames of the running scope, and spread over the timed ones they would weigh in
    // as much as the iteration count let them.
    for (int i = 0; i < 2; ++i)
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
        activity.step();
        view.tick(); // the pulse moves between frames
    }
}
BENCHMARK (BM_ParallaxFieldPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** Times the view's paints, each of a frame nextFrame brings (untimed), after warmUps frames
    painted untimed. */
template <typename NextFrame>
void timePaintsOfFrames (benchmark::State& state, Vavavovuz::ParallaxFieldVisualizer& view, NextFrame&& nextFrame, int warmUps)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (int i = 0; i < warmUps; ++i)
    {
        nextFrame();
        juce::Graphics g (image);
        view.paint (g);
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        nextFrame();
        state.ResumeTiming();
        juce::Graphics g (image);
        view.paint (g);
    }
}

// While the sound plays: every frame brings a new block and telemetry that moves, so the values ease
// on every tick and nothing the values draw can be kept between frames.
void BM_ParallaxFieldPaintWhilePlaying (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) == 1;
    OMBRIX::Testing::SteppedActivityClock activity;
    activity.sounding = true; // the sound plays: the clock stays awake and the pulse moves
    Vavavovuz::ParallaxFieldVisualizer view (activity.clock);
    view.setExpanded (expanded);
    view.setSize (parallaxSize (expanded).getWidth(), parallaxSize (expanded).getHeight());

    ParallaxTelemetryFrame frame;
    VisualizerAudioFrame block;
    block.numChannels = 2;
    int n = 0;
    const auto nextFrame = [&]
    {
        const float t = 0.05f * (float) n++;
        frame.width = 0.6f + 0.2f * std::sin (t);
        frame.depth = 0.5f + 0.1f * std::cos (t);
        frame.correlation = 0.3f * std::sin (0.7f * t);
        frame.anchor = 0.4f + 0.2f * std::sin (1.3f * t);
        frame.mix = 0.7f;
        for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
        {
            block.samples[0][i] = 0.7f * std::sin ((float) i * 0.05f + t);
            block.samples[1][i] = 0.4f * std::sin ((float) i * 0.083f + 2.0f * t);
        }
        view.pushTelemetry (frame);
        view.pushAudioBlock (block);
        activity.step();
        view.tick();
    };
    // As above, the first paints blur the shadow and render the kept images once.
    timePaintsOfFrames (state, view, nextFrame, 2);
}
BENCHMARK (BM_ParallaxFieldPaintWhilePlaying)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// A six-note chord into a mono patch with the knobs held, as the FX page shows it: every frame brings a
// new block whose left and right are the same (the trace folds over itself along one line) and the
// level moves, but no knob's value does.
void BM_ParallaxFieldPaintUnderAMonoChord (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::Testing::SteppedActivityClock activity;
    activity.sounding = true;
    Vavavovuz::ParallaxFieldVisualizer view (activity.clock);
    view.setSize (192, 140);

    ParallaxTelemetryFrame frame;
    frame.width = 0.47f;
    frame.depth = 0.24f;
    frame.bloom = 0.22f;
    frame.centerLock = 0.72f;
    frame.correlation = 1.0f;
    frame.midRatio = 1.0f;
    frame.anchor = 0.33f;
    frame.precedence = 0.24f;
    frame.air = 0.18f;
    view.pushTelemetry (frame);
    VisualizerAudioFrame block;
    block.numChannels = 2;
    int n = 0;
    const auto nextFrame = [&]
    {
        // Six notes of a chord, each frame a block further on.
        const float start = 512.0f * (float) n++;
        for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
        {
            float sample = 0.0f;
            for (const float hz : { 261.6f, 329.6f, 392.0f, 493.9f, 587.3f, 659.3f })
                sample += 0.06f * std::sin (juce::MathConstants<float>::twoPi * hz * (start + (float) i) / 48000.0f);
            block.samples[0][i] = block.samples[1][i] = sample;
        }
        view.pushAudioBlock (block);
        activity.step();
        view.tick();
    };
    // The first frames blur the shadow, render the kept images and bring the level up to the chord's.
    timePaintsOfFrames (state, view, nextFrame, 30);
}
BENCHMARK (BM_ParallaxFieldPaintUnderAMonoChord)->Unit (benchmark::kMicrosecond);

void BM_DelayTapViewPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) == 1;
    OMBRIX::Testing::SteppedActivityClock activity;
    activity.sounding = true; // the sound plays: the clock stays awake and the pulse moves
    Vavavovuz::DelayVisualizer view (activity.clock);
    view.setExpanded (expanded);
    view.setSize (expanded ? 1008 : 228, expanded ? 280 : 120);

    DelayTapFrame frame;
    frame.sync = true;
    frame.tempo = 174.0;
    frame.maximumDelaySeconds = 2.0;
    frame.tapCount = 8;
    for (int i = 0; i < 8; ++i)
        frame.taps[(size_t) i] = { 0.2f * (float) (i + 1), 1.0f - 0.1f * (float) i, std::sin ((float) i) };
    view.pushTapFrame (frame);
    frame.onsetCount = 1;
    view.pushTapFrame (frame);

    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
        activity.step();
        view.tick();
    }
}
BENCHMARK (BM_DelayTapViewPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace
