/*
 * Turns the grid component's size into rectangles for drawing and hit testing. The constructor
 * derives the shared measures, and the methods place columns, tabs and buttons from them.
 */
#include "ui/arp/ArpStepCellLayout.h"

namespace OMBRIX::UI
{
// At 1024 x 498 the footer starts at 416 and the grid is 416 - 22 = 394 high. The limits keep
// small components from giving negative sizes.
ArpGridGeometry::ArpGridGeometry (float w, float h, int n)
    : width (w),
      height (h),
      numColumns (n),
      gridWidth (juce::jmax (0.0f, w - 32.0f)),
      gridHeight (juce::jmax (0.0f, juce::jmax (0.0f, h - 82.0f) - 22.0f)),
      footerTop (juce::jmax (0.0f, h - 82.0f))
{
}

juce::Rectangle<int> ArpGridGeometry::stepRepaintArea() const noexcept
{
    return { 14, 12, juce::roundToInt (gridWidth) + 4, juce::roundToInt (gridHeight) + 4 };
}

ArpStepCellLayout ArpGridGeometry::cell (int i) const noexcept
{
    const auto cw = columnWidth();
    const juce::Rectangle<float> column (16.0f + (float) i * cw, 14.0f, cw, gridHeight);
    ArpStepCellLayout l;
    l.column = column;
    l.inner = { column.getX() + 4.0f, column.getY() + 3.0f, juce::jmax (0.0f, cw - 8.0f), juce::jmax (0.0f, gridHeight - 6.0f) };
    auto rest = column;
    // Each row takes at most what is left, so a low grid loses rows from the bottom: at 100 px,
    // velocity gets 16 and the rows below it nothing.
    const auto take = [&rest] (float wanted)
    { return rest.removeFromTop (juce::jmin (rest.getHeight(), wanted)); };
    l.header = take (22.0f);
    l.toggle = take (62.0f);
    l.velocity = take (94.0f);
    l.gate = take (40.0f);
    l.activity = take (26.0f);
    l.lane = rest;
    return l;
}

int ArpGridGeometry::columnAt (juce::Point<float> p) const noexcept
{
    // Passing this test implies a column width above 0, so the division below is valid.
    if (numColumns <= 0 || ! (p.x >= 16.0f && p.x < gridWidth + 16.0f && p.y >= 14.0f && p.y < gridHeight + 14.0f))
        return -1;
    // x = 200 gives 184 / 62, column 2. The limit catches rounding at the right edge.
    return juce::jlimit (0, numColumns - 1, (int) ((p.x - 16.0f) / columnWidth()));
}

juce::Rectangle<float> ArpGridGeometry::focusTab (int i) const noexcept
{
    // At width 1024, 775 px are available; less the 96 px label and four 5 px gaps, each tab is
    // 131.8 px wide.
    const auto a = juce::jmax (0.0f, juce::jmax (0.0f, width - 24.0f) - 20.0f);
    const auto available = a - juce::jmin (a, 205.0f);
    const auto label = juce::jmin (available, 96.0f);
    const auto t = (available - label - 20.0f) / 5.0f;
    return { 22.0f + label + (float) i * (t + 5.0f), footerTop + 10.0f, t, 46.0f };
}

juce::Rectangle<int> ArpGridGeometry::button (int i) const noexcept
{
    const auto x0 = juce::roundToInt (juce::jmax (0.0f, width - 24.0f) - 183.0f);
    const auto y0 = juce::roundToInt (footerTop + 16.0f);
    return { x0 + 64 * i, y0, 58, 34 };
}
} // namespace OMBRIX::UI
