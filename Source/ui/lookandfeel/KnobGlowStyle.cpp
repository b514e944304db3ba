/*
 * Turns a decoration's state flags into glow strengths by applying overrides in a fixed order,
 * where later steps rely on the values left by earlier ones.
 */
#include "ui/lookandfeel/KnobGlowStyle.h"

#include <algorithm>

namespace OMBRIX::UI
{
KnobGlowStyle computeKnobGlowStyle (const KnobGlowFlags& flags)
{
    KnobGlowStyle s;

    if (flags.hovered)
    {
        s.arcAlpha = 0.9f;
        s.arcWidthScale = 1.06f;
        s.handleFillAlpha = 1.0f;
        s.handleGrow = 1.05f;
        s.handleRingAlpha = 0.64f;
        s.handleInnerRingAlpha = 0.2f;
        s.glowAlpha = 0.12f;
        s.glowRimAlpha = 0.22f;
        s.glowInnerRingAlpha = 0.08f;
        s.glowRimWidth = 1.05f;
    }

    // Must set each field the hover block sets, or a hover value would leak into a drag.
    if (flags.active)
    {
        s.arcAlpha = 0.98f;
        s.arcWidthScale = 1.1f;
        s.dotAlpha = 0.86f;
        s.handleFillAlpha = 1.0f;
        s.handleGrow = 1.55f;
        s.handleRingAlpha = 0.78f;
        s.handleInnerRingAlpha = 0.25f;
        s.glowAlpha = 0.22f;
        s.glowRimAlpha = 0.36f;
        s.glowInnerRingAlpha = 0.14f;
        s.glowRimWidth = 1.35f;
    }

    if (flags.emphasised)
    {
        // Only raises: a resting ring goes from 0.42 to 0.58, a dragged one keeps 0.78.
        s.handleRingAlpha = std::max (s.handleRingAlpha, 0.58f);
        s.handleInnerRingAlpha = std::max (s.handleInnerRingAlpha, 0.16f);
    }

    if (flags.thumbGlow)
    {
        s.thumbFillAlpha = 0.11f;
        s.thumbRingAlpha = 0.6f;
        s.thumbRingWidth = 1.6f;
    }

    // Comes last because it scales the result: a hovered ring of 0.64 drops to 0.288. The zeroed
    // glow and thumb alphas make the drawing code skip those parts.
    if (! flags.enabled)
    {
        s.arcAlpha *= 0.5f;
        s.dotAlpha *= 0.45f;
        s.dotGlowAlpha = 0.042f;
        s.handleFillAlpha *= 0.55f;
        s.handleRingAlpha *= 0.45f;
        s.handleInnerRingAlpha *= 0.35f;
        s.thumbFillAlpha = 0.0f;
        s.thumbRingAlpha = 0.0f;
        s.glowAlpha = 0.0f;
        s.glowRimAlpha = 0.0f;
        s.glowInnerRingAlpha = 0.0f;
    }

    return s;
}
} // namespace OMBRIX::UI
