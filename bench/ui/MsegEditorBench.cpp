// The MSEG editor's frame at 800 x 300: a drawn frame of a 64-point shape,
// cached, scrolled and zoomed a wheel step at a time through the editor's
// own wheel handling (on two fifths of the shape, and zoomed from the whole
// shape), and while the mouse drags one of its points (aim: under 3 ms); and of the worst text the editor's reader takes, 128 points
// of curves, while a point is dragged (aim: under 10 ms).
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

enum class Frame
{
    cached,    ///< nothing changed since the last frame
    scrolled,  ///< a wheel step moved the view, back and forth by turns
    zoomed,    ///< a command-wheel step zoomed the view in and out by turns
    zoomedOut, ///< the same from a view of the whole shape
    dragged    ///< a point moved by the mouse, up and down by turns
};

juce::MouseEvent mouseEvent (juce::Component& editor, juce::Point<float> at, juce::Point<float> downAt,
                             juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             at,
             mods,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &editor,
             &editor,
             now,
             downAt,
             now,
             1,
             at != downAt };
}

void drawFrames (benchmark::State& state, int points, Frame frame)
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
    {
        juce::Graphics first (image);
        editor.paintEntireComponent (first, true);
    }

    // The middle point, taken by the mouse and moved 20 px up and down by turns.
    const auto& middle = editor.getShape().points[editor.getShape().points.size() / 2];
    const auto grab = editor.toScreen (middle.t, middle.l);
    if (frame == Frame::dragged)
        editor.mouseDown (mouseEvent (editor, grab, grab));

    // The wheel works on a free view: two fifths of the shape from a fifth of the way in, or the whole.
    const auto wheeled = frame == Frame::scrolled || frame == Frame::zoomed || frame == Frame::zoomedOut;
    if (wheeled)
    {
        const auto shown = frame == Frame::zoomedOut ? 1.0 : 0.4;
        editor.setAutoFit (false, false);
        editor.view.secondsPerPixel = editor.getShapeLength() * shown / 800.0;
        editor.view.viewCentre = editor.getShapeLength() * (frame == Frame::zoomedOut ? 0.5 : 0.4);
        editor.resized();
    }

    const auto wheelAt = mouseEvent (editor, { 400.0f, 150.0f }, { 400.0f, 150.0f }, {});
    const auto zoomAt = mouseEvent (editor, { 400.0f, 150.0f }, { 400.0f, 150.0f }, juce::ModifierKeys::commandModifier);
    juce::MouseWheelDetails wheel {};
    auto up = true;

    for (auto _ : state)
    {
        if (wheeled)
        {
            wheel.deltaY = (up = ! up) ? 0.15f : -0.15f;
            editor.mouseWheelMove (frame == Frame::scrolled ? wheelAt : zoomAt, wheel);
        }
        else if (frame == Frame::dragged)
            editor.mouseDrag (mouseEvent (editor, grab + juce::Point<float> (0.0f, (up = ! up) ? -20.0f : 0.0f), grab));

        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (400, 150));
    }

    if (frame == Frame::dragged)
        editor.mouseUp (mouseEvent (editor, grab, grab));
}

void BM_MsegEditorFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, Frame::cached);
}
BENCHMARK (BM_MsegEditorFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorScrolledFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, Frame::scrolled);
}
BENCHMARK (BM_MsegEditorScrolledFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorZoomedFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, Frame::zoomed);
}
BENCHMARK (BM_MsegEditorZoomedFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorZoomedOutFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, Frame::zoomedOut);
}
BENCHMARK (BM_MsegEditorZoomedOutFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorDragFrame64Points (benchmark::State& state)
{
    drawFrames (state, 64, Frame::dragged);
}
BENCHMARK (BM_MsegEditorDragFrame64Points)->Unit (benchmark::kMillisecond);

void BM_MsegEditorDragFrameCappedText (benchmark::State& state)
{
    drawFrames (state, 2000, Frame::dragged); // cut to 128 points by the reader
}
BENCHMARK (BM_MsegEditorDragFrameCappedText)->Unit (benchmark::kMillisecond);
} // namespace
