/*
    The modulation decorations around a knob, drawn by the shared look on a
    ModulatableKnob's behalf: one soft glow per route, then per route its
    range band, its depth arc, its live dot and its drag handle, each on the
    route's ring (KnobRingGeometry), and the knob's thumb glow while a
    modulation source is dragged over it. Sizes and alphas come from the
    route's KnobGlowStyle. Message thread only (painting).
*/
#pragma once

#include "ui/lookandfeel/KnobGlowStyle.h"
#include "ui/modulation/KnobRingGeometry.h"
#include "ui/modulation/KnobRingState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::UI
{
class CustomLookAndFeel;

/** The largest circle (as its square) around the centre with a radius of at most the
    wanted radius that keeps the margin from every side of the bounds; empty when the
    bounds or the wanted radius have no size or nothing fits. */
juce::Rectangle<float> fitGlowCircle (juce::Point<float> centre, juce::Rectangle<float> bounds, float wantedRadius, float margin);

/** The soft glow behind a route, centred on the knob and sized from ring 0. */
void drawSoftGlowRing (juce::Graphics& g, const KnobRingGeometry& geometry, juce::Colour colour, const KnobGlowStyle& style);

/** Where a route arc is drawn: the ring, the knob's rotary start and span (radians), and
    the ring thickness the strokes scale from. */
struct RouteArcContext
{
    juce::Rectangle<float> ring;
    float startAngle = 0.0f;
    float span = 0.0f;
    float ringThickness = 0.0f;
};

/** One band segment between two travel proportions, stroked twice (a wide faint stroke
    under a narrower one); nothing for segments of 0.002 or less. */
void drawRouteArc (juce::Graphics& g, const RouteArcContext& arc, float from, float to, juce::Colour colour, float alpha);

/** Every route's glow, band, depth arc, live dot and handle, on rings 0, 1, ... while they
    are drawable; nothing without routes or with an invalid geometry. */
void drawKnobHalo (const CustomLookAndFeel& look, juce::Graphics& g, const KnobRingGeometry& geometry, const juce::Slider& knob,
                   const std::vector<KnobRingState>& routes);

/** The knob's thumb glow: a faint disc and a ring just outside ring 0, in the look's own
    thumb colour; nothing when the style gives the ring no alpha (a disabled knob). */
void drawKnobThumbGlow (const CustomLookAndFeel& look, juce::Graphics& g, const KnobRingGeometry& geometry, const KnobGlowFlags& flags);
} // namespace OMBRIX::UI
