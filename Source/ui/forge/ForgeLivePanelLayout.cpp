/*
 * Carves the panel from the outside in: margins, the strip off the bottom, two equal columns with
 * their sections, and last the caption, button and orbs in the strip. Column, section and orb
 * lengths are scaled, then capped by the space still left, so a part that is squeezed out shrinks
 * to zero instead of going negative.
 */
#include "ui/forge/ForgeLivePanelLayout.h"

namespace OMBRIX::UI
{
ForgeLivePanelLayout layOutForgeLivePanel (int width, int height, int orbCount)
{
    ForgeLivePanelLayout layout;
    // The tighter axis decides: 1072 x 918 gives min (1.5, 1.0) = 1.0. An empty panel still gets
    // 0.7, so the scale is never zero.
    const auto scale = juce::jlimit (0.7f, 1.6f, juce::jmin ((float) height / 612.0f, (float) width / 1072.0f));
    layout.uiScale = scale;
    // roundToInt rounds halves to even (without -ffast-math, which the build does not use).
    const auto rnd = [scale] (double length)
    { return juce::roundToInt (length * scale); };
    const auto max0 = [] (int v)
    { return juce::jmax (0, v); };

    const auto d = rnd (5.0), f = rnd (6.0);
    const auto a = max0 (height - 2 * d);
    const auto e = juce::jmin (a, rnd (52.0));
    const auto g = max0 (width - 2 * f);
    layout.strip = { f, d + a - e, g, e };

    // At 1072 x 612 the columns are 602 - 52 - 5 = 545 high and (1060 - 6) / 2 = 527 wide. The
    // right one is placed from the right margin, so an odd pixel goes to the gutter.
    const auto a2 = a - e - juce::jmin (a - e, d);
    const auto half = (g - f) / 2;
    const auto l = max0 (half);
    layout.columns = { ForgeLivePanelLayout::Rect { f, d, l, a2 }, ForgeLivePanelLayout::Rect { f + g - half, d, l, a2 } };

    for (size_t i = 0; i < 2; ++i)
    {
        const auto x0 = layout.columns[i].getX();
        const auto o = rnd (4.0), r = rnd (2.0);
        const auto t = max0 (l - 2 * o), u = max0 (a2 - 2 * r);
        // Half of 541 is 270.5, which rounds to 270; the shaping section gets the rest less gap
        // and insets, 541 - 270 - 12 - 8 = 251.
        const auto v = juce::jmin (u, juce::roundToInt (0.5 * u));
        layout.sourceSections[i] = { x0 + o, d + r, t, v };
        const auto m10 = rnd (10.0);
        const auto gap = juce::jmin (u - v, rnd (12.0));
        const auto c = rnd (4.0);
        layout.shapingSections[i] = { x0 + o + m10, d + r + v + gap + c, max0 (t - 2 * m10), max0 (u - v - gap - 2 * c) };
        layout.shapingRuleY[i] = layout.shapingSections[i].getY() - rnd (6.0);
    }

    const auto& s = layout.strip;
    const auto m10 = rnd (10.0);
    const auto inner = max0 (s.getWidth() - 2 * m10);
    const auto caption = juce::jmin (inner, rnd (132.0));
    const auto buttonArea = juce::jmin (inner - caption, rnd (110.0));
    const auto orbArea = inner - caption - buttonArea;
    const auto orbLeft = s.getX() + m10 + caption;
    const auto pad = rnd (6.0);
    const auto top = s.getY() + pad;
    const auto innerH = max0 (s.getHeight() - 2 * pad);
    layout.stripCaption = { s.getX() + rnd (12.0), s.getY(), max0 (rnd (150.0)), s.getHeight() };

    const auto buttonWidth = rnd (100.0), buttonHeight = rnd (30.0);
    layout.openMatrix = { orbLeft + orbArea + (buttonArea - buttonWidth) / 2, top + (innerH - buttonHeight) / 2, buttonWidth, buttonHeight };

    if (orbCount > 0)
    {
        // Eight orbs in an orbArea of 798 get slots of 788 / 8 = 98.5 and a size of min (94, 38,
        // 40) = 38.
        const auto slot = (float) (orbArea - juce::jmin (orbArea, m10)) / (float) orbCount;
        // A strip too narrow for its orbs gives them no size rather than a negative one.
        const auto size = juce::jmax (0, juce::jmin ((int) slot - 4, rnd (38.0), innerH));
        const auto orbHalf = size / 2;
        const auto centreY = top + innerH / 2;
        for (int i = 0; i < orbCount; ++i)
            layout.orbs.push_back ({ juce::roundToInt (((float) i + 0.5f) * slot + (float) orbLeft) - orbHalf, centreY - orbHalf, size, size });
    }
    return layout;
}
} // namespace OMBRIX::UI
