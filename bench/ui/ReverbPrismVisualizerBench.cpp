// One paint of the reverb nebula and of the Prism spectrum, each with a full history or a busy frame, at
// the sizes the panels give them (aim: under 2 ms compact and under 6 ms expanded). Arg 0 compact, 1
// expanded.
#include <benchmark/benchmark.h>

#include "support/SteppedActivityClock.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/ReverbNebulaVisualizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

using namespace Vavavovuz;

namespace
{
template <typename View>
void paintRepeatedly (benchmark::State& state, View& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
    }
}

void BM_ReverbNebulaPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) == 1;
    Vavavovuz::ReverbNebulaVisualizer view;
    view.setSize (expanded ? 852 : 360, expanded ? 258 : 128); // the panel's display at 900 x 520 and 400 x 300
    view.setExpandedView (expanded);
    view.setMacroValues (0.8f, 0.5f, 0.7f);
    ReverbTelemetryFrame frame;
    frame.sampleRate = 48000.0;
    for (int f = 0; f < Vavavovuz::ReverbNebulaVisualizer::kHistorySize; ++f)
    {
        for (size_t i = 0; i < frame.dryEnvelope.size(); ++i)
        {
            frame.dryEnvelope[i] = 0.5f + 0.4f * std::sin (0.03f * (float) (i + 7 * (size_t) f));
            frame.wetEnvelope[i] = 0.3f + 0.2f * std::cos (0.02f * (float) (i + 5 * (size_t) f));
        }
        view.pushTelemetryFrame (frame);
    }
    paintRepeatedly (state, view);
}
BENCHMARK (BM_ReverbNebulaPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void BM_PrismSpectrumPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const bool expanded = state.range (0) == 1;
    OMBRIX::Testing::SteppedActivityClock activity;
    Vavavovuz::PrismSpectralVisualizer view (activity.clock);
    view.setSize (expanded ? 864 : 372, expanded ? 266 : 120); // the panel's display at 900 x 520 and 400 x 300
    view.setExpandedView (expanded);
    SpectralPrismTelemetryFrame frame;
    for (int k = 0; k < SpectralPrismTelemetryFrame::kNumBands; ++k)
    {
        frame.inputBands[(size_t) k] = 0.5f + 0.4f * std::sin (0.2f * (float) k);
        frame.outputBands[(size_t) k] = 0.5f + 0.4f * std::cos (0.15f * (float) k);
    }
    frame.focus = 1800.0f;
    frame.span = 2.5f;
    frame.warp = -0.4f;
    frame.split = 0.6f;
    frame.energyChange = 0.3f;
    view.setFrame (frame);
    for (int i = 0; i < 60; ++i)
    {
        activity.step();
        view.tick();
    }
    paintRepeatedly (state, view);
}
BENCHMARK (BM_PrismSpectrumPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
} // namespace
