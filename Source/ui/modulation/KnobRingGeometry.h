/*
    KnobRingGeometry: where a ModulatableKnob draws its modulation rings. The
    outermost ring belongs to the knob's first route, each further route gets
    the next ring inwards, one ring pitch apart; rings that have become too
    small to read (not wider than four ring thicknesses) are neither painted
    nor hit. Built afresh from the knob's size before every paint.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct KnobRingGeometry
{
    juce::Rectangle<float> bounds;    ///< the knob's local bounds (0, 0, width, height)
    juce::Rectangle<float> outerRing; ///< the square of the outermost ring, centred on the body
    juce::Point<float> centre;        ///< the centre of the knob's rotary body
    float ringThickness = 0.0f;       ///< stroke width of a ring, 2..4 px
    float trackThickness = 0.0f;      ///< stroke width of a ring's faint track, 1..1.6 px
    float ringGap = 0.0f;             ///< gap between two rings, 1.5..3 px
    float ringPitch = 0.0f;           ///< ringGap + ringThickness
    float handleRadius = 4.0f;
    float handleHitRadius = 6.0f;
    float liveDotInnerRadius = 2.4f;
    float liveDotRadius = 4.0f;
    float edgeMargin = 1.0f; ///< pixels kept clear of the knob's edges

    /** The geometry of a knob of this size whose rotary body is the given square. A knob
        without width or height gets only the constant fields (an invalid geometry). */
    static KnobRingGeometry forKnob (int width, int height, juce::Rectangle<float> body);

    /** True when the bounds, the outer ring, the thickness and the pitch all have size. */
    bool isValid() const noexcept;

    /** Ring n (0 outermost): the outer ring inset by n pitches, width and height not below
        0; the empty rectangle for a negative n or an invalid geometry. */
    juce::Rectangle<float> ringBounds (int n) const noexcept;

    /** True while ring n is wider and taller than four ring thicknesses. */
    bool isRingDrawable (int n) const noexcept;
};
} // namespace OMBRIX::UI
