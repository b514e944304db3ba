/*
    KnobGlowStyle: how strongly a knob's modulation decorations glow for a
    route's state. A route (or the knob's thumb glow) hands its six state
    flags to computeKnobGlowStyle, and the halo drawing reads every alpha,
    width and size from the style it gets back.
*/
#pragma once

namespace OMBRIX::UI
{
/** The state of one knob decoration, six flags in this order. */
struct KnobGlowFlags
{
    bool shown = true;       ///< the decoration is shown (not read by the style)
    bool hovered = false;    ///< the route's handle is under the mouse
    bool active = false;     ///< the route's handle is being dragged
    bool thumbGlow = false;  ///< the knob glows as a drop target for a modulation source
    bool emphasised = false; ///< the route is singled out (raises the handle rings)
    bool enabled = true;     ///< the knob (and the route) can act
};

/** Alphas (0..1), widths in pixels or as factors, and sizes in pixels. */
struct KnobGlowStyle
{
    float arcAlpha = 0.76f;
    float arcWidthScale = 1.0f; ///< factor on the ring thickness
    float dotAlpha = 0.82f;
    float dotGlowAlpha = 0.12f;
    float handleFillAlpha = 0.9f;
    float handleGrow = 0.0f; ///< pixels added to the handle radius
    float handleRingAlpha = 0.42f;
    float handleInnerRingAlpha = 0.12f;
    float thumbFillAlpha = 0.1f;
    float thumbRingAlpha = 0.56f;
    float thumbRingWidth = 1.5f;
    float glowAlpha = 0.0f;
    float glowRimAlpha = 0.0f;
    float glowInnerRingAlpha = 0.0f;
    float glowRimWidth = 1.0f;
    float glowMargin = 1.5f; ///< pixels kept clear between a glow and the knob's edges
};

/** The style for the flags: the defaults, then hovered, then active (replacing hovered),
    then emphasised (lower bounds), then the thumb glow, then disabled (dimming). */
KnobGlowStyle computeKnobGlowStyle (const KnobGlowFlags& flags);
} // namespace OMBRIX::UI
