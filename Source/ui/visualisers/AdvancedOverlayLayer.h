/*
    AdvancedOverlayLayer: a transparent heads-up layer over an oscillator's
    display, inside a hexagonal window: a position ring with its marker, a
    level pulse, a detune spiral, a cutoff arc, an FM constellation, warp
    and mutate rings, a unison swarm, LFO trails and a Forge triangle, or in
    its clockwork layout a toothed gear with spokes. Its owner chooses the
    parts, the opacity, the colours and two animation values; the
    oscillator's values come from setVisualState.

    The opacity scales every colour's alpha (JUCE's context opacity is not
    a layer opacity). The level pulse's memory advances once per tick, so
    repaints from elsewhere do not shorten a flash. Message thread only; the
    16 ms timer runs only while the layer shows.
*/
#pragma once

#include "ui/visualisers/ClockFrames.h"

#include "processor/telemetry/OscillatorVisualState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI
{
class AdvancedOverlayLayer : public juce::Component
{
public:
    /** Flashes on the editor's activity clock. */
    explicit AdvancedOverlayLayer (ActivityClock& clock);
    ~AdvancedOverlayLayer() override;

    /** The parts drawn, each on its own switch. */
    struct Parts
    {
        bool ring = true, levelPulse = false, detuneSpiral = false, cutoffArc = false;
        bool fmConstellation = false, warpRing = false, mutateRing = false, unisonSwarm = false, lfoTrails = false;
        bool forgeTriangle = false; ///< drawn only while Forge material plays
    };

    /** Clamped to 0..1; at or below 0.001 nothing is drawn. No repaint. */
    void setOpacity (float opacity) noexcept;
    float getOpacity() const noexcept { return opacity; }

    /** 0 the heads-up layout, 1 the clockwork gear; repaints when it changes. */
    void setStyle (int style);
    int getStyle() const noexcept { return clockworkMode; }

    void setParts (const Parts& parts);
    /** The optional parts the panel's menu switches: FM constellation, warp ring, mutate ring, unison swarm, LFO trails. */
    void setLayerSwitches (const std::array<bool, 5>& switches);
    std::array<bool, 5> getLayerSwitches() const noexcept;

    /** 0..1: the ring marker's angle (the wavetable position). */
    void setPositionMarker (float position);
    void setForgeActive (bool active);
    /** Colours with alpha 0 fall back to white at 0.85 and #ffff8c00. */
    void setColours (juce::Colour base, juce::Colour accent);

    /** Copies the first nine slots and the LFO phases; no repaint. */
    void setVisualState (const OscillatorVisualState& state);
    int getStatesReceived() const noexcept { return statesReceived; }

    /** One panel tick of the mode's animation: takes the state; mode 0 hides the layer, any other
        mode shows it at full opacity in its layout (2 clockwork, else heads-up) with the ring, level
        pulse, detune spiral and cutoff arc, turns the motion phase (by the level, FM, warp and mutate)
        and shifts the accent's hue by warp and mutate. */
    void advance (const OscillatorVisualState& state, int mode);
    float getPhase() const noexcept { return motionPhase; }
    juce::Colour getTint() const noexcept { return accentColour; }

    float getFlash() const noexcept { return flash; }

    /** One frame of the clock: the level flash fades on. */
    void timerCallback();
    /** Whether the clock gives the layer its frames: while it is on the screen. */
    bool isAnimating() const { return frames.receivesFrames(); }
    void paint (juce::Graphics&) override;

private:
    void paintLevelPulse (juce::Graphics&, juce::Point<float> c, float x);
    void paintDetuneSpiral (juce::Graphics&, juce::Point<float> c, float x);
    void paintCutoffArc (juce::Graphics&, juce::Point<float> c, float x);
    void paintRingGroup (juce::Graphics&, juce::Point<float> c, float C, float D);
    void paintUnisonSwarm (juce::Graphics&, juce::Point<float> c, float C);
    void paintLfoTrails (juce::Graphics&, juce::Point<float> c, float C);
    void paintGear (juce::Graphics&, juce::Point<float> c, float C, float D);
    juce::Colour base (float alpha) const noexcept;
    juce::Colour accent (float alpha) const noexcept;

    Parts parts;
    OscillatorVisualState visual;
    float opacity = 0.0f;
    float motionPhase = 0.0f;
    float positionMarker = 0.0f;
    bool forgeActive = false;
    float previousLevel = 0.0f;
    float flash = 0.0f;
    juce::Colour baseColour { 0x00000000 };
    juce::Colour accentColour { 0x00000000 };
    int clockworkMode = 0;
    int statesReceived = 0;
    juce::Path scratch;
    ClockFrames frames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedOverlayLayer)
};
} // namespace OMBRIX::UI
