/*
    WavetableVisualizer: the classic wavetable display. The oscillator's
    current frame, resampled to 1024 points, is drawn as a six-fold figure
    of petals turning in opposite directions, clipped to a flat-topped
    hexagon with a pulsing rim. It draws nothing before its first frame and
    turns only as often as something repaints it (each push does).
    Message thread only.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace OMBRIX::UI
{
class WavetableVisualizer : public juce::Component
{
public:
    WavetableVisualizer();
    ~WavetableVisualizer() override;

    /** Resamples channel 0 to 1024 points and repaints; a frame of no samples is ignored. */
    void pushFrame (const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept { return framesReceived; }
    const juce::AudioBuffer<float>& getFrame() const noexcept { return frameBuffer; }

    /** The theme's visualiser palette; with the backdrop on, its gradient fills the hexagon. */
    void setPalette (const VisualizerPalette& palette, bool usePaletteBackdrop);
    /** Repaints when they change. */
    void setTraceColours (juce::Colour primary, juce::Colour secondary);

    void setClock (VisualClock::Source source) { clock.setSource (std::move (source)); }

    void paint (juce::Graphics&) override;

private:
    void drawPetalLayer (juce::Graphics&, juce::Point<float> c, float R, float t, float speed, float amplitude, juce::Colour colour,
                         float alpha, bool fill);

    juce::AudioBuffer<float> frameBuffer { 1, 1024 };
    juce::Colour primaryColour { 0xff20a0e0 };
    juce::Colour secondaryColour { 0xffd05c00 };
    VisualizerPalette palette = buildVisualizerPalette();
    bool usePaletteBackdrop = false;
    std::atomic<bool> hasFrame { false };
    int framesReceived = 0;
    juce::Path scratch;
    VisualClock clock;
    double frameMs = 0.0; ///< the clock at the last push: the figure turns as often as frames come

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableVisualizer)
};

/** The Forge slot's classic waveform view: its buffer's samples as one polyline on a framed panel. */
class WaveformComponent : public juce::Component
{
public:
    struct Colours
    {
        juce::Colour panel, frame, wave;
    };
    static Colours makeWaveformColours();

    WaveformComponent();
    ~WaveformComponent() override;

    /** Drawn as it stands: 2048 zero samples until the owner fills it. */
    juce::AudioBuffer<float> frameBuffer { 1, 2048 };
    Colours colours = makeWaveformColours();

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformComponent)
};
} // namespace OMBRIX::UI
