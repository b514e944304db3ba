/*
    PhaseWeaverVisualizer: the stereo image of an FX module's output as
    left-against-right traces (a goniometer without rotation). Each audio
    block becomes one trace; the last 32 stay on screen, older ones fainter,
    and the picture fades out (x 0.94 per 16 ms tick, cleared below 0.02,
    about a second) once no new trace arrives. It draws inside the hexagon
    of the visualiser host's well.

    Stroking 32 traces three times is far too slow for every frame, so the
    traces live in an image at the screen's pixel scale, like a phosphor:
    a new trace fades what is there by 0.93 (the oldest of 32 keeps a tenth,
    as a weight falling with age would give it) and is stroked on top. A
    paint blits the image at the current intensity; only a new size, skin,
    colour or scale draws the ring again.

    It fades on 16 ms frames of the editor's activity clock, which come only
    while it is on screen and the editor is awake; an empty weaver repaints
    nothing, and one the editor's rest finds still fading goes out at once,
    so the still frame is the silent one. Message thread only.
*/
#pragma once

#include "ui/rendering/ActivityClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Vavavovuz
{
class PhaseWeaverVisualizer : public juce::Component
{
public:
    static constexpr int kNumTraces = 32;
    static constexpr int kTimerMs = 16;
    static constexpr float kDecay = 0.94f;
    static constexpr float kClearBelow = 0.02f;
    /** What a trace keeps of its weight each time a newer one arrives. */
    static constexpr float kAgeFade = 0.93f;
    /** The newest trace's weight. */
    static constexpr float kNewestWeight = 0.9f;
    /** Points a trace keeps of its block: enough for the well's size, few enough that a frame of 32
        traces, each stroked three times, paints within its budget. */
    static constexpr int kTracePoints = 128;

    explicit PhaseWeaverVisualizer (OMBRIX::UI::ActivityClock& activity);
    ~PhaseWeaverVisualizer() override;

    /** The block's left (channel 0) against right (channel 1, else 0 again), normalised by its peak,
        at most kTracePoints points; empty for no samples or silence. */
    static juce::Path buildTrace (const juce::AudioBuffer<float>& block);

    /** Puts the trace into the ring (overwriting the oldest when full) and restores full intensity;
        the fade starts over. */
    void addTrace (const juce::Path& trace);

    /** The dark-skin trace colour (the host's primary accent); repaints. */
    void setTraceColour (juce::Colour colour);
    juce::Colour getTraceColour() const noexcept { return traceColour; }

    int getTraceCount() const noexcept { return traceCount; }
    float getIntensity() const noexcept { return intensity; }
    /** The trace n steps back from the newest (0 the newest). */
    const juce::Path& getTrace (int stepsBack) const noexcept;
    /** True while traces show and fade. */
    bool isFading() const noexcept { return traceCount > 0; }

    /** One 16 ms fade step. */
    void tick();

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void clearTraces();
    /** Brings the trace image up to the ring: the traces added since, or all of them for a new look. */
    void updateTraceLayer (juce::Colour colour, bool light, float scale);
    void drawTrace (const juce::Path& trace);

    std::array<juce::Path, kNumTraces> traces;
    int writeIndex = 0;
    int traceCount = 0;
    juce::Colour traceColour { 0xffff00ff };
    float intensity = 1.0f;
    juce::Path clipHexagon;
    juce::Image traceLayer;
    juce::Colour layerColour;
    bool layerLight = false;
    float layerScale = 1.0f;
    int tracesSinceLayer = 0; ///< traces added and not yet in the image
    OMBRIX::UI::ActivityClock& activity;
    OMBRIX::UI::ActivityClock::Subscription frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaseWeaverVisualizer)
};
} // namespace Vavavovuz
