/*
    UnisonModeStrip: the oscillator's unison mode as a strip of seven
    cells (Classic, Hyper, Diffused, Binaural, Chaos, Shadow, Fifth). A
    click or drag picks a cell, the arrow keys step, the selection glides to
    its cell over six ticks from any source (automation and presets too),
    sixteen pips show the unison voices and the strip pulses while two or
    more sound. While Note DNA WRITE is armed a press writes the cell as the
    note's lock and glides there without moving the parameter.
*/
#pragma once

#include "ui/visualisers/ClockFrames.h"

#include "ui/controls/OmbrixNoteDnaPlainSlider.h"

#include <array>

namespace OMBRIX::UI
{
/** The cell under x of a strip w px wide: clamp(floor(x / max(w / 7, 1)), 0, 6). */
int unisonCellAt (float x, int width) noexcept;

class UnisonModeStrip : public OmbrixNoteDnaPlainSlider
{
public:
    static constexpr int kGlideTicks = 6;
    /** A value change within this time of the user's last press, drag, wheel or key on the strip is the user's. */
    static constexpr juce::uint32 kUserChangeWindowMs = 221;

    /** Glides and pulses on the editor's activity clock. */
    explicit UnisonModeStrip (ActivityClock& clock);

    static const char* modeName (int mode) noexcept;
    juce::Colour modeColour (int mode) const noexcept;
    /** The dark colours, or the light skin's. */
    void applySkin (bool light, juce::Colour vizPrimary);

    /** 1..16; the strip pulses while it is above 1. */
    void setVoiceCount (int count);
    int getVoiceCount() const noexcept { return voiceCount; }
    int getHoveredMode() const noexcept { return hoveredMode; }
    /** Where the selection is drawn: glides to the value. */
    float getSmoothedPosition() const noexcept { return smoothed.getCurrentValue(); }
    float getPulse() const noexcept { return pulse; }
    /** True while the last user action on the strip is recent enough for a change to be the user's. */
    bool isUserChange() const noexcept;

    /** One step of the glide and the pulse, as the clock runs it every 16 ms. */
    void timerCallback();
    /** Whether the strip takes the clock's frames: while it pulses or glides. */
    bool isAnimating() const noexcept { return frames.isRunning(); }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void valueChanged() override;

    /** Told the hovered cell on every change, -1 when the pointer leaves. */
    std::function<void (int)> onHoverChanged;

private:
    void glideTo (double value);
    void touch() noexcept { lastInteraction = juce::Time::getMillisecondCounter(); }

    std::array<juce::Colour, 7> colours;
    int hoveredMode = -1, voiceCount = 1;
    juce::LinearSmoothedValue<float> smoothed;
    float phase = 0.0f, pulse = 0.0f;
    double lastTick = 0.0;
    juce::uint32 lastInteraction = 0;
    bool hasInteracted = false;
    ClockFrames frames;
};
} // namespace OMBRIX::UI
