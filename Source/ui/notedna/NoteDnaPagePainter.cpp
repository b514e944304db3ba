/*
 * Draws the page's cards, buttons and text as stacked translucent layers: a shadow, a gradient
 * face, an optional gold or amber wash, an outline, and thin light and dark lines along the top
 * and bottom edges. The card, button and text operations first test the clip, so a small repaint
 * passes over what lies outside it. Text is shifted to a readable shade for the ground it lies on,
 * which is why the buttons work out their final face colours before they draw a caption. Strengths
 * come in pairs through pick, the first for the dark skin and the second for the light one.
 */
#include "ui/notedna/NoteDnaPagePainter.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
void fillVertical (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient (top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, radius);
}

void fillDiagonal (juce::Graphics& g, juce::Rectangle<float> r, float radius, juce::Colour topLeft, juce::Colour bottomRight)
{
    // The gradient runs from corner to corner, so its angle follows the rectangle's proportions
    // and is 45 degrees on a square.
    g.setGradientFill (juce::ColourGradient (topLeft, r.getX(), r.getY(), bottomRight, r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle (r, radius);
}

void outline (juce::Graphics& g, juce::Rectangle<float> r, float inset, float radius, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawRoundedRectangle (r.reduced (inset), radius, thickness);
}

// The colours are kept by reference, so the object passed in has to outlive the painter; a
// temporary would leave it dangling.
NoteDnaPagePainter::NoteDnaPagePainter (const NoteDnaPageColours& c, float scale, std::optional<juce::Point<float>> m)
    : colours (c), s (scale), mouse (m)
{
}

juce::Colour NoteDnaPagePainter::cardTop() const
{
    return colours.surface3.interpolatedWith (colours.softWhite, colours.pick (0.11f, 0.08f));
}

juce::Colour NoteDnaPagePainter::cardBottom() const
{
    return colours.surface3.interpolatedWith (colours.overlay, colours.pick (0.21f, 0.045f));
}

void NoteDnaPagePainter::drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float designHeight,
                                   juce::Colour colour, juce::Justification justification, int maxLines, bool bold, float ratio,
                                   std::initializer_list<juce::Colour> grounds) const
{
    // Laying text out costs more than the clip test that spares a pulse frame from it.
    if (! reaches (g, area))
        return;
    // With no grounds given, the text is taken to lie on a shadowed card. The colour is fitted to
    // the top shade first and the result to the bottom one, because the text may sit anywhere
    // along the gradient. A caller drawing on another surface passes its own grounds, which are
    // applied one after another in the same way.
    if (grounds.size() == 0)
        colour = readableOn (readableOn (colour, cardTop(), ratio), cardBottom(), ratio);
    for (const auto ground : grounds)
        colour = readableOn (colour, ground, ratio);
    g.setColour (colour);
    // The lower limit is in screen pixels and the design height is not: a 10 unit text on a page
    // at half scale would be 5 px and is raised to the limit.
    g.setFont (ombrix::makeRajdhaniFont (juce::jmax (kSmallestTextHeight, designHeight * s), bold ? juce::Font::bold : juce::Font::plain));
    // A single line that is too long ends in an ellipsis. Several lines are wrapped into
    // whole-pixel bounds, and the last argument of 1 forbids squeezing the letters to make them
    // fit.
    if (maxLines <= 1)
        g.drawText (text, area, justification, true);
    else
        g.drawFittedText (text, area.toNearestInt(), justification, maxLines, 1.0f);
}

void NoteDnaPagePainter::drawCard (juce::Graphics& g, juce::Rectangle<float> r, float radius, bool withShadow, bool highlighted) const
{
    if (! reaches (g, r))
        return;
    const auto& c = colours;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The two shadow layers go down before the face, which then covers their middle and leaves the
    // rim showing. They reach at most about 2.4 px past the rectangle, within the 4 px that
    // reaches allows for.
    if (withShadow)
    {
        g.setColour (scaledAlpha (c.overlay, c.pick (0.64f, 0.24f)));
        g.fillRoundedRectangle ({ x, y + 2.4f, w, h }, radius + 1.1f);
        g.setColour (scaledAlpha (c.overlay, c.pick (0.26f, 0.1f)));
        g.fillRoundedRectangle ({ x - 1.0f, y - 0.2f, w + 2.0f, h + 2.0f }, radius + 1.6f);
    }
    // A shadowed card uses the shades that drawText assumes by default. A flat card is built on
    // surface2 instead, so a change to cardTop or cardBottom moves the shadowed cards and their
    // text together and leaves the flat ones alone.
    if (withShadow)
        fillVertical (g, r, radius, cardTop(), cardBottom());
    else
        fillVertical (g, r, radius, c.surface2.interpolatedWith (c.softWhite, c.pick (0.07f, 0.08f)),
                      c.surface2.interpolatedWith (c.overlay, c.pick (0.15f, 0.045f)));
    if (highlighted)
        fillDiagonal (g, r.reduced (1.0f), juce::jmax (radius - 1.0f, 1.0f), withAlphaOf (c.gold, c.pick (0.11f, 0.055f)),
                      c.amber.withAlpha ((juce::uint8) (c.light ? 6 : 14)));
    outline (g, r, 0.5f, radius, highlighted ? scaledAlpha (c.gold, 0.82f) : scaledAlpha (c.line1, c.pick (0.62f, 0.78f)),
             highlighted ? 1.35f : 0.85f);
    g.setColour (scaledAlpha (c.softWhite, c.pick (0.58f, 0.54f)));
    // The edge lines start and stop one radius in, so that they do not run out over the rounded
    // corners.
    g.drawLine (x + radius, y + 1.0f, x + w - radius, y + 1.0f, 0.75f);
    g.setColour (scaledAlpha (c.overlay, c.pick (0.4f, 0.14f)));
    g.drawLine (x + radius, y + h - 1.1f, x + w - radius, y + h - 1.1f, 0.8f);
    if (highlighted)
        outline (g, r.reduced (2.0f), 0.0f, juce::jmax (radius - 1.4f, 1.0f), withAlphaOf (c.gold, c.pick (0.3f, 0.22f)), 0.7f);
}

void NoteDnaPagePainter::drawButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, bool enabled, bool accent,
                                     bool danger) const
{
    if (! reaches (g, r))
        return;
    const auto& c = colours;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // Danger wins over accent, so a button given both is tinted and outlined in red.
    const auto state = danger ? c.red : accent ? c.gold
                                               : c.blue;
    // A disabled button ignores the mouse and keeps its flat face.
    const auto hovered = enabled && isHovered (r);

    auto face = enabled ? c.raisedFace : c.surface4;
    if (hovered)
        face = face.interpolatedWith (c.line3, c.pick (0.12f, 0.08f));
    g.setColour (scaledAlpha (c.overlay, enabled ? c.pick (0.52f, 0.18f) : c.pick (0.22f, 0.08f)));
    g.fillRoundedRectangle ({ x, y + 1.7f, w, h }, 4.5f);
    // The two face shades are kept in variables because the accent tint below has to be added to
    // them as well as to the pixels; the caption's contrast is worked out from them.
    auto faceTop = face.interpolatedWith (c.line3, enabled ? c.pick (0.11f, 0.08f) : 0.02f);
    auto faceBottom = face.interpolatedWith (c.overlay, enabled ? c.pick (0.18f, 0.035f) : 0.06f);
    fillVertical (g, r, 4.0f, faceTop, faceBottom);
    if (enabled && accent)
    {
        const auto tint = withAlphaOf (state, c.pick (0.1f, 0.055f));
        g.setColour (tint);
        g.fillRoundedRectangle (r.reduced (1.0f), 3.2f);
        faceTop = faceTop.overlaidWith (tint);
        faceBottom = faceBottom.overlaidWith (tint);
    }
    // The cases are tested in order: disabled is a faint white, and accent comes before hover, so
    // an accented button's outline stays at 0.78 while the mouse is over it. A plain button goes
    // from 0.34 to 0.48.
    const auto outlineColour = ! enabled ? withAlphaOf (c.softWhite, 0.18f)
                                         : withAlphaOf (state, accent ? 0.78f : hovered ? 0.48f
                                                                            : danger    ? 0.42f
                                                                                        : 0.34f);
    outline (g, r, 0.5f, 4.0f, outlineColour, accent ? 1.15f : 0.8f);
    g.setColour (scaledAlpha (c.line3, enabled ? c.pick (0.44f, 0.5f) : 0.14f));
    g.drawLine (x + 5.0f, y + 1.0f, x + w - 5.0f, y + 1.0f, 0.65f);
    g.setColour (scaledAlpha (c.overlay, enabled && ! c.light ? 0.36f : 0.12f));
    g.drawLine (x + 5.0f, y + h - 1.0f, x + w - 5.0f, y + h - 1.0f, 0.7f);
    // Arrow buttons pass an empty caption and draw their own sign over the face. The caption's
    // grounds are the card shades with the face laid over them, since a translucent face lets the
    // card show through.
    if (caption.isNotEmpty())
        drawText (g, caption, { x + 5.0f, y + 1.0f, w - 10.0f, h - 2.0f }, 9.6f,
                  ! enabled ? withAlphaOf (c.chromeTextMuted, 0.46f) : withAlphaOf (accent ? state : c.chromeText, 0.94f),
                  juce::Justification::centred, 1, true, kReadableContrast,
                  { cardTop().overlaidWith (faceTop), cardBottom().overlaidWith (faceBottom) });
}

void NoteDnaPagePainter::drawArrowButton (juce::Graphics& g, juce::Rectangle<float> r, int direction, bool enabled) const
{
    if (! reaches (g, r))
        return;
    const auto& c = colours;
    // The button goes first, as the chevron lies on its face.
    drawButton (g, r, {}, enabled, false, false);
    const auto w = 0.23f * r.getWidth(), h = 0.34f * r.getHeight();
    const auto centre = r.getCentre().translated (0.0f, -1.2f * s);
    // Tip and tail swap sides with the direction. At scale 1 a 34 px button gives a chevron 7.82
    // px wide, so a left one has its tip 3.91 px left of the centre and its tail as far to the
    // right.
    const auto tipX = direction == -1 ? centre.x - w * 0.5f : centre.x + w * 0.5f;
    const auto tailX = direction == -1 ? centre.x + w * 0.5f : centre.x - w * 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (tailX, centre.y - h * 0.5f);
    chevron.lineTo (tipX, centre.y);
    chevron.lineTo (tailX, centre.y + h * 0.5f);
    const juce::PathStrokeType shadowStroke (2.2f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (scaledAlpha (c.overlay, enabled ? 0.42f : 0.16f));
    // The same path is stroked twice: a wider dark stroke one unit lower as its shadow, then the
    // visible one on top.
    g.strokePath (chevron, shadowStroke, juce::AffineTransform::translation (0.0f, 1.0f * s));
    g.setColour (enabled ? withAlphaOf (c.chromeText, 0.92f) : withAlphaOf (c.chromeTextMuted, 0.42f));
    g.strokePath (chevron, juce::PathStrokeType (1.7f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void NoteDnaPagePainter::drawSegmentButton (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& caption, bool selected,
                                            bool enabled) const
{
    if (! reaches (g, r))
        return;
    const auto& c = colours;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The selected half is raised and warmed with amber, while the other uses the deepest surface
    // and looks sunken. Selection shows even when the switch is disabled; the outline and caption
    // are then fainter.
    const auto base = selected ? c.raisedFace.interpolatedWith (c.amber, c.pick (0.16f, 0.08f)) : c.surface4;
    g.setColour (scaledAlpha (c.overlay, enabled ? c.pick (0.42f, 0.14f) : 0.12f));
    g.fillRoundedRectangle ({ x, y + 1.3f, w, h }, 4.5f);
    fillVertical (g, r, 4.0f, base.interpolatedWith (c.line3, c.pick (0.1f, 0.07f)), base.interpolatedWith (c.overlay, c.pick (0.16f, 0.025f)));
    if (selected)
    {
        g.setColour (withAlphaOf (c.gold, c.pick (0.1f, 0.055f)));
        g.fillRoundedRectangle (r.reduced (1.0f), 3.2f);
    }
    outline (g, r, 0.5f, 4.0f, withAlphaOf (selected ? c.gold : c.line1, ! enabled ? 0.18f : selected ? 0.82f
                                                                                                      : 0.54f),
             selected ? 1.35f : 0.8f);
    g.setColour (scaledAlpha (c.line3, enabled ? c.pick (0.36f, 0.48f) : 0.12f));
    g.drawLine (x + 5.0f, y + 1.0f, x + w - 5.0f, y + 1.0f, 0.6f);
    drawText (g, caption, r, 10.2f, withAlphaOf (selected ? c.gold : c.chromeTextSoft, enabled ? 0.94f : 0.36f), juce::Justification::centred);
}
} // namespace OMBRIX::UI
