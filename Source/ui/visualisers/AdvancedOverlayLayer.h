/*
    AdvancedOverlayLayer: the HUD (style 0) or clockwork (style 1) rings
    drawn over an oscillator's display, scaled by the output level; it draws
    nothing while its opacity is at most 0.001.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace OMBRIX::UI
{
class AdvancedOverlayLayer : public juce::Component
{
public:
    AdvancedOverlayLayer() = default;

    /** Clamped to 0..1; no repaint. */
    void setOpacity (float opacity) noexcept;
    float getOpacity() const noexcept { return opacity; }

    /** 0 HUD, 1 clockwork; repaints when it changes. */
    void setStyle (int style);
    int getStyle() const noexcept { return style; }

    /** The optional layers: FM constellation, warp ring, mutate ring, unison swarm, LFO trails. */
    void setLayerSwitches (const std::array<bool, 5>& switches);
    const std::array<bool, 5>& getLayerSwitches() const noexcept { return layers; }

    void setVisualState (const OscillatorVisualState& state);
    int getStatesReceived() const noexcept { return statesReceived; }

    /** One tick of the mode's animation: takes the state; mode 0 fades out and hides, any other
        mode shows at full opacity in its style (2 clockwork, else HUD), turns the phase (modes 1 and
        2, by the level, FM, warp and mutate) and shifts the tint's hue by warp and mutate. */
    void advance (const OscillatorVisualState& state, int mode);
    float getPhase() const noexcept { return phase; }
    juce::Colour getTint() const noexcept { return tint; }

    void paint (juce::Graphics&) override;

private:
    float opacity = 0.0f;
    int style = 0;
    std::array<bool, 5> layers { true, true, true, true, true };
    OscillatorVisualState visual;
    int statesReceived = 0;
    float phase = 0.0f;
    juce::Colour tint { 0xffff8c00 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedOverlayLayer)
};
} // namespace OMBRIX::UI
