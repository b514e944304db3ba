/*
 * Builds the wordmark and the emblem from plain geometry, scaled by the height of the area they
 * are given. For the wordmark, each letter is appended to one path as centre lines, the path is
 * widened into an outline, and the outline is moved into place and filled with a gradient. Glyph
 * coordinates start at 0, so the position in the panel enters only with that last move. The emblem
 * is painted from back to front, and its order of calls decides what covers what.
 */
#include "ui/fx/oeq/OeqEmblem.h"

#include "ui/common/Geometry.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
// Appends one open polyline. The first point is read without a check, so the list must hold at
// least one.
void stroke (juce::Path& p, std::initializer_list<juce::Point<float>> points)
{
    auto it = points.begin();
    p.startNewSubPath (*it);
    for (++it; it != points.end(); ++it)
        p.lineTo (*it);
}
} // namespace

void addOeqWordmarkGlyph (juce::Path& p, juce::juce_wchar c, float x, float h, float w)
{
    using P = juce::Point<float>;
    switch (c)
    {
        case 'E':
            stroke (p, { P (x + w, 0), P (x, 0), P (x, h), P (x + w, h) });
            stroke (p, { P (x, h / 2), P (x + 0.86f * w, h / 2) });
            break;
        case 'Q':
            p.addEllipse (x, 0, w, h);
            stroke (p, { P (x + 0.62f * w, 0.7f * h), P (x + 1.02f * w, 1.02f * h) });
            break;
        case 'O': p.addEllipse (x, 0, w, h); break;
        case 'M': stroke (p, { P (x, h), P (x, 0), P (x + w / 2, 0.6f * h), P (x + w, 0), P (x + w, h) }); break;
        case 'B':
            stroke (p, { P (x, 0), P (x + 0.7f * w, 0), P (x + 0.92f * w, 0.12f * h), P (x + 0.92f * w, 0.36f * h), P (x + 0.7f * w, h / 2),
                         P (x, h / 2) });
            // Starts at the waist, where the upper bowl turned back, and bulges to the full width
            // against 0.92 of it above. It ends by running up the left side, which is the only
            // part that draws the stem.
            stroke (p, { P (x + 0.7f * w, h / 2), P (x + w, 0.64f * h), P (x + w, 0.86f * h), P (x + 0.76f * w, h), P (x, h), P (x, 0) });
            break;
        case 'R':
            stroke (p, { P (x, h), P (x, 0), P (x + 0.72f * w, 0), P (x + w, 0.14f * h), P (x + w, 0.38f * h), P (x + 0.72f * w, 0.52f * h),
                         P (x, 0.52f * h) });
            stroke (p, { P (x + 0.5f * w, 0.52f * h), P (x + w, h) });
            break;
        case 'I':
            stroke (p, { P (x + w / 2, 0), P (x + w / 2, h) });
            stroke (p, { P (x + 0.2f * w, 0), P (x + 0.8f * w, 0) });
            stroke (p, { P (x + 0.2f * w, h), P (x + 0.8f * w, h) });
            break;
        case 'X':
            stroke (p, { P (x, 0), P (x + w, h) });
            stroke (p, { P (x + w, 0), P (x, h) });
            break;
        default: break;
    }
}

juce::Path makeOeqWordmarkPath (const juce::String& text, float glyphHeight, float advance, float glyphWidth)
{
    juce::Path path;
    float x = 0.0f;
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto c = t.getAndAdvance();
        if (c != ' ')
            addOeqWordmarkGlyph (path, c, x, glyphHeight, c == 'Q' ? glyphWidth * 1.06f : glyphWidth);
        // The pen moves for spaces and unknown code points too: with an advance of 50, the Q of "E
        // Q" starts at 100.
        x += advance;
    }
    return path;
}

void drawOeqWordmark (juce::Graphics& g, juce::Rectangle<float> area, const OMBRIX::UI::OeqColourSet& k)
{
    // Strokes reach half their thickness beyond the centre line, so the glyph cell is the area
    // less one full thickness. A height of 20 gives a thickness of 3.7, a glyph height of 16.3 and
    // a glyph width of 13.9.
    const auto t = std::max (0.185f * area.getHeight(), 1.1f);
    const auto glyphHeight = area.getHeight() - t;
    const auto glyphWidth = 0.88f * area.getHeight() - t;
    // Both words are placed in units of the width. At a width of 773 the unit is 100: the letters
    // of the first word start 100 apart, the second word starts at 645 and its Q at 719.
    const auto unit = area.getWidth() / 7.73f;

    struct Word
    {
        const char* text;
        float advance, offset;
        int top, bottom;
    };
    for (const auto& word : { Word { "OMBRIX", unit, 0.0f, 72, 73 }, Word { "EQ", 0.74f * unit, 6.45f * unit, 74, 75 } })
    {
        juce::Path outline;
        juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, makeOeqWordmarkPath (word.text, glyphHeight, word.advance, glyphWidth));
        // The half thickness puts the outer edge of the strokes, not their centre line, on the
        // left and top edges of the area.
        outline.applyTransform (juce::AffineTransform::translation (area.getX() + word.offset + t / 2, area.getY() + t / 2));
        g.setGradientFill (juce::ColourGradient::vertical (k[word.top], area.getY(), k[word.bottom], area.getBottom()));
        g.fillPath (outline);
    }
}

void drawOeqEmblem (juce::Graphics& g, juce::Rectangle<float> area, const OMBRIX::UI::OeqColourSet& k)
{
    // Only the height sets the size; the width merely moves the centre. A height of 40 gives R =
    // 20 and s = 2.6.
    const auto R = area.getHeight() / 2.0f;
    const auto s = std::max (0.13f * R, 1.2f);
    const auto c = area.getCentre();

    g.setGradientFill (juce::ColourGradient::vertical (k[1].darker (0.4f), area.getY(), k[1], area.getBottom()));
    g.fillPath (OMBRIX::UI::pointyTopHexagon (c, R - 1.6f * s));

    const auto m = 0.62f * R;
    // The inner point lies inside the large triangle, a little right of and below the centre. The
    // three facets all meet there, so together they fill the triangle without overlapping; moving
    // it outside would break that.
    const juce::Point<float> apex (c.x, c.y - 0.95f * m), left (c.x - 0.82f * m, c.y + 0.62f * m), right (c.x + 0.82f * m, c.y + 0.62f * m),
        inner (c.x + 0.08f * m, c.y + 0.3f * m);
    auto triangle = [] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> d)
    {
        juce::Path p;
        p.addTriangle (a, b, d);
        return p;
    };
    g.setGradientFill (juce::ColourGradient (k[70], apex, k[71], left, false));
    g.fillPath (triangle (apex, left, inner));
    g.setGradientFill (juce::ColourGradient (k[70].brighter (0.55f), apex, k[71].darker (0.3f), right, false));
    g.fillPath (triangle (apex, inner, right));
    g.setColour (k.scaled (71, 0.9f));
    g.fillPath (triangle (left, inner, right));

    // Drawn in by half the stroke width, because the stroke straddles the path and would otherwise
    // spill further out of the area.
    const auto outer = OMBRIX::UI::pointyTopHexagon (c, R - 0.5f * s);
    g.setGradientFill (juce::ColourGradient (k[68], c.x - R, area.getY(), k[69], c.x + R, area.getBottom(), false));
    g.strokePath (outer, juce::PathStrokeType (s));
    // The wide stroke comes after the outline and on the same path, so it tints the line as well
    // as its surroundings.
    g.setColour (k.scaled (27, 0.35f));
    g.strokePath (outer, juce::PathStrokeType (2.6f * s));
}
} // namespace Vavavovuz
