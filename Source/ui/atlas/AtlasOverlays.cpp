/*
 * Paints the flat parts over the stage from a finished material and rectangles supplied by the
 * caller, keeping nothing between calls. Colours and base strengths come from the material, and
 * the alphas are worked out at the drawing calls. atlasCaptionBox provides a usable box for
 * drawAtlasTruthCaption, while drawAtlasAwaitingCaption gets its words from atlasAwaitingText.
 */
#include "ui/atlas/AtlasOverlays.h"

#include "ui/atlas/AtlasPaintTools.h"

#include <algorithm>
#include <cmath>

namespace ombrix::ui
{
void drawAtlasActiveFramePane (juce::Graphics& g, const AtlasPaneDrawing& p, const AtlasMaterial& m)
{
    const auto r = p.pane;
    // A pane without area also skips the micro spectrum, even if that has its own rectangle.
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const float E = p.emphasis * m.emphasisTarget;
    juce::ColourGradient body (juce::Colours::black.withAlpha ((juce::uint8) 31), r.getTopLeft(),
                               atAlpha (m.stageColour.brighter (0.01f), m.depthTarget * 0.1f + 0.2f), r.getBottomRight(), false);
    body.addColour (0.5, atAlpha (m.traceColour, E * 0.03f + 0.022f));
    const float radius = 0.42f * r.getHeight();
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, radius);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 10));
    g.drawRoundedRectangle (r, radius, 0.85f);

    if (p.outline != nullptr && ! p.outline->isEmpty())
    {
        // Weights the white core line by the selection state: in state 0 with E at 1.16 its alpha
        // is 0.58.
        const float k = p.frameSelectionState == 2 ? 1.0f : p.frameSelectionState == 1 ? 0.78f
                                                                                       : 0.5f;
        // The strokes go from wide to narrow so that each later one leaves a rim of the one
        // before: a width of 2.0 gives 3.45, 2.56 and 2.0.
        strokeAtlasPath (g, *p.outline, atAlpha (m.traceColour, E * 0.12f + 0.12f), p.strokeWidth + 1.45f);
        strokeAtlasPath (g, *p.outline, atAlpha (m.accentColour, m.edgeTarget * 0.1f + 0.15f), p.strokeWidth + 0.56f);
        strokeAtlasPath (g, *p.outline, atAlpha (juce::Colours::white, k * E), p.strokeWidth);
    }
    // Drawn last and independently of the outline, on a rectangle rounded to whole pixels.
    if (p.microLayer && p.microImage != nullptr && p.microImage->isValid() && p.micro.getWidth() > 0.0f
        && p.micro.getHeight() > 0.0f)
        g.drawImage (*p.microImage, p.micro.toNearestInt().toFloat(), juce::RectanglePlacement::stretchToFit);
}

juce::String atlasAwaitingText (const AtlasMaterial& m)
{
    // The dash is spelled as UTF-8 bytes, so it needs fromUTF8 to be read as one character.
    return m.badgeWord + juce::String::fromUTF8 (" \xe2\x80\x94 awaiting atlas preview");
}

void drawAtlasAwaitingCaption (juce::Graphics& g, juce::Rectangle<float> plot, const AtlasMaterial& m)
{
    // The limits at 0 keep a plot smaller than 24 px from giving a negative size.
    const juce::Rectangle<float> inner (plot.getX() + 12.0f, plot.getY() + 12.0f, std::max (0.0f, plot.getWidth() - 24.0f),
                                        std::max (0.0f, plot.getHeight() - 24.0f));
    const float middle = inner.getY() + inner.getHeight() / 2.0f;
    g.setColour (m.emptyColour.interpolatedWith (m.traceColour, 0.24f).withAlpha ((juce::uint8) 26));
    g.fillRect (inner.getX(), middle - 0.5f, inner.getWidth(), 1.0f);

    // For a plot at 0 and 101 px high, middle is 50.5 and the text starts at 58.
    const float top = std::trunc (middle) + 8.0f;
    const auto textBox = juce::Rectangle<float> (inner.getX(), top, inner.getWidth(), std::max (0.0f, inner.getBottom() - top))
                             .toNearestInt();
    g.setColour (m.inkColour.withAlpha ((juce::uint8) 168));
    g.setFont (juce::Font (m.awaitingFontSize + 1.0f));
    g.drawText (atlasAwaitingText (m), textBox, juce::Justification::centredTop, false);
}

juce::Rectangle<float> atlasCaptionBox (juce::Rectangle<float> caption, juce::Rectangle<float> bounds) noexcept
{
    if (caption.getWidth() > 0.0f && caption.getHeight() > 0.0f)
        return caption;
    return { bounds.getX() + 10.0f, bounds.getY() + 10.0f, 86.0f, 20.0f };
}

void drawAtlasTruthCaption (juce::Graphics& g, juce::Rectangle<float> box, const AtlasMaterial& m, juce::Colour tint)
{
    g.setFont (juce::Font (m.captionFontSize, juce::Font::bold));
    g.setColour (atAlpha (m.inkColour.interpolatedWith (tint, 0.56f), m.captionAlpha));
    g.drawText (m.badgeWord, box.toNearestInt(), juce::Justification::centredLeft, false);
    g.setColour (atAlpha (m.inkColour.interpolatedWith (tint, 0.44f), m.underlineAlpha));
    // The underline takes 62 percent of the box up to 42 px: a box 50 wide gets 31, one 86 wide
    // gets 42.
    g.fillRoundedRectangle (box.getX(), box.getBottom() - 1.4f, std::max (0.0f, std::min (42.0f, box.getWidth() * 0.62f)), 1.0f, 0.6f);
}
} // namespace ombrix::ui
