/*
 * Paints the browser's panels, cards and heart icons from the colours in a BrowserPalette. Both
 * surfaces are built back to front: shadow, fill, a one-pixel highlight, then the border, and each
 * step paints over the one before. A card may be given a shadow cache, which keeps one blurred
 * image between paints and renders it again only when its inputs change; without a cache the blur
 * is computed on each call.
 */
#include "ui/presetbrowser/BrowserDrawing.h"

namespace ombrix
{
namespace
{
// The inset keeps the line clear of the rounded corners, so callers pass their corner radius.
// Flooring y puts the line on a whole pixel row: a top of 10.6 gives 11.
void drawTopHighlight (juce::Graphics& g, juce::Rectangle<float> area, float inset, juce::uint8 alpha)
{
    const auto span = area.getWidth() - 2.0f * inset;
    if (span <= 0.0f)
        return;
    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.fillRect (juce::Rectangle<float> (area.getX() + inset, std::floor (area.getY()) + 1.0f, span, 1.0f));
}
} // namespace

void BrowserCardShadowCache::draw (juce::Graphics& g, const BrowserPalette& palette, juce::Rectangle<int> area)
{
    // The margin must exceed the blur radius plus the 4 pixel drop, or the shadow would be cut
    // off: 22 against 18 in light themes, 34 against 30 in dark ones.
    const auto margin = palette.isLight ? 22 : 34;
    const auto r = palette.isLight ? 14 : 26;

    // Position is not compared, so a card that merely moves reuses its image. The radius also
    // stands for the light or dark choice, which sets the margin.
    if (! image.isValid() || area.getWidth() != width || area.getHeight() != height || palette.shadow != colour || r != radius)
    {
        image = juce::Image (juce::Image::ARGB, juce::jmax (1, area.getWidth() + 2 * margin),
                             juce::jmax (1, area.getHeight() + 2 * margin), true, juce::SoftwareImageType());
        juce::Graphics ig (image);
        juce::Path card;
        card.addRoundedRectangle (juce::Rectangle<float> ((float) margin, (float) margin, (float) area.getWidth(),
                                                          (float) area.getHeight()),
                                  12.0f);
        juce::DropShadow (palette.shadow, r, { 0, 4 }).drawForPath (ig, card);
        width = area.getWidth();
        height = area.getHeight();
        colour = palette.shadow;
        radius = r;
    }

    if (g.getClipBounds().isEmpty())
        return;
    g.drawImageAt (image, area.getX() - margin, area.getY() - margin);
}

void drawBrowserPanelSurface (juce::Graphics& g, const BrowserPalette& palette, juce::Rectangle<float> area, bool raised)
{
    juce::Path path;
    path.addRoundedRectangle (area, 8.0f);

    if (raised)
        juce::DropShadow (palette.shadow, palette.isLight ? 12 : 18, {}).drawForPath (g, path);

    g.setColour (raised ? palette.panel : palette.surface);
    g.fillPath (path);

    drawTopHighlight (g, area, 8.0f, palette.isLight ? 51 : 6);

    g.setColour (raised ? palette.panelBorder : palette.surfaceBorder);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void drawBrowserCard (juce::Graphics& g, const BrowserPalette& palette, juce::Rectangle<float> area, BrowserCardShadowCache* cache)
{
    juce::Path path;
    path.addRoundedRectangle (area, 12.0f);

    if (cache != nullptr)
        cache->draw (g, palette, area.toNearestInt());
    else
        juce::DropShadow (palette.shadow, palette.isLight ? 14 : 26, { 0, 4 }).drawForPath (g, path);

    // The gradient reaches the plain panel colour after at most 220 units, so a card 500 high is
    // flat over its lower 280.
    const auto top = palette.panel.brighter (palette.isLight ? 0.02f : 0.035f);
    g.setGradientFill (juce::ColourGradient (top, area.getX(), area.getY(), palette.panel, area.getX(),
                                             area.getY() + juce::jmin (area.getHeight(), 220.0f), false));
    g.fillPath (path);

    drawTopHighlight (g, area, 12.0f, palette.isLight ? 56 : 9);

    g.setColour (palette.panelBorder);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Path makeHeartPath (juce::Rectangle<float> area)
{
    // Fits the largest heart with a height of 0.9 times its width: an area of 20 by 9 gives s = 10
    // and k = 9, centred. The points below are fractions of that box.
    const auto s = juce::jmin (area.getHeight() / 0.9f, area.getWidth());
    const auto k = 0.9f * s;
    const auto left = area.getCentreX() - s * 0.5f;
    const auto top = area.getCentreY() - k * 0.5f;
    const auto at = [=] (float a, float b)
    { return juce::Point<float> (left + a * s, top + b * k); };

    juce::Path heart;
    heart.startNewSubPath (at (0.5f, 0.26f));
    heart.cubicTo (at (0.44f, 0.10f), at (0.32f, 0.02f), at (0.22f, 0.02f));
    heart.cubicTo (at (0.09f, 0.02f), at (0.0f, 0.13f), at (0.0f, 0.30f));
    heart.cubicTo (at (0.0f, 0.56f), at (0.28f, 0.74f), at (0.5f, 0.97f));
    heart.cubicTo (at (0.72f, 0.74f), at (1.0f, 0.56f), at (1.0f, 0.30f));
    heart.cubicTo (at (1.0f, 0.13f), at (0.91f, 0.02f), at (0.78f, 0.02f));
    heart.cubicTo (at (0.68f, 0.02f), at (0.56f, 0.10f), at (0.5f, 0.26f));
    heart.closeSubPath();
    return heart;
}

void drawHeartIcon (juce::Graphics& g, juce::Rectangle<float> area, bool filled, juce::Colour colour)
{
    const auto heart = makeHeartPath (area);
    g.setColour (colour);
    if (filled)
        g.fillPath (heart);
    else
        g.strokePath (heart, juce::PathStrokeType (1.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace ombrix
