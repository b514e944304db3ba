/*
 * Draws the header emblem and wrapped notices, and recolours the prompt field for the skin it
 * wears. Wrapping counts characters: a width and font height give a budget, the text is split by
 * it, and the lines are drawn until the area is full. Nothing is kept between calls.
 */
#include "ui/zovodev/GenesisPanelDrawing.h"

#include "ui/common/Geometry.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
juce::PathStrokeType roundStroke (float width)
{
    return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace

void drawGenesisEmblem (juce::Graphics& g, juce::Rectangle<float> b, const GenesisPalette& pal)
{
    if (b.isEmpty())
        return;

    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    const auto centre = b.getCentre();
    const auto outer = OMBRIX::UI::pointyTopHexagon (centre, 0.47f * juce::jmin (w, h));

    g.setColour (alphaTimes (pal.shadow, 0.7f));
    // Drawn first and one pixel lower, so the shadow shows mainly along the bottom edge.
    g.fillPath (outer, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (alphaSet (pal.panelTop, 245));
    g.fillPath (outer);
    g.setColour (alphaSet (pal.divider, 173));
    g.strokePath (outer, roundStroke (1.05f));
    g.setColour (alphaTimes (pal.sheen, 0.82f));
    g.strokePath (outer, juce::PathStrokeType (0.45f));

    g.setColour (alphaSet (pal.divider, 46));
    // A wide faint line under a thin strong one gives a soft glow; the lens below uses the same
    // pair.
    g.drawLine (centre.x, y + 2.5f, centre.x, y + h - 2.5f, 3.0f);
    g.setColour (alphaSet (pal.divider, 240));
    g.drawLine (centre.x, y + 2.5f, centre.x, y + h - 2.5f, 1.0f);

    const auto x0 = x + 4.0f, w0 = w - 8.0f, y0 = y + 7.0f, h0 = h - 14.0f, mid = y0 + h0 / 2.0f;
    juce::Path lens;
    lens.startNewSubPath (x0, mid);
    // The curve reaches only three quarters of the way to its control points: in a 28-pixel emblem
    // they lie 7 from the middle and the lens rises 5.25.
    lens.cubicTo (x0 + 0.26f * w0, y0, x0 + 0.74f * w0, y0, x0 + w0, mid);
    lens.cubicTo (x0 + 0.74f * w0, y0 + h0, x0 + 0.26f * w0, y0 + h0, x0, mid);
    g.setColour (alphaSet (pal.divider, 41));
    g.strokePath (lens, roundStroke (3.0f));
    g.setColour (alphaSet (pal.divider, 245));
    g.strokePath (lens, roundStroke (1.1f));

    // Flat-topped, traced from its left corner, where the stroke's join falls.
    const auto inner = OMBRIX::UI::regularPolygon (6, centre, 3.5f, -juce::MathConstants<float>::halfPi);
    g.setColour (alphaSet (pal.panelBottom, 245));
    g.fillPath (inner);
    g.setColour (alphaSet (pal.divider, 240));
    g.strokePath (inner, juce::PathStrokeType (1.0f));
}

juce::StringArray wrapTextLines (const juce::String& text, int limit)
{
    juce::StringArray out;
    for (const auto& paragraph : juce::StringArray::fromLines (text))
    {
        juce::String line;
        for (const auto& word : juce::StringArray::fromTokens (paragraph, " ", {}))
        {
            const auto candidate = line.isEmpty() ? word : line + " " + word;
            // With a limit of 10, "make a patch now" becomes "make a" and "patch now". The second
            // test keeps an overlong first word from adding an empty line before it.
            if (candidate.length() > limit && line.isNotEmpty())
            {
                out.add (line);
                line = word;
            }
            else
            {
                line = candidate;
            }
        }
        if (line.isNotEmpty())
            out.add (line);
    }
    return out;
}

int wrapLimitFor (float width, float fontHeight)
{
    // A width of 600 at height 12 gives 600 / 5.52, so 109 characters; 200 gives 36, raised to 38.
    // The font height divides, so it must be above zero.
    return juce::jmax (38, (int) std::lround (width / (fontHeight * 0.46f)));
}

void makePromptReadable (juce::TextEditor& field, juce::Colour hint, juce::Colour text)
{
    const auto pal = GenesisPalette::of (&field);
    // The setter takes words and colour together, so the present words are passed back in.
    field.setTextToShowWhenEmpty (field.getTextToShowWhenEmpty(), pal.readableOnPanel (hint));
    const auto readableText = pal.readableOnPanel (text);
    // Passing true also sets the field's text colour, which later typing uses and this test
    // compares with next time.
    if (field.findColour (juce::TextEditor::textColourId) != readableText)
        field.applyColourToAllText (readableText, true);
    // Stands outside the test because the hint's colour can change while the text's does not.
    field.repaint();
}

void drawWrappedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float fontHeight,
                      juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (juce::Font (fontHeight));
    auto y = area.getY();
    const auto row = fontHeight + 4.0f;
    for (const auto& line : wrapTextLines (text, wrapLimitFor (area.getWidth(), fontHeight)))
    {
        if (y + row > area.getBottom())
            break;
        g.drawText (line, juce::Rectangle<float> (area.getX(), y, area.getWidth(), row), juce::Justification::centredLeft, false);
        y += row;
    }
}
} // namespace ombrix::intent
