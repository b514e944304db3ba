// The MSEG editor's frame at 800 x 300: a drawn frame of a 64-point shape,
// cached and rebuilt as during a drag (aim: under 3 ms), and of the worst text the editor's reader takes, 128
// points of curves, rebuilt and drawn as during a drag (aim: under 10 ms).
#include <benchmark/benchmark.h>

#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::String shapeText (int points, int code)
{
    juce::String text ("{\"points\":[");
    for (int i = 0; i < points; ++i)
        text << (i > 0 ? "," : "") << "{\"t\":" << (double) i / (points - 1) << ",\"l\":" << ((i % 2) == 0 ? 0.1 : 0.9) << ",\"c\":0.3}";
    text << "],\"segments\":[";
    for (int i = 0; i < points - 1; ++i)
        text << (i > 0 ? "," : "") << ((i % 3) == 0 ? 0 : code + i % 14);
    return text + "]}";
}

void drawFrames (benchmark::State& state, int points, bool rebuild)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::Envelopes::GraphicalEnvelopeDisplay editor;
    editor.setSize (800, 300);
    editor.setMsegMode (true);
    editor.showStatusBadge = true;
    editor.playheadActive = true;
    editor.playheadIntensity = 1.0f;
    editor.playheadTime = 0.4;
    if (! editor.fromJson (shapeText (points, 1)))
        state.SkipWithError ("the shape text was refused");
    juce::Image image (juce::Image::ARGB, 800, 300, true);

    for (auto _ : state)
    {
        if (rebuild)
            editor.resized();

        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (400, 150));
    }
}

void BM_MsegEditorFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, false);
}
BENCHMARK (BM_MsegEditorFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorDragFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, true);
}
BENCHMARK (BM_MsegEditorDragFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorDragFrameCappedText (benchmark::State& state)
{
    drawFrames (state, 2000, true); // cut to 128 points by the reader
}
BENCHMARK (BM_MsegEditorDragFrameCappedText)->Unit (benchmark::kMillisecond);
} // namespace
