/*
    PhaseWeaverVisualizer: the stereo image of an FX module's output as
    left-against-right traces (a goniometer without rotation). Each audio
    block becomes one trace; the last 32 stay on screen, older ones fainter,
    and the picture fades out (x 0.94 per 16 ms tick, cleared below 0.02,
    about a second) once no new trace arrives. It draws inside the hexagon
    of the visualiser host's well.

    Its 16 ms timer runs only while it shows traces and is on screen: an
    empty weaver costs no repaint, and a new trace starts it again. Message
    thread only.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace Vavavovuz
{
class PhaseWeaverVisualizer : public juce::Component,
                              private juce::Timer
{
public:
    static constexpr int kNumTraces = 32;
    static constexpr int kTimerMs = 16;
    static constexpr float kDecay = 0.94f;
    static constexpr float kClearBelow = 0.02f;

    PhaseWeaverVisualizer();
    ~PhaseWeaverVisualizer() override;

    /** The block's left (channel 0) against right (channel 1, else 0 again), normalised by its peak,
        at most 512 points; empty for no samples or silence. */
    static juce::Path buildTrace (const juce::AudioBuffer<float>& block);

    /** Puts the trace into the ring (overwriting the oldest when full), restores full intensity and
        starts the fade timer. */
    void addTrace (const juce::Path& trace);

    /** The dark-skin trace colour (the host's primary accent); repaints. */
    void setTraceColour (juce::Colour colour);
    juce::Colour getTraceColour() const noexcept { return traceColour; }

    int getTraceCount() const noexcept { return traceCount; }
    float getIntensity() const noexcept { return intensity; }
    /** The trace n steps back from the newest (0 the newest). */
    const juce::Path& getTrace (int stepsBack) const noexcept;
    bool isFading() const noexcept { return isTimerRunning(); }

    /** One 16 ms fade step. */
    void timerCallback() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void updateTimer();

    std::array<juce::Path, kNumTraces> traces;
    int writeIndex = 0;
    int traceCount = 0;
    juce::Colour traceColour { 0xffff00ff };
    float intensity = 1.0f;
    juce::Path clipHexagon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaseWeaverVisualizer)
};
} // namespace Vavavovuz
