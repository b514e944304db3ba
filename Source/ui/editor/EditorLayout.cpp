/*
 * Pure geometry: each function works from its arguments and the constants alone, so calls share no
 * state and need no order. Scaled lengths and logical edges round through one helper. The default
 * panel places start from a preferred size, aim right of centre and clamp against margins, with
 * the left and top limits winning when space runs out.
 */
#include "ui/editor/EditorLayout.h"

#include <cmath>

namespace OMBRIX::UI::EditorLayout
{
namespace
{
int nearest (double value) noexcept
{
    return (int) std::nearbyint (value); // the default rounding mode: to nearest, ties to even
}

// A value clamped between two limits taken in ascending order.
int clampBetween (int value, int a, int b) noexcept
{
    // juce::jlimit expects its lower limit first, and a very small container can turn the computed
    // limits round.
    return juce::jlimit (juce::jmin (a, b), juce::jmax (a, b), value);
}

// Showing the details raises the panel by 46 px in either form.
int genesisY (const GenesisPanelState& panel) noexcept
{
    if (panel.compact)
        return panel.technicalDetailsShown ? 92 : 138;
    return panel.technicalDetailsShown ? 168 : 214;
}
} // namespace

int logicalWidth (bool macroPanelOpen) noexcept
{
    return macroPanelOpen ? kOpenWidth : kClosedWidth;
}

int scaledLength (int logical, float scale) noexcept
{
    // 1170 at 1.25 is 1462.5, a tie, and gives 1462.
    return nearest ((double) logical * (double) scale);
}

Metrics computeMetrics (float macroAnimProgress, bool hasKeyboard) noexcept
{
    Metrics out;
    out.m = (int) (macroAnimProgress * (float) kMacroColumnWidth);
    out.width = kClosedWidth + out.m;
    out.leftWidth = juce::jmin (out.width, 1070);
    out.reactorWidth = juce::jmin (out.width - out.leftWidth, 100);
    // The 10 px gap comes out of this column: closed, 1170 - 1070 - 100 - 10 is -10 and clamps to
    // 0; open, 1340 leaves 160. The width stays 0 until m passes 10.
    out.macroWidth = juce::jmax (out.width - out.leftWidth - out.reactorWidth - 10, 0);
    out.pageWidth = juce::jmax (out.leftWidth - 10, 0);
    out.pageArea = { 5, 45, out.pageWidth, hasKeyboard ? 670 : 782 };
    return out;
}

juce::Rectangle<int> logicalArea (juce::Rectangle<int> editorBounds, float scale) noexcept
{
    const double s = scale > 0.0f ? (double) scale : 1.0;
    // Edges are rounded and the size is their difference, so areas that share an edge still meet;
    // rounding widths separately could open a gap.
    const auto left = nearest (editorBounds.getX() / s);
    const auto top = nearest (editorBounds.getY() / s);
    const auto right = nearest (editorBounds.getRight() / s);
    const auto bottom = nearest (editorBounds.getBottom() / s);
    return { left, top, right - left, bottom - top };
}

float fitScaleToArea (juce::Rectangle<int> userArea, bool macroPanelOpen) noexcept
{
    const double availableWidth = juce::jmax (userArea.getWidth() - 80, 1);
    const double availableHeight = juce::jmax (userArea.getHeight() - 80, 1);
    auto s = juce::jmin (availableHeight / kHeight, availableWidth / logicalWidth (macroPanelOpen));
    s = juce::jlimit ((double) kMinScale, (double) kMaxScale, s);
    // Rounding down keeps the fit: 1366 x 768 with the column closed gives 688 / 832 = 0.8269, so
    // 0.82.
    return (float) (std::floor (s * 100.0) / 100.0);
}

juce::Rectangle<int> constrainFloatingBounds (juce::Rectangle<int> r, juce::Rectangle<int> c) noexcept
{
    if (r.isEmpty() || c.isEmpty())
        return r;

    auto lowX = c.getX() + 8;
    auto highX = c.getRight() - r.getWidth() - 8;
    if (lowX > highX)
    {
        // Too wide for both margins: x may go left until 40 px of the right side remain, or right
        // until that side is 2 px past the container. A 560 px panel in 500 px at 0 gets -520 to
        // -58.
        lowX = c.getX() - r.getWidth() + 40;
        highX = c.getRight() - r.getWidth() + 2;
    }
    const auto lowY = c.getY() + 8;
    auto highY = c.getBottom() - r.getHeight() - 8;
    if (lowY > highY)
        highY = c.getBottom() - 32;

    return r.withPosition (clampBetween (r.getX(), lowX, highX), clampBetween (r.getY(), lowY, highY));
}

juce::Rectangle<int> browserCardArea (juce::Rectangle<int> full, int keyboardTop) noexcept
{
    juce::Rectangle<int> card { full.getX() + 40, full.getY() + 40, juce::jmax (full.getWidth() - 80, 0),
                                juce::jmax (full.getHeight() - 80, 0) };
    // The keyboard replaces the 40 px bottom inset: a top of 715 ends the card at 705. The limit
    // of one pixel below the card's top stops setBottom from pulling that top upwards.
    if (keyboardTop >= 0)
        card.setBottom (juce::jmax (card.getY() + 1, keyboardTop - 10));
    return card.isEmpty() ? juce::Rectangle<int>() : card;
}

juce::Rectangle<int> korrinOverlayBounds (juce::Rectangle<int> area, juce::Rectangle<int> current, bool moved) noexcept
{
    // A moved overlay without a size still gets the default place.
    auto bounds = (moved && current.getWidth() > 0 && current.getHeight() > 0)
                      ? current
                      : juce::Rectangle<int> { area.getX() + area.getWidth() / 2 - 240, area.getY() + 120, 560, 372 };
    if (bounds.getWidth() > 0 && bounds.getHeight() > 0 && area.getWidth() > 0 && area.getHeight() > 0)
        bounds = constrainFloatingBounds (bounds, area);
    return bounds;
}

juce::Point<int> preferredGenesisSize (const GenesisPanelState& panel) noexcept
{
    // The notice outranks the details: with both set the height is 520, not 704.
    if (panel.compact)
        return { 600, panel.noticeShown ? 520 : (panel.technicalDetailsShown ? 704 : 522) };

    const auto width = panel.technicalDetailsShown ? 508 : 480;
    // Before the welcome is seen, an open feedback popover adds no height.
    if (! panel.welcomeSeen)
        return { width, 266 };
    auto height = panel.technicalDetailsShown ? 472 : 270;
    if (panel.feedbackPopoverOpen)
        height += panel.feedbackSentimentChosen ? 176 : 124;
    return { width, height };
}

juce::Rectangle<int> defaultGenesisBoundsInContent (juce::Rectangle<int> a, const GenesisPanelState& panel,
                                                    bool performanceMode) noexcept
{
    const auto size = preferredGenesisSize (panel);
    const auto margin = performanceMode ? (panel.compact ? 64 : 300) : 24;
    const auto x = clampBetween (a.getX() + a.getWidth() / 2 + (panel.compact ? 64 : 105),
                                 a.getX() + 24, juce::jmax (a.getX() + 24, a.getRight() - margin - size.x));
    // Compact with details in an 832 px high area: 832 - 96 - 704 is 32, so the upper limit
    // becomes 56 and y moves from 92 to 56.
    const auto y = clampBetween (genesisY (panel), a.getY() + 56, juce::jmax (a.getY() + 56, a.getBottom() - 96 - size.y));
    return { x, y, size.x, size.y };
}

juce::Rectangle<int> defaultGenesisBoundsOnScreen (juce::Rectangle<int> s, float scale, juce::Rectangle<int> contentArea,
                                                   const GenesisPanelState& panel, bool performanceMode) noexcept
{
    if (s.isEmpty())
        return defaultGenesisBoundsInContent (contentArea, panel, performanceMode);

    const auto scaled = [scale] (int offset)
    { return scaledLength (offset, scale); };
    // The size stays unscaled, while the offsets and margins around it follow the editor's scale.
    const auto size = preferredGenesisSize (panel);
    const auto margin = scaled (panel.compact ? 64 : 300);
    const auto x = clampBetween (s.getX() + s.getWidth() / 2 + scaled (panel.compact ? 64 : 105),
                                 s.getX() + scaled (24), juce::jmax (s.getX() + scaled (24), s.getRight() - margin - size.x));
    const auto y = clampBetween (s.getY() + scaled (genesisY (panel)), s.getY() + scaled (56),
                                 juce::jmax (s.getY() + scaled (56), s.getBottom() - scaled (96) - size.y));
    return { x, y, size.x, size.y };
}
} // namespace OMBRIX::UI::EditorLayout
