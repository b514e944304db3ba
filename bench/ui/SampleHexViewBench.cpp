// One paint of the Synth page's sample view at 300 x 260 in the software
// renderer at scale 1, with a loop patch's envelope and markers, while a
// marker is dragged (readout and glow), and with a file drag over an empty
// view. Aim: under 3 ms each.
#include "engine/samples/SampleAsset.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

// Both channels are alike and die away: by the last frame the envelope is exp (-2.4), about 0.09,
// so the level falls from 0.7 to about 0.06. The peak is set by hand to the 0.7 that bounds the
// wave.
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> stereoSample()
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    constexpr int length = 96000;
    s->buffer.setSize (2, length);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < length; ++i)
            s->buffer.setSample (c, i, 0.7f * std::sin ((float) i * 0.013f) * std::exp (-(float) i / 40000.0f));
    s->numChannels = 2;
    s->lengthSamples = length;
    s->sampleRate = 48000.0;
    s->peak = 0.7f;
    return s;
}

// The values serve as the benchmark's argument and as the index into the labels, so a new case
// needs a label at the same place, and the registered range must reach it.
enum Case
{
    loopPatch,
    draggingMarker,
    emptyWithDrag
};

void BM_SampleHexViewPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    SampleHexWaveformComponent view (1);
    view.setSize (300, 260);
    SampleViewState s;
    const auto which = (int) state.range (0);
    // The empty case keeps the default state and gets no sample source.
    if (which != emptyWithDrag)
    {
        s.status = 2;
        s.mode = 2;
        s.start = 0.1f;
        s.end = 0.9f;
        s.loopStart = 0.3f;
        s.loopEnd = 0.7f;
        s.length = 96000;
        s.sampleRate = 48000.0;
        view.setSampleSource (stereoSample(), 1);
    }
    view.setViewState (s);
    if (which == draggingMarker)
    {
        // The press lands at 0.7 of the waveform's width, where loopEnd was set above, so the two
        // must change together. No mouseUp follows, which leaves the marker held through all the
        // paints.
        const auto a = view.getWaveformArea();
        view.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { a.getX() + 0.7f * a.getWidth(), a.getCentreY() }, {},
                                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, juce::Time::getCurrentTime(),
                                          { a.getX() + 0.7f * a.getWidth(), a.getCentreY() }, juce::Time::getCurrentTime(), 1, false));
    }
    // No exit or drop follows, so the view stays in its hover state while it is painted.
    if (which == emptyWithDrag)
        view.fileDragEnter ({ "/tmp/a.wav" }, 10, 10);
    state.SetLabel (std::array<const char*, 3> { "loop patch", "dragging the loop end", "empty, file dragged over" }[(size_t) which]);

    juce::Image image (juce::Image::ARGB, 300, 260, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paintEntireComponent (g, true);
        // Reading the middle pixel after each paint gives the compiler a result it has to keep.
        benchmark::DoNotOptimize (image.getPixelAt (150, 130));
    }
}
BENCHMARK (BM_SampleHexViewPaint)->DenseRange (loopPatch, emptyWithDrag)->Unit (benchmark::kMillisecond);
} // namespace
