// Two of the oscillator section's views in the software renderer: the
// Diver Uror terrain at the panel's 170 px with its rows cached, so that a
// paint draws the image and the position line (aim: 1 ms), and with
// sounding voices' markers, drawn directly; and the hyper-unison cloud
// with sixteen spread voices and their links (aim: 3 ms).
#include "ui/oscillators/ForgeLiveTerrainView.h"
#include "ui/oscillators/HyperUnisonViz.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

obfl::RdnaPreviewResult makeTerrainMaterial()
{
    obfl::RdnaPreviewResult result;
    result.version = 1;
    result.ok = true;
    result.position = 0.4f;
    result.frames.resize ((size_t) (obfl::kRdnaPreviewFrames * obfl::kRdnaPreviewFrameSamples));
    for (size_t i = 0; i < result.frames.size(); ++i)
        result.frames[i] = std::sin ((float) (i % 256) * 0.0245f * (1.0f + (float) (i / 256) * 0.1f));
    result.current.assign ((size_t) obfl::kRdnaPreviewCycleSamples, 0.2f);
    return result;
}

/** Paints the panel's 170 px hex terrain showing that many voice markers (0 keeps the cached rows). */
void paintTerrain (benchmark::State& state, int markers)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto result = makeTerrainMaterial();
    obfl::ui::ForgeLiveTerrainView view;
    view.hexMode = true;
    view.showPositionReadout = false;
    view.result = &result;
    view.setSize (170, 170);
    for (int m = 0; m < markers; ++m)
        view.knobCache.markers[(size_t) m] = 0.05f + 0.9f * (float) m / (float) juce::jmax (1, markers - 1);
    view.knobCache.markerCount = markers;
    juce::Image image (juce::Image::ARGB, 170, 170, true);
    float position = 0.0f;
    for (auto _ : state)
    {
        view.knobCache.value = position; // a moving position keeps the cached rows
        position = std::fmod (position + 0.013f, 1.0f);
        juce::Graphics g (image);
        view.paint (g);
        benchmark::ClobberMemory();
    }
    state.counters["renders"] = (double) view.getTerrainRenderCount();
}

void BM_ForgeLiveTerrainCachedPaint (benchmark::State& state)
{
    paintTerrain (state, 0);
}
BENCHMARK (BM_ForgeLiveTerrainCachedPaint)->Unit (benchmark::kMicrosecond);

// Sounding voices draw every row and their marker rows directly, without the cache.
void BM_ForgeLiveTerrainPaintWithVoiceMarkers (benchmark::State& state)
{
    paintTerrain (state, (int) state.range (0));
}
BENCHMARK (BM_ForgeLiveTerrainPaintWithVoiceMarkers)->Arg (4)->Arg (16)->Unit (benchmark::kMicrosecond);

void BM_HyperUnisonVizPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    HyperUnisonViz viz;
    viz.setSize (170, 170);
    OscillatorVisualState s;
    s.unisonVoices = 16;
    s.unisonSpread = 0.4f;
    s.level = 0.7f;
    s.fmAmount = 0.3f;
    viz.setUnisonState (s);
    for (int i = 0; i < 120; ++i)
        viz.getImpl().step();
    juce::Image image (juce::Image::ARGB, 170, 170, true);
    for (auto _ : state)
    {
        viz.getImpl().step();
        juce::Graphics g (image);
        viz.paint (g);
        benchmark::ClobberMemory();
    }
}
BENCHMARK (BM_HyperUnisonVizPaint)->Unit (benchmark::kMicrosecond);
} // namespace
