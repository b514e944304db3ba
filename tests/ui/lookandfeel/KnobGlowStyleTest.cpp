// The glow style of a knob decoration: the defaults, then hovered, active
// (over hovered), emphasised (lower bounds), the thumb glow and the dimming of
// a disabled knob, applied in that order.
#include "ui/lookandfeel/KnobGlowStyle.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Five bools in a row are easy to swap unnoticed: the order is hovered, active, emphasised,
// thumbGlow, enabled.
KnobGlowFlags flags (bool hovered, bool active, bool emphasised, bool thumbGlow, bool enabled)
{
    KnobGlowFlags f;
    f.hovered = hovered;
    f.active = active;
    f.emphasised = emphasised;
    f.thumbGlow = thumbGlow;
    f.enabled = enabled;
    return f;
}

TEST (KnobGlowStyle, FollowsTheStateTable)
{
    struct Case
    {
        const char* name;
        KnobGlowFlags flags;
        // The rows below fill these members by position, so the order here decides which value
        // each number stands for.
        float arcAlpha, arcWidthScale, dotAlpha, dotGlowAlpha, handleFillAlpha, handleGrow, handleRingAlpha, handleInnerRingAlpha;
        float thumbFillAlpha, thumbRingAlpha, thumbRingWidth, glowAlpha, glowRimAlpha, glowInnerRingAlpha, glowRimWidth;
    };
    // Disabling scales the finished style: arc alpha by 0.5 (0.76 to 0.38), dot and handle ring by
    // 0.45 (0.82 to 0.369), handle fill by 0.55 (0.9 to 0.495), dot glow and inner ring by 0.35
    // (0.12 to 0.042). Thumb and glow alphas drop to 0, while widths and handleGrow keep their
    // values. Emphasis only raises: the ring goes from 0.42 to 0.58, but the active 0.78 stays.
    const Case cases[] {
        { "default", flags (false, false, false, false, true), 0.76f, 1.0f, 0.82f, 0.12f, 0.9f, 0.0f, 0.42f, 0.12f, 0.1f, 0.56f, 1.5f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "hovered", flags (true, false, false, false, true), 0.9f, 1.06f, 0.82f, 0.12f, 1.0f, 1.05f, 0.64f, 0.2f, 0.1f, 0.56f, 1.5f, 0.12f, 0.22f, 0.08f, 1.05f },
        { "active over hovered", flags (true, true, false, false, true), 0.98f, 1.1f, 0.86f, 0.12f, 1.0f, 1.55f, 0.78f, 0.25f, 0.1f, 0.56f, 1.5f, 0.22f, 0.36f, 0.14f, 1.35f },
        { "emphasised", flags (false, false, true, false, true), 0.76f, 1.0f, 0.82f, 0.12f, 0.9f, 0.0f, 0.58f, 0.16f, 0.1f, 0.56f, 1.5f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "emphasised active keeps the higher", flags (false, true, true, false, true), 0.98f, 1.1f, 0.86f, 0.12f, 1.0f, 1.55f, 0.78f, 0.25f, 0.1f, 0.56f, 1.5f, 0.22f, 0.36f, 0.14f, 1.35f },
        { "thumb glow", flags (false, false, false, true, true), 0.76f, 1.0f, 0.82f, 0.12f, 0.9f, 0.0f, 0.42f, 0.12f, 0.11f, 0.6f, 1.6f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "disabled", flags (false, false, false, false, false), 0.38f, 1.0f, 0.369f, 0.042f, 0.495f, 0.0f, 0.189f, 0.042f, 0.0f, 0.0f, 1.5f, 0.0f, 0.0f, 0.0f, 1.0f },
        { "disabled active", flags (false, true, false, false, false), 0.49f, 1.1f, 0.387f, 0.042f, 0.55f, 1.55f, 0.351f, 0.0875f, 0.0f, 0.0f, 1.5f, 0.0f, 0.0f, 0.0f, 1.35f },
        { "disabled thumb glow", flags (false, false, false, true, false), 0.38f, 1.0f, 0.369f, 0.042f, 0.495f, 0.0f, 0.189f, 0.042f, 0.0f, 0.0f, 1.6f, 0.0f, 0.0f, 0.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto s = computeKnobGlowStyle (c.flags);
        // Must list the fields in the same order as expected below. A failure prints the index
        // into this list, from 0 for arcAlpha to 14 for glowRimWidth.
        const float actual[] { s.arcAlpha, s.arcWidthScale, s.dotAlpha, s.dotGlowAlpha, s.handleFillAlpha, s.handleGrow, s.handleRingAlpha,
                               s.handleInnerRingAlpha, s.thumbFillAlpha, s.thumbRingAlpha, s.thumbRingWidth, s.glowAlpha, s.glowRimAlpha,
                               s.glowInnerRingAlpha, s.glowRimWidth };
        const float expected[] { c.arcAlpha, c.arcWidthScale, c.dotAlpha, c.dotGlowAlpha, c.handleFillAlpha, c.handleGrow, c.handleRingAlpha,
                                 c.handleInnerRingAlpha, c.thumbFillAlpha, c.thumbRingAlpha, c.thumbRingWidth, c.glowAlpha, c.glowRimAlpha,
                                 c.glowInnerRingAlpha, c.glowRimWidth };
        // Dimmed values are products such as 0.82 * 0.45, which floats do not hold exactly, hence
        // the small tolerance.
        for (size_t i = 0; i < std::size (actual); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1.0e-5f) << c.name << ", field " << i;
        // The margin is the same in every row, so it is checked here and has no column.
        EXPECT_FLOAT_EQ (s.glowMargin, 1.5f) << c.name;
    }
}
} // namespace
