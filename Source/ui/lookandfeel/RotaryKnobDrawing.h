/*
    Rotary knob drawing of the shared look: a machined body with a rim, a
    recessed track arc, a rotating pointer, an optional crown of detent ticks
    for stepped parameters and a focus ring.

    The static layers (drop shadow, track, rim and body) depend only on the
    knob's square, its fill colour, whether it is enabled and its track; they
    are painted once per such appearance into a KnobLayerCache and blitted,
    while the crown, the pointer and the focus ring are drawn live.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class KnobLayerCache;

/** The square in which a rotary knob is drawn, in the slider's coordinates: the slider's
    area (less a text box below it), shrunk by a margin of 8 % of its smaller side
    (2..6 px) and centred. Also where a ModulatableKnob centres its rings. */
juce::Rectangle<float> getRotaryKnobBounds (const juce::Slider& slider);

/** Everything the static layers of a knob depend on. */
struct KnobBodyLayers
{
    juce::Rectangle<float> knob; ///< the knob's square (getRotaryKnobBounds)
    juce::Colour fill;           ///< the body colour, already dimmed when disabled
    bool enabled = true;
    float trackRadius = 0.0f; ///< pixels from the centre to the middle of the track
    float trackWidth = 0.0f;  ///< track thickness in pixels
    float startAngle = 0.0f;  ///< rotary start, radians clockwise from twelve o'clock
    float endAngle = 0.0f;    ///< rotary end

    bool operator== (const KnobBodyLayers&) const noexcept;

    /** The whole pixels the layers can touch, in the same coordinates as the square. */
    juce::Rectangle<int> getPaintedArea() const;
};

/** Paints the static layers straight into the context: drop shadow, track, rim, rim
    sheen, rim edge, body, body shade, body sheen and body edge, in that order. */
void paintKnobBody (juce::Graphics& g, const KnobBodyLayers& layers);

/** The whole knob of a slider at travel proportion p between the rotary angles a0 and a1:
    the static layers through the cache, then crown, pointer and focus ring live. */
void paintRotaryKnob (juce::Graphics& g, float p, float a0, float a1, juce::Slider& slider, KnobLayerCache& cache);
} // namespace OMBRIX::UI
