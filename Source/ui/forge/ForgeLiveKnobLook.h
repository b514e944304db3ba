/*
    ForgeLiveKnobLook: the look of the Diver Uror primary knobs. It draws
    every rotary slider as the shared machined knob (the EQ's dial) in the
    colours of its shaping palette, lit while the pointer is over or drags
    it; everything else comes from the editor's look.
*/
#pragma once

#include "ui/forge/ForgeLiveShapingPalette.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
class ForgeLiveKnobLook : public CustomLookAndFeel
{
public:
    ForgeLiveKnobLook() : CustomLookAndFeel (ThemeID::black) {}

    /** The knob colours; the owning section writes its slot tints into it. */
    ForgeLiveShapingPalette palette;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle, float endAngle,
                           juce::Slider&) override;
};
} // namespace OMBRIX::UI
