/*
    OrreryVAModeVisualizer: the virtual-analog oscillator drawn as an
    orrery inside a hexagonal window: a glowing core whose colour follows
    the cutoff, a lens that shows the current frame, one elliptical orbit
    per unison voice (at most six) traced from the same frame, sweeping
    arcs, satellites and pulse rings. The visual state arrives once per
    owner tick and is smoothed here by short linear ramps; the motion comes
    from its own 60 Hz clock.

    Message thread only, no locks. Its 16 ms timer runs only while the view
    shows; hiding resets the tick clock so the first tick after showing
    again is exactly 1/60 s long.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/VisualClock.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI
{
class OrreryVAModeVisualizer : public juce::Component
{
public:
    /** The smoothed inputs, in slot order. */
    enum Input
    {
        level,
        pitchOffset,
        verticalSpread,
        structure,
        spread,
        warp,
        mutate,
        cutoff,
        resonance,
        fmAmount,
        fmDepth,
        onset,
        cutoffMotion,
        detune,
        glow,
        voices,
        numInputs
    };

    /** Animates on the editor's activity clock. */
    explicit OrreryVAModeVisualizer (ActivityClock& clock);
    ~OrreryVAModeVisualizer() override;

    /** Offers the frame (refused within 16 ms of the last one) and sets every ramp's target. */
    void pushFrame (const OscillatorVisualState& state, const juce::AudioBuffer<float>& frame);
    void setColours (juce::Colour primary, juce::Colour secondary);

    float getCurrent (Input i) const noexcept { return ramps[(size_t) i].getCurrentValue(); }
    float getTarget (Input i) const noexcept { return ramps[(size_t) i].getTargetValue(); }
    /** Orbits drawn for the current voices ramp: 1..6. */
    int getOrbitCount() const noexcept;
    /** The cutoff arc's centre (turns clockwise from 12 o'clock) and half-span (radians). */
    std::pair<float, float> getCutoffArc() const noexcept;
    bool hasFrameArrived() const noexcept { return hasFrame; }
    int getFramesAccepted() const noexcept { return framesAccepted; }
    const juce::AudioBuffer<float>& getDisplayFrame() const noexcept { return displayFrame; }
    void setClock (VisualClock::Source source) { clock.setSource (std::move (source)); }

    /** One frame of the clock: the ramps and phases step on and the view repaints. */
    void timerCallback();
    /** Whether the clock gives the view its frames: while it is on the screen. */
    bool isAnimating() const { return frames.receivesFrames(); }
    void paint (juce::Graphics&) override;

    static constexpr int kTimerMs = 16;

private:
    void paintBackground (juce::Graphics&, float m, juce::Point<float> c);
    void paintCore (juce::Graphics&, float m, juce::Point<float> c);
    void paintOrbit (juce::Graphics&, float m, juce::Point<float> c, int j, int count);
    void paintFront (juce::Graphics&, float m, juce::Point<float> c);
    float value (Input i) const noexcept { return ramps[(size_t) i].getCurrentValue(); }

    juce::Colour primaryColour { 0xff1ca3f7 };
    juce::Colour secondaryColour { 0xffe39a28 };
    juce::AudioBuffer<float> displayFrame { 1, 256 };
    bool hasFrame = false;
    juce::uint32 lastFrameMs = 0;
    std::array<juce::LinearSmoothedValue<float>, numInputs> ramps;
    std::array<float, 3> lfoPhases {};
    double lastTickSeconds = -1.0;
    float orbitPhase = 0.0f, sweepPhase = 0.0f, clockT = 0.0f, energy = 0.0f;
    int framesAccepted = 0;
    juce::Path scratch;
    bool pushedSinceTick = false;
    ClockFrames frames;
    VisualClock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrreryVAModeVisualizer)
};
} // namespace OMBRIX::UI
