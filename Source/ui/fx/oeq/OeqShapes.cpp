/*
 * Draws the small vector parts of the panel: arrows, filter icons, section titles, dividers and
 * segmented boxes. Sizes derive from the area or scale passed in, while most line widths are fixed
 * in pixels. The functions keep no state of their own, but each painting one leaves its last
 * colour or gradient set in the graphics context, so a caller must set its own before drawing on.
 * The icon function only returns a path and leaves the painting to its caller. Layers go down from
 * back to front, with glows first and text last.
 */
#include "ui/fx/oeq/OeqShapes.h"

#include "ui/fx/oeq/OeqText.h"

namespace Vavavovuz
{
using OMBRIX::UI::OeqColourSet;

// A negative direction points left, 0 points down and a positive one points right. The open
// chevron is centred on c: with z = 10 the sideways arrows are 5.6 wide and 10 high, and the
// downward one is 10 wide and 5 high.
void drawOeqArrow (juce::Graphics& g, juce::Point<float> c, float z, int direction, juce::Colour colour, float thickness)
{
    juce::Path p;
    if (direction < 0)
    {
        p.startNewSubPath (c.x + 0.28f * z, c.y - 0.5f * z);
        p.lineTo (c.x - 0.28f * z, c.y);
        p.lineTo (c.x + 0.28f * z, c.y + 0.5f * z);
    }
    else if (direction == 0)
    {
        p.startNewSubPath (c.x - 0.5f * z, c.y - 0.25f * z);
        p.lineTo (c.x, c.y + 0.25f * z);
        p.lineTo (c.x + 0.5f * z, c.y - 0.25f * z);
    }
    else
    {
        p.startNewSubPath (c.x - 0.28f * z, c.y - 0.5f * z);
        p.lineTo (c.x + 0.28f * z, c.y);
        p.lineTo (c.x - 0.28f * z, c.y + 0.5f * z);
    }
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The result is an open line, meant to be stroked rather than filled. A type without a case of its
// own, 4 included, gets the bell with flat shoulders from the default branch.
juce::Path makeBandTypeIconPath (int type, juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // Since y grows downward, B is the bottom edge, and U and V are the high and low shelf levels:
    // a height of 10 from y = 0 puts them at 2 and 8.
    const auto B = y + h, U = y + 0.2f * h, V = B - 0.2f * h;
    juce::Path p;
    auto shelf = [&] (float from, float to)
    {
        p.startNewSubPath (x, from);
        p.lineTo (x + 0.3f * w, from);
        // Both control points sit at mid-width, each on its own level, so the step leaves and
        // arrives horizontally and joins the flat parts without a corner.
        p.cubicTo (x + 0.5f * w, from, x + 0.5f * w, to, x + 0.7f * w, to);
        p.lineTo (x + w, to);
    };
    switch (type)
    {
        case 0:
            p.startNewSubPath (x, y + 0.35f * h);
            p.lineTo (x + 0.55f * w, y + 0.35f * h);
            p.quadraticTo (x + 0.78f * w, y + 0.35f * h, x + w, B);
            break;
        case 1:
            p.startNewSubPath (x, B);
            p.quadraticTo (x + 0.22f * w, y + 0.35f * h, x + 0.45f * w, y + 0.35f * h);
            p.lineTo (x + w, y + 0.35f * h);
            break;
        case 2: shelf (U, V); break;
        case 3: shelf (V, U); break;
        case 5:
            p.startNewSubPath (x, y + 0.3f * h);
            p.lineTo (x + 0.36f * w, y + 0.3f * h);
            // The two curves meet at the bottom centre in a sharp point, which makes the notch;
            // both bend around the same control point on the upper line.
            p.quadraticTo (x + 0.5f * w, y + 0.3f * h, x + 0.5f * w, B);
            p.quadraticTo (x + 0.5f * w, y + 0.3f * h, x + 0.64f * w, y + 0.3f * h);
            p.lineTo (x + w, y + 0.3f * h);
            break;
        case 6:
            p.startNewSubPath (x, B);
            p.cubicTo (x + 0.35f * w, B, x + 0.38f * w, y, x + 0.5f * w, y);
            p.cubicTo (x + 0.62f * w, y, x + 0.65f * w, B, x + w, B);
            break;
        default:
            p.startNewSubPath (x, B);
            p.lineTo (x + 0.18f * w, B);
            p.cubicTo (x + 0.36f * w, B, x + 0.38f * w, y, x + 0.5f * w, y);
            p.cubicTo (x + 0.62f * w, y, x + 0.64f * w, B, x + 0.82f * w, B);
            p.lineTo (x + w, B);
            break;
    }
    return p;
}

void drawOeqSectionTitle (juce::Graphics& g, float x, float y, const juce::String& label, float fontHeight, float r, juce::Colour c,
                          const OeqColourSet& k, float labelOffset)
{
    g.setColour (OMBRIX::UI::scaleColourAlpha (c, 0.35f));
    // The faint disc of 1.9 times the radius goes down first, so the solid bullet covers its
    // middle and only a halo shows.
    g.fillEllipse (x - 1.9f * r, y - 1.9f * r, 3.8f * r, 3.8f * r);
    g.setGradientFill (juce::ColourGradient (c.brighter (0.35f), x - 0.4f * r, y - r, c.darker (0.15f), x + 0.4f * r, y + r, false));
    g.fillEllipse (x - r, y - r, 2.0f * r, 2.0f * r);
    drawOeqText (g, label, x + labelOffset, 200.0f, y, makeOeqFont (fontHeight, oeqSemiBold, 0.16f), k[19], juce::Justification::left, 0.86f);
}

void drawOeqDivider (juce::Graphics& g, float x, float top, float bottom, juce::Colour colour)
{
    // The line is faint at both ends and reaches full colour between 15 and 85 per cent of its
    // length: for 100 pixels, from 15 to 85.
    juce::ColourGradient gradient (OMBRIX::UI::scaleColourAlpha (colour, 0.2f), x, top, OMBRIX::UI::scaleColourAlpha (colour, 0.2f), x, bottom, false);
    gradient.addColour (0.15, colour);
    gradient.addColour (0.85, colour);
    g.setGradientFill (gradient);
    g.fillRect (x - 0.5f, top, 1.0f, bottom - top);
}

void drawOeqSegmentTrack (juce::Graphics& g, juce::Rectangle<float> area, int n, float corner, const OeqColourSet& k)
{
    g.setColour (k.scaled (31, 0.85f));
    g.fillRoundedRectangle (area, corner);
    g.setColour (k[32]);
    // The half-pixel inset keeps the one-pixel outline inside the area instead of straddling its
    // edge.
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, area.getWidth() - 1.0f, area.getHeight() - 1.0f, corner, 1.0f);
    g.setColour (k.scaled (32, 0.8f));
    // Starting at 1 draws separators only between segments, so n = 3 gives two and n = 1 none.
    // They are centred vertically, with 0.22 of the height free above and below the 0.56 they
    // cover.
    for (int i = 1; i < n; ++i)
        g.fillRect (area.getX() + (float) i * area.getWidth() / (float) n - 0.5f, area.getY() + 0.22f * area.getHeight(), 1.0f,
                    0.56f * area.getHeight());
}

void drawOeqAccentBox (juce::Graphics& g, juce::Rectangle<float> area, float corner, const OeqColourSet& k, float glow)
{
    // Drawn before the fill, which then hides whatever part of the glow falls inside the box. A
    // glow of 0 scales it away.
    g.setColour (k.scaled (27, 0.55f * glow));
    g.drawRoundedRectangle (area.expanded (1.0f), corner + 1.0f, 2.2f);
    g.setColour (k[28]);
    g.fillRoundedRectangle (area, corner);
    g.setColour (k[24]);
    g.drawRoundedRectangle (area.reduced (0.6f), corner, 1.25f);
}

// The marked cell is the middle one of the three, and the label loop picks its text colour by the
// same index, so the two must change together.
void drawOeqSlopeStrip (juce::Graphics& g, juce::Rectangle<float> area, float fontHeight, const OeqColourSet& k)
{
    const auto h = area.getHeight();
    drawOeqSegmentTrack (g, area, 3, 0.22f * h, k);
    const auto d = area.getWidth() / 3.0f;
    const auto x1 = area.getX() + d;
    g.setColour (k.scaled (27, 0.44f));
    g.drawRoundedRectangle (x1 - 0.5f, area.getY() - 1.0f, std::max (d - 1.0f, 0.0f) + 2.0f, h + 2.0f, 0.22f * h + 1.0f, 2.2f);
    // Half a pixel is left free on each side for the separators: a strip 90 wide has cells of 30,
    // and the box runs from 30.5 to 59.5. The lower limit of 0 keeps a very narrow strip from
    // giving a negative width.
    const juce::Rectangle<float> marked (x1 + 0.5f, area.getY(), std::max (d - 1.0f, 0.0f), h);
    g.setColour (k[28]);
    g.fillRoundedRectangle (marked, 0.22f * h);
    g.setColour (k[24]);
    g.drawRoundedRectangle (marked.reduced (0.6f), 0.22f * h, 1.25f);

    const auto font = makeOeqFont (fontHeight, oeqMedium, 0.0f);
    const char* labels[] { "12 dB", "24 dB", "48 dB" };
    for (int i = 0; i < 3; ++i)
        drawOeqText (g, labels[i], area.getX() + (float) i * d, d, area.getCentreY(), font, i == 1 ? k.readableText (25, { k.accentBoxOnFace(), k.accentBoxOnWell() }) : k[20],
                     juce::Justification::centred, 0.86f);
}
} // namespace Vavavovuz
