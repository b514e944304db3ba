/*
 * Computes the overlay's geometry from top to bottom: first the panel, then the metrics its height
 * selects, then the top bar, whose height cuts the space left for the three panes. Widths are
 * handed out by repeated subtraction, each share limited to what remains, so no pane gets a
 * negative size.
 */
#include "ui/presetbrowser/BrowserOverlayLayout.h"

namespace ombrix
{
namespace
{
struct Metrics
{
    int closeColumn, margin, gap, railWidth, detailsWidth, closeTop, hairlineOffset;
};

// Filled by position, so the values must follow the order of the fields in Metrics.
constexpr Metrics kNormal { 52, 12, 10, 196, 286, 14, 58 };
constexpr Metrics kCompact { 44, 10, 8, 168, 252, 8, 46 };
constexpr int kInset = 40;
constexpr int kCloseSize = 30;
constexpr int kHairlineInset = 14;
} // namespace

BrowserOverlayLayout layOutBrowserOverlay (juce::Rectangle<int> overlay, juce::Rectangle<int> cardArea,
                                           const std::function<int (int)>& topBarHeightFor)
{
    const auto W = overlay.getWidth();
    const auto H = overlay.getHeight();
    const juce::Rectangle<int> inset { kInset, kInset, juce::jmax (0, W - 2 * kInset), juce::jmax (0, H - 2 * kInset) };

    BrowserOverlayLayout out;
    auto panel = inset;
    if (cardArea.getWidth() >= 1 && cardArea.getHeight() >= 1)
    {
        // The card area is taken in the overlay's own coordinates; the overlay's position plays no
        // part.
        const auto clipped = cardArea.getIntersection ({ 0, 0, W, H });
        if (! clipped.isEmpty())
            panel = clipped;
    }
    out.panel = panel;
    // An empty panel leaves every other rectangle empty and compact false, and topBarHeightFor is
    // not called.
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0 || W <= 0)
        return out;

    out.compact = panel.getHeight() < kBrowserCompactBelowHeight;
    const auto& m = out.compact ? kCompact : kNormal;

    const auto c = juce::jmin (panel.getWidth(), m.closeColumn);
    // The height is asked for the width left beside the close column. A null function counts as 0,
    // and a bar taller than the panel is cut to it.
    const auto topH = juce::jmin (panel.getHeight(), topBarHeightFor ? topBarHeightFor (juce::jmax (0, panel.getWidth() - m.closeColumn)) : 0);
    out.closeButton = { panel.getX() + (panel.getWidth() - c) + (c - kCloseSize) / 2 - 6, panel.getY() + m.closeTop, kCloseSize, kCloseSize };
    out.topBar = { panel.getX(), panel.getY(), panel.getWidth() - c, topH };

    const auto x0 = panel.getX() + m.margin;
    const auto y0 = panel.getY() + topH;
    const auto bodyW = juce::jmax (0, panel.getWidth() - 2 * m.margin);
    const auto bodyH = juce::jmax (0, juce::jmax (0, panel.getHeight() - topH) - m.margin);
    // A normal panel 1000 px wide has a 976 px body: rail 196, gap 10, details 286, gap 10, list
    // 474. At 400 px the body is 376, so details shrinks to 170 and the list to 0.
    const auto rail = juce::jmin (bodyW, m.railWidth);
    auto rest = bodyW - rail;
    const auto gap1 = juce::jmin (rest, m.gap);
    rest -= gap1;
    const auto details = juce::jmin (rest, m.detailsWidth);
    rest -= details;
    const auto gap2 = juce::jmin (rest, m.gap);
    const auto list = rest - gap2;

    out.rail = { x0, y0, rail, bodyH };
    out.list = { x0 + rail + gap1, y0, list, bodyH };
    out.details = { x0 + rail + gap1 + list + gap2, y0, details, bodyH };

    out.hairlineY = panel.getY() + m.hairlineOffset;
    out.hairlineX0 = panel.getX() + kHairlineInset;
    // Keeps the span empty rather than reversed when the panel is narrower than both insets.
    out.hairlineX1 = juce::jmax (out.hairlineX0, panel.getRight() - kHairlineInset);
    return out;
}
} // namespace ombrix
