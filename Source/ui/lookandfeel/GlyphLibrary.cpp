/*
 * Builds a table of vector outlines once and paints them as layered, tinted marks. A lookup turns
 * a glyph id into a path in the shared table, and the drawing code copies that path, scales, turns
 * and moves the copy into the caller's bounds, then lays translucent fills and strokes over each
 * other. Each layer's opacity derives from one alpha byte, the colour's own alpha times the
 * caller's. Two ids take a separate route that draws a hexagon behind the symbol and ignores the
 * phase. All shapes, strokes included, leave through one fill callback, so a caller can replace
 * how they are filled.
 */
#include "ui/lookandfeel/GlyphLibrary.h"

#include "ui/common/NarrowedFill.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace OMBRIX::UI
{
namespace
{
// Must equal the number of case labels in buildGlyph, which run from 0 without gaps. Raising it
// moves the fallback to a new index, and the literal 23 in isSolidGlyph would then mean a real
// glyph.
constexpr int kGlyphCount = 23;
constexpr int kFallback = kGlyphCount; ///< index of the fallback circle in the table
constexpr float kPi = juce::MathConstants<float>::pi;

using Points = std::initializer_list<juce::Point<float>>;

// Starts a new sub-path at the first point, so shapes already in the path stay unconnected to this
// one. An open line that returns to its first point gets round caps there, while a closed one gets
// a join.
void addPolyline (juce::Path& path, Points points, bool closed = false)
{
    bool first = true;
    for (const auto& p : points)
    {
        if (first)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
        first = false;
    }
    if (closed)
        path.closeSubPath();
}

// Takes the centre and the diameter, not the radius: a diameter of 0.12 reaches 0.06 to each side.
void addCircle (juce::Path& path, float cx, float cy, float diameter)
{
    path.addEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
}

// Coordinates have y growing downwards and the origin at the glyph's centre, the point it later
// turns about. Some shapes reach past 0.5, such as x = 0.6 in the square wave, which still fits
// because drawGlyph scales by at most 0.42 of the smaller side: 0.6 x 0.42 is about 0.25 of it,
// within the half available.
juce::Path buildGlyph (int id)
{
    juce::Path p;
    switch (id)
    {
        case 0: // sine wave
            // Dividing by 31 rather than 32 puts the last of the 32 points exactly at x = 0.5, the
            // end of one full period. As y points down, the wave dips first and rises after.
            for (int i = 0; i < 32; ++i)
            {
                const juce::Point<float> pt ((float) i / 31.0f - 0.5f, 0.28f * std::sin (2.0f * kPi * (float) i / 31.0f));
                i == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
            }
            break;
        case 1: // tag with a wave and a play mark
            addPolyline (p, { { -0.44f, -0.32f }, { 0.22f, -0.32f }, { 0.38f, -0.16f }, { 0.38f, 0.32f }, { -0.44f, 0.32f } }, true);
            p.startNewSubPath (-0.34f, 0.02f);
            p.cubicTo (-0.27f, -0.18f, -0.2f, -0.18f, -0.13f, 0.02f);
            p.cubicTo (-0.06f, 0.22f, 0.02f, 0.22f, 0.09f, 0.02f);
            p.cubicTo (0.14f, -0.1f, 0.2f, -0.1f, 0.25f, 0.02f);
            addPolyline (p, { { 0.02f, -0.18f }, { 0.02f, 0.18f }, { 0.25f, 0.0f } }, true);
            break;
        case 2: // rising stroke
            p.startNewSubPath (-0.5f, 0.35f);
            p.quadraticTo (-0.35f, 0.15f, 0.1f, 0.05f);
            p.quadraticTo (0.22f, -0.13f, 0.35f, -0.25f);
            p.quadraticTo (0.45f, -0.05f, 0.33f, -0.2f);
            break;
        case 3: // dial
            p.addCentredArc (0.0f, 0.0f, 0.45f, 0.45f, 0.0f, -0.4f * kPi, 0.6f * kPi, true);
            p.addCentredArc (0.0f, 0.0f, 0.27f, 0.27f, 0.0f, 0.6f * kPi, -0.4f * kPi, true);
            p.closeSubPath();
            addPolyline (p, { { 0.0f, 0.0f }, { 0.0f, -0.32f } });
            break;
        case 4: // spiral
            // The angle advances by 2.5 pi, one and a quarter turns, while the radius grows from
            // 0.12 to 0.45.
            for (int i = 0; i < 24; ++i)
            {
                const auto a = 1.0f + 2.5f * kPi * (float) i / 23.0f;
                const auto r = 0.12f + 0.33f * (float) i / 23.0f;
                const juce::Point<float> pt (r * std::cos (a), r * std::sin (a));
                i == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
            }
            break;
        case 5: // three bars
            p.addRectangle (-0.35f, -0.22f, 0.12f, 0.44f);
            p.addRectangle (-0.06f, -0.36f, 0.12f, 0.72f);
            p.addRectangle (0.23f, -0.3f, 0.12f, 0.6f);
            break;
        case 6: // hexagon
            // The first corner lies at 90 degrees, which is straight down with y pointing down, so
            // this hexagon stands on a corner. The badge hexagon starts at 0 degrees and points
            // sideways instead.
            for (int k = 0; k < 6; ++k)
            {
                const auto a = kPi / 2.0f + (float) k * kPi / 3.0f;
                const juce::Point<float> pt (0.42f * std::cos (a), 0.42f * std::sin (a));
                k == 0 ? p.startNewSubPath (pt) : p.lineTo (pt);
            }
            p.closeSubPath();
            break;
        case 7: // three linked nodes
            addPolyline (p, { { -0.3f, 0.15f }, { 0.25f, 0.22f }, { 0.05f, -0.3f }, { -0.3f, 0.15f } });
            addCircle (p, -0.3f, 0.15f, 0.12f);
            addCircle (p, 0.25f, 0.22f, 0.12f);
            addCircle (p, 0.05f, -0.3f, 0.12f);
            break;
        case 8: // post with arc and chevron
            addPolyline (p, { { -0.25f, 0.4f }, { -0.25f, -0.1f } });
            p.addCentredArc (0.0f, -0.1f, 0.25f, 0.25f, 0.0f, 3.71f, 5.71f, true);
            p.lineTo (0.25f, 0.4f);
            p.closeSubPath();
            addPolyline (p, { { -0.15f, 0.2f }, { 0.0f, -0.1f }, { 0.15f, 0.2f } });
            break;
        case 9: // square wave
            addPolyline (p, { { -0.4f, 0.2f }, { -0.2f, 0.2f }, { -0.2f, -0.2f }, { 0.0f, -0.2f }, { 0.0f, 0.2f }, { 0.2f, 0.2f }, { 0.2f, -0.2f }, { 0.4f, -0.2f }, { 0.4f, 0.2f }, { 0.6f, 0.2f } });
            break;
        case 10: // S curve
            p.startNewSubPath (-0.1f, -0.4f);
            p.cubicTo (0.5f, -0.4f, 0.5f, 0.1f, 0.0f, 0.0f);
            p.cubicTo (-0.5f, -0.1f, -0.5f, 0.4f, 0.1f, 0.4f);
            p.cubicTo (0.6f, 0.4f, 0.3f, -0.2f, -0.2f, -0.2f);
            break;
        case 11: // hub with three satellites
            p.addEllipse (-0.1f, -0.1f, 0.2f, 0.2f);
            p.addEllipse (-0.35f, -0.35f, 0.15f, 0.15f);
            p.addEllipse (0.2f, -0.35f, 0.15f, 0.15f);
            p.addEllipse (0.0f, 0.3f, 0.15f, 0.15f);
            addPolyline (p, { { 0.0f, 0.0f }, { -0.28f, -0.28f } });
            addPolyline (p, { { 0.0f, 0.0f }, { 0.28f, -0.28f } });
            addPolyline (p, { { 0.0f, 0.0f }, { 0.0f, 0.3f } });
            break;
        case 12: // particle cluster
            p.addEllipse (-0.08f, -0.08f, 0.16f, 0.16f);
            p.addEllipse (-0.36f, -0.26f, 0.12f, 0.12f);
            p.addEllipse (0.25f, -0.35f, 0.1f, 0.1f);
            p.addEllipse (0.13f, 0.23f, 0.14f, 0.14f);
            p.addEllipse (-0.24f, 0.16f, 0.08f, 0.08f);
            p.addEllipse (-0.43f, 0.07f, 0.06f, 0.06f);
            p.addEllipse (0.37f, -0.03f, 0.06f, 0.06f);
            break;
        case 13: // stacked cards
            p.addRoundedRectangle (-0.2f, -0.35f, 0.5f, 0.6f, 0.05f);
            p.addRoundedRectangle (-0.3f, -0.25f, 0.5f, 0.6f, 0.05f);
            p.addRoundedRectangle (-0.4f, -0.15f, 0.5f, 0.6f, 0.05f);
            break;
        case 14: // double helix: rungs, then the left strand, then the right
        {
            // One strand point for j from 0 to 17, running from y = -0.4 to 0.4 through one and a
            // half sine periods. The right strand mirrors the left, and as the sway is at most
            // 0.12 against an offset of 0.22, the two never come closer than 0.2 and do not cross.
            const auto strand = [] (int j, bool left)
            {
                const auto t = (float) j / 17.0f;
                const auto s = 0.12f * std::sin (3.0f * kPi * t);
                return juce::Point<float> (left ? s - 0.22f : 0.22f - s, 0.8f * t - 0.4f);
            };
            // Rungs join both strands at j = 3, 6, 9, 12 and 15, using the same function as the
            // strands so that their ends lie exactly on them. At j = 3 the rung is short, about
            // -0.1 to 0.1; at j = 9 it is wide, about -0.34 to 0.34.
            for (int j = 3; j <= 15; j += 3)
            {
                p.startNewSubPath (strand (j, true));
                p.lineTo (strand (j, false));
            }
            for (int side = 0; side < 2; ++side)
                for (int j = 0; j < 18; ++j)
                    j == 0 ? p.startNewSubPath (strand (j, side == 0)) : p.lineTo (strand (j, side == 0));
            break;
        }
        case 15: // left-pointing triangle
            addPolyline (p, { { -0.165f, 0.0f }, { 0.145f, -0.205f }, { 0.145f, 0.205f } }, true);
            break;
        case 16: // cross
            addPolyline (p, { { -0.205f, -0.205f }, { 0.205f, 0.205f } });
            addPolyline (p, { { 0.205f, -0.205f }, { -0.205f, 0.205f } });
            break;
        case 17: // bar and chevron
            addPolyline (p, { { -0.34f, -0.28f }, { -0.34f, 0.28f } });
            addPolyline (p, { { -0.12f, -0.3f }, { 0.3f, 0.0f }, { -0.12f, 0.3f } });
            break;
        case 18: // pulse
            addPolyline (p, { { -0.42f, 0.18f }, { -0.18f, 0.18f }, { -0.18f, -0.18f }, { 0.12f, -0.18f }, { 0.12f, 0.18f }, { 0.42f, 0.18f } });
            break;
        case 19: // cycle arrow
            p.addCentredArc (0.0f, 0.0f, 0.54f, 0.54f, 0.0f, 0.18f * kPi, 1.8f * kPi, true);
            addPolyline (p, { { 0.22f, -0.28f }, { 0.44f, -0.23f }, { 0.28f, -0.06f } }, true);
            break;
        case 20: // skip forward
            addPolyline (p, { { -0.26f, -0.28f }, { 0.16f, 0.0f }, { -0.26f, 0.28f } });
            addPolyline (p, { { 0.34f, -0.24f }, { 0.34f, 0.24f } });
            break;
        case 21: // skip back
            addPolyline (p, { { 0.26f, -0.28f }, { -0.16f, 0.0f }, { 0.26f, 0.28f } });
            addPolyline (p, { { -0.34f, -0.24f }, { -0.34f, 0.24f } });
            break;
        case 22: // open book
            p.startNewSubPath (0.0f, -0.3f);
            p.quadraticTo (-0.17f, -0.38f, -0.42f, -0.29f);
            p.lineTo (-0.42f, 0.25f);
            p.quadraticTo (-0.18f, 0.18f, 0.0f, 0.32f);
            p.startNewSubPath (0.0f, -0.3f);
            p.quadraticTo (0.17f, -0.38f, 0.42f, -0.29f);
            p.lineTo (0.42f, 0.25f);
            p.quadraticTo (0.18f, 0.18f, 0.0f, 0.32f);
            addPolyline (p, { { 0.0f, -0.3f }, { 0.0f, 0.32f } });
            break;
        default: // fallback circle
            p.addEllipse (-0.4f, -0.4f, 0.8f, 0.8f);
            break;
    }
    return p;
}

/** The whole table, built in one pass on first use (thread-safe), the fallback last. */
const std::array<juce::Path, kGlyphCount + 1>& glyphTable()
{
    // A function-local static: the lambda runs once, and later calls return the same array.
    // References to its paths therefore stay valid until the program shuts down.
    static const auto table = []
    {
        std::array<juce::Path, kGlyphCount + 1> paths;
        // The bound is inclusive, so the last pass asks for id 23, lands in the default case and
        // stores the circle in the extra slot.
        for (int id = 0; id <= kFallback; ++id)
            paths[(size_t) id] = buildGlyph (id);
        return paths;
    }();
    return table;
}

// Tells which glyphs get a filled body before their outline. The straight spokes of glyph 11
// enclose no area, so the fill adds nothing to them and only the strokes show them.
bool isSolidGlyph (int id) noexcept
{
    return id == 5 || id == 6 || id == 11 || id == 12 || id == 13 || id == 23;
}

/** The colour with its alpha byte set to the byte times the factor, rounded, at most 255. */
juce::Colour withScaledAlpha (juce::Colour c, int alphaByte, float factor)
{
    // The byte replaces the colour's own alpha and does not multiply it. An alpha byte of 255 with
    // a factor of 0.18 gives 45.9, stored as 46. The limit has to come before the narrowing cast,
    // which would wrap a larger value round to a faint one.
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) alphaByte * factor)));
}

juce::PathStrokeType softStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// Uses the smaller side for the radius, so the hexagon stays regular in oblong bounds. For 40 x 40
// the inset is 2.4, the remaining area 35.2 wide and the radius 15.84.
juce::Path badgeHexagon (juce::Rectangle<float> bounds)
{
    const auto inset = std::min (bounds.getWidth(), bounds.getHeight()) * 0.06f;
    const auto area = bounds.reduced (inset);
    const auto radius = 0.45f * std::min (area.getWidth(), area.getHeight());
    const auto centre = bounds.getCentre();
    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        const auto a = (float) k * kPi / 3.0f;
        const juce::Point<float> pt (centre.x + radius * std::cos (a), centre.y + radius * std::sin (a));
        k == 0 ? hexagon.startNewSubPath (pt) : hexagon.lineTo (pt);
    }
    hexagon.closeSubPath();
    return hexagon;
}
} // namespace

const juce::Path& getGlyphPath (int glyphId)
{
    const auto& table = glyphTable();
    // The range test runs on the signed id before the cast; a negative id cast first would become
    // a huge index.
    return table[(size_t) (glyphId >= 0 && glyphId < kGlyphCount ? glyphId : kFallback)];
}

// Passes fillPathNarrowed as the fill, so both overloads share one drawing routine and cannot
// drift apart.
void drawGlyph (juce::Graphics& g, juce::Rectangle<float> bounds, int glyphId, juce::Colour colour, float alpha, float phase)
{
    drawGlyph (g, bounds, glyphId, colour, alpha, phase, fillPathNarrowed);
}

void drawGlyph (juce::Graphics& g, juce::Rectangle<float> bounds, int glyphId, juce::Colour colour, float alpha, float phase,
                const GlyphShapeFill& fill)
{
    if (alpha <= 0.0f || bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;

    juce::Graphics::ScopedSaveState saved (g);
    // One path reused by all the strokes of this call. The callback gets a reference to it that
    // the next stroke overwrites, so a callback that wants to keep a shape must copy it. It
    // receives 8 shapes for a badge glyph, 3 for a solid one and 2 for a line glyph.
    juce::Path outline;
    const auto stroke = [&] (const juce::Path& path, const juce::PathStrokeType& type)
    {
        // As Graphics::strokePath strokes it: flattened for the context's pixel scale.
        outline.clear();
        type.createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
        fill (g, outline);
    };

    const auto smaller = std::min (bounds.getWidth(), bounds.getHeight());
    const auto centre = bounds.getCentre();
    const auto a = juce::jlimit (0.0f, 1.0f, alpha);
    const auto base = colour.withAlpha (colour.getFloatAlpha() * a);
    // The combined alpha as a byte, from which the layers below are scaled. An opaque colour at
    // alpha 0.4 gives 102, so at (0.4) yields 41, the highlight 97 and the shade 66.
    const int e = base.getAlpha();
    const auto at = [&colour, e] (float factor)
    { return withScaledAlpha (colour, e, factor); };
    const auto highlight = withScaledAlpha (colour.brighter (0.35f), e, 0.95f);
    const auto shade = withScaledAlpha (colour.darker (0.65f), e, 0.65f);

    if (glyphId == 15 || glyphId == 16)
    {
        const auto badge = badgeHexagon (bounds);
        // The backing follows the caller's alpha alone, so a translucent glyph colour does not
        // thin it.
        g.setColour (juce::Colours::black.withAlpha (a * 0.3f));
        fill (g, badge);
        g.setColour (at (0.18f));
        // Widths shrink as the layers go on: the broad faint stroke is the glow, and the narrow
        // bright ones must follow it or they would be covered. Widths are in the context's units
        // and do not grow with the glyph.
        stroke (badge, softStroke (2.6f));
        g.setColour (at (0.72f));
        stroke (badge, softStroke (1.15f));
        // Scales the highlight a second time. For an opaque colour at full alpha its byte is 242,
        // and 0.46 of that is 111.
        g.setColour (withScaledAlpha (highlight, highlight.getAlpha(), 0.46f));
        stroke (badge, softStroke (0.55f));

        auto symbol = getGlyphPath (glyphId);
        // Scales about the origin first and then moves to the centre; the other order would scale
        // the position too. With a smaller side of 40 the factor is 15.6, so an arm of the cross
        // reaches 3.2 from the centre on each axis, well inside the badge.
        symbol.applyTransform (juce::AffineTransform::scale (smaller * 0.5f * 0.78f).translated (centre));
        g.setColour (at (0.2f));
        fill (g, symbol);
        g.setColour (withScaledAlpha (shade, shade.getAlpha(), 0.42f));
        stroke (symbol, softStroke (2.4f));
        g.setColour (at (0.88f));
        stroke (symbol, softStroke (1.65f));
        g.setColour (withScaledAlpha (highlight, highlight.getAlpha(), 0.78f));
        stroke (symbol, softStroke (0.78f));
        return;
    }

    // Size swings between 0.95 and 1.05 of its rest value. The motions in phase have the rates
    // 0.9, 0.7 and 0.3, which all complete whole cycles every 20 pi, so a caller that wraps the
    // phase there causes no jump.
    const auto breathing = 1.0f + 0.05f * std::sin (0.9f * phase);
    const auto scale = smaller * 0.5f * 0.8f * breathing;
    float rotation = 0.0f;
    // These two keep turning as the phase grows, one full turn per 20.9 units of phase; the next
    // group only rocks, by at most 0.22 radians or about 12.6 degrees either way.
    if (glyphId == 10 || glyphId == 12)
        rotation = 0.3f * phase;
    else if (glyphId == 6 || glyphId == 7 || glyphId == 11)
        rotation = 0.22f * std::sin (0.7f * phase);

    // A copy, since the table's path is shared by all callers. Rotation comes before the move to
    // the centre, so the glyph turns in place and does not orbit the context's origin.
    auto path = getGlyphPath (glyphId);
    path.applyTransform (juce::AffineTransform::scale (scale).rotated (rotation).translated (centre));

    if (isSolidGlyph (glyphId))
    {
        // The darkened fill goes down first so that both outline strokes stay visible on top of
        // its edge.
        g.setColour (shade);
        fill (g, path);
        g.setColour (at (0.85f));
        stroke (path, softStroke (1.1f));
        g.setColour (highlight);
        stroke (path, softStroke (0.7f));
    }
    else
    {
        g.setColour (at (0.4f));
        stroke (path, softStroke (1.9f));
        g.setColour (highlight);
        stroke (path, softStroke (1.1f));
    }
}
} // namespace OMBRIX::UI
