// The Prism core panel's paint in the software renderer at 400 x 300, in
// WARP and in MUTATE with the card half-turned (aim: 3 ms), and the audition
// preview render of each Mutate mode on a 256-sample frame.
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/oscillators/PrismPreview.h"
#include "ui/oscillators/VederIzurComponent.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

void BM_PrismCorePaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
    auto& prism = editor.getSynthPanel()->getPrism (1);
    prism.setSize (400, 300);
    prism.setAspect ((int) state.range (0));
    for (int i = 0; i < 7; ++i) // the card mid-turn: the costliest transform
        prism.timerCallback();
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        prism.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_PrismCorePaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// A frame of the card's turn: each paint shows the next step of the flip.
void BM_PrismCorePaintWhileTurning (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
    auto& prism = editor.getSynthPanel()->getPrism (1);
    prism.setSize (400, 300);
    juce::Image image (juce::Image::ARGB, 400, 300, true);
    for (auto _ : state)
    {
        state.PauseTiming();
        if (prism.getFlipPosition() == 0.0f || prism.getFlipPosition() == 1.0f)
            prism.setAspect (prism.getAspect() == 0 ? 1 : 0);
        prism.timerCallback();
        state.ResumeTiming();
        juce::Graphics g (image);
        prism.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_PrismCorePaintWhileTurning)->Unit (benchmark::kMillisecond);

void BM_PrismPreviewRender (benchmark::State& state)
{
    juce::AudioBuffer<float> frame (1, 256), out;
    for (int j = 0; j < 256; ++j)
        frame.setSample (0, j, std::sin (juce::MathConstants<float>::twoPi * (float) j / 256.0f));
    PrismPreviewSettings settings;
    settings.aspect = 1;
    settings.mode = (int) state.range (0);
    settings.amount = 0.6f;
    for (auto _ : state)
    {
        renderPrismPreview (frame, settings, out);
        benchmark::DoNotOptimize (out.getReadPointer (0));
    }
}
BENCHMARK (BM_PrismPreviewRender)->DenseRange (0, 7)->Unit (benchmark::kMicrosecond);
} // namespace
