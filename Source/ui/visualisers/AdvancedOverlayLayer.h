/*
    AdvancedOverlayLayer: the HUD (style 0) or clockwork (style 1) rings
    drawn over an oscillator's display, scaled by the output level; it draws
    nothing while its opacity is at most 0.001.
*/
#pragma once

#include "ui/oscillators/OscillatorVisualState.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

    void setVisualState (const OscillatorVisualState& state);
    int getStatesReceived() const noexcept { return statesReceived; }

    void paint (juce::Graphics&) override;

private:
    float opacity = 0.0f;
    int style = 0;
    float level = 0.0f;
    int statesReceived = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedOverlayLayer)
};
} // namespace OMBRIX::UI
