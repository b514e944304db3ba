// One paint of the Rivoz dynamics visualiser with a live frame, compact (300 x 200, aim: under
// 2 ms) and expanded (1000 x 420, aim: under 6 ms), each in full band and in the three-band view.
#include <benchmark/benchmark.h>

#include "ui/fx/DynamicsVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace Vavavovuz;

namespace
{
DynamicsTelemetryFrame liveFrame()
{
    DynamicsTelemetryFrame f;
    f.inputPeakDb = -8.0f;
    f.outputPeakDb = -11.0f;
    f.gainReductionDb = -4.0f;
    f.ceilingGainReductionDb = -2.0f;
    f.bandActivity = { 0.7f, 0.4f, 0.2f };
    f.bandGainDb = { -5.0f, -2.0f, -1.0f };
    for (size_t i = 0; i < 96; ++i)
    {
        f.inputSpectrum[i] = -24.0f - 0.3f * (float) i + 6.0f * std::sin ((float) i * 0.4f);
        f.outputSpectrum[i] = -28.0f - 0.3f * (float) i + 5.0f * std::sin ((float) i * 0.4f);
    }
    return f;
}

/** Arguments: expanded (0/1), band mode (0 full band, 2 three bands). */
void BM_DynamicsVisualizerPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) != 0;
    Vavavovuz::DynamicsVisualizer view;
    view.setSize (expanded ? 1000 : 300, expanded ? 420 : 200);
    view.setExpanded (expanded);
    Vavavovuz::DynamicsVisualizerSettings settings;
    settings.bandMode = (int) state.range (1);
    settings.multiband = settings.bandMode > 0;
    view.setSettings (settings);
    const auto frame = liveFrame();
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
    {
        // A frame on every paint, as the panel's feed brings them: one older than 500 ms would veil the view.
        view.pushTelemetryFrame (frame);
        juce::Graphics g (image);
        view.paint (g);
    }
}
BENCHMARK (BM_DynamicsVisualizerPaint)->Args ({ 0, 0 })->Args ({ 0, 2 })->Args ({ 1, 0 })->Args ({ 1, 2 })->Unit (benchmark::kMillisecond);
} // namespace
