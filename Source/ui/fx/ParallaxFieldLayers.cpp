/*
 * Draws the scope from back to front as translucent fills, hazes and strokes, with geometry
 * computed as fractions of one field rectangle. paintField runs the screen first, then the lower
 * and upper layers; the body-level functions derive the field through fieldRectangleOf, so the
 * layers of a paint agree on it. The layers share no state beyond the Graphics and the read-only
 * look, except that paintTrace returns a summary which paintCentroid needs, so the trace comes
 * first. levelLayerRows and centroidRows repeat the reach of the layers as plain numbers and must
 * change together with the sizes drawn here.
 */
#include "ui/fx/ParallaxFieldLayers.h"

#include "ui/fx/ParallaxFieldDrawing.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
using Rect = juce::Rectangle<float>;

// A NaN size compares false and so counts as no area, like a zero or negative one.
bool hasArea (Rect r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

/** A rectangle of the given centre and size, sizes clamped at 0. */
Rect centred (float cx, float cy, float w, float h) noexcept
{
    // Clamping comes before the halving, so a negative size collapses onto the centre: cx 10 with
    // w -4 gives x 10 and width 0, not x 12.
    w = juce::jmax (0.0f, w);
    h = juce::jmax (0.0f, h);
    return { cx - w / 2.0f, cy - h / 2.0f, w, h };
}

// The false asks for a linear gradient, not a radial one; past either end point the end colour
// simply continues, which the half-width gradients of the anchor and canopy bars rely on.
juce::ColourGradient linear (juce::Colour from, juce::Point<float> a, juce::Colour to, juce::Point<float> b)
{
    return juce::ColourGradient (from, a, to, b, false);
}

/** A rounded rectangle in g's current fill; nothing without area. */
void fillRounded (juce::Graphics& g, Rect r, float corner)
{
    if (hasArea (r))
        g.fillRoundedRectangle (r, juce::jmax (0.0f, corner));
}

/** A horizontal gradient from transparent white at the edge away from the side to c at the side's
    edge, over r: side > 0 puts the colour at the right. */
void fillTowardsSide (juce::Graphics& g, Rect r, float y, juce::Colour c, int side, float corner)
{
    if (! hasArea (r))
        return;
    // Both points share y, which keeps the gradient horizontal. For r from x 10 to 30, side 1 runs
    // from 10 to 30 and side -1 from 30 to 10.
    const juce::Point<float> inner (side > 0 ? r.getX() : r.getRight(), y), outer (side > 0 ? r.getRight() : r.getX(), y);
    g.setGradientFill (linear (juce::Colours::transparentWhite, inner, c, outer));
    fillRounded (g, r, corner);
}

// The path stays open and is stroked in g's current colour, so set the colour before calling.
void strokeCubic (juce::Graphics& g, juce::Point<float> start, juce::Point<float> c1, juce::Point<float> c2, juce::Point<float> end, float width)
{
    juce::Path p;
    p.startNewSubPath (start);
    p.cubicTo (c1, c2, end);
    g.strokePath (p, juce::PathStrokeType (width));
}
} // namespace

// Applies two insets: the screen's own border, the same 6 or 4 px that ScreenGeometry uses, then a
// margin inside it. Expanded that is 14 px at each side and 15 at top and bottom, so a 300 x 200
// body gives a 272 x 170 field; compact it is 10 px all round. A body too small for the insets
// gives a size of 0, which the layers skip.
juce::Rectangle<float> fieldRectangleOf (Rect r, bool expanded)
{
    const float i = expanded ? 6.0f : 4.0f;
    const Rect r2 (r.getX() + i, r.getY() + i, juce::jmax (0.0f, r.getWidth() - 2.0f * i), juce::jmax (0.0f, r.getHeight() - 2.0f * i));
    const float dx = expanded ? 8.0f : 6.0f, dy = expanded ? 9.0f : 6.0f;
    return { r2.getX() + dx, r2.getY() + dy, juce::jmax (0.0f, r2.getWidth() - 2.0f * dx), juce::jmax (0.0f, r2.getHeight() - 2.0f * dy) };
}

juce::Range<float> levelLayerRows (Rect body, bool expanded)
{
    const auto f = fieldRectangleOf (body, expanded);
    const float y = f.getY(), h = f.getHeight(), cy = f.getCentreY();
    // The backdrop (which the mid share tints) and the trace stay in the field. The largest extent
    // each haze takes at any level: the lens and the lobes at most 0.28 and 0.26
    // of the field's height from its middle, the column's 0.47, the canopy's over its top 0.14, the
    // anchor's 2.7 of its widest bar around a line between 0.18 and 0.82 of the height.
    const float bar = expanded ? 7.0f : 5.0f;
    // Only the rows matter here, so x is a dummy; the width of 1 keeps the rectangle from being
    // empty, as getUnion leaves empty rectangles out. The steps must equal those the layer passes
    // to fillHaze.
    const auto rows = [] (float top, float bottom, int steps)
    { return hazeBounds ({ 0.0f, top, 1.0f, juce::jmax (0.0f, bottom - top) }, steps); };
    // The column's 0.47 already covers the lens and the lobes, which use 4 steps too. The anchor
    // can leave the field: expanded with h 100 its haze spans -0.9 to 100.9 from the field's top,
    // before the growth by its steps.
    const auto reach = f.getUnion (rows (cy - 0.47f * h, cy + 0.47f * h, 4))
                           .getUnion (rows (y, y + 0.1392f * h, 3))
                           .getUnion (rows (y + 0.18f * h - 2.7f * bar, y + 0.82f * h + 2.7f * bar, 3));
    return { reach.getY(), reach.getBottom() };
}

void paintField (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    paintFieldScreen (g, r, look);
    paintFieldLayers (g, r, look);
}

namespace
{
/** The outlines and rectangles of the screen over r, shared by its ground and its finish. */
struct ScreenGeometry
{
    // Members are filled in order, since the inner outline, the span and the haze all derive from
    // inset. On a tiny body the clamps turn the sizes into 0 rather than negative values.
    ScreenGeometry (Rect r, const ParallaxFieldLook& look)
        : outer (makeCutCornerPath (r, look.pick (11.0f, 8.5f)))
    {
        const float i = look.pick (6.0f, 4.0f);
        inset = Rect (r.getX() + i, r.getY() + i, juce::jmax (0.0f, r.getWidth() - 2.0f * i), juce::jmax (0.0f, r.getHeight() - 2.0f * i));
        inner = makeCutCornerPath (inset, look.pick (8.0f, 6.0f));
        const float h2 = inset.getHeight();
        sheenWidth = juce::jmax (0.0f, inset.getWidth() - 12.0f);
        span = juce::jmax (0.0f, h2 - 12.0f);
        const float hz = juce::jmin (span, 0.32f * h2);
        // Anchored to the bottom, 6 px above the inset's lower edge. An inset 100 high gives a
        // span of 88 and hz 32, so the haze runs from 62 to 94 below the inset's top.
        haze = Rect (inset.getX() + 6.0f, inset.getY() + 6.0f + span - hz, sheenWidth, hz);
    }

    juce::Path outer, inner;
    Rect inset, haze;
    float sheenWidth = 0.0f, span = 0.0f;
};
} // namespace

void paintFieldScreen (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    paintFieldScreenGround (g, r, look);
    paintFieldScreenFinish (g, r, look);
}

void paintFieldScreenGround (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    // The tested rectangle includes the shadow, which is filled 2 px lower than the shape, and
    // half a pixel for soft edges.
    if (! hasArea (r) || ! reachesClip (g, r.getUnion (r.translated (0.0f, 2.0f)).expanded (0.5f)))
        return;
    const auto& c = look.colours;
    const ScreenGeometry s (r, look);
    const auto& r2 = s.inset;
    const float x2 = r2.getX(), y2 = r2.getY(), h2 = r2.getHeight();

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 56));
    g.fillPath (s.outer, juce::AffineTransform::translation (0.0f, 2.0f));
    g.setGradientFill (linear (c.screenTop.withAlpha ((juce::uint8) 245), r.getTopLeft(), juce::Colour (0xfc050a10), r.getBottomRight()));
    g.fillPath (s.outer);
    if (! s.inner.isEmpty())
    {
        g.setGradientFill (linear (c.screenTop.brighter (0.08f).withAlpha ((juce::uint8) 230), r2.getTopLeft(), c.screenBottom.withAlpha ((juce::uint8) 250),
                                   r2.getBottomRight()));
        g.fillPath (s.inner);
    }

    // Takes the top 34% of the inset but no more than the span, which is the smaller one below a
    // height of about 18 px: at 15 px the span is 3 and 34% would be 5.1.
    const Rect sheen (x2 + 6.0f, y2 + 6.0f, s.sheenWidth, juce::jmin (s.span, 0.34f * h2));
    if (hasArea (sheen))
    {
        g.setGradientFill (linear (look.dimmed (juce::Colours::white, 0.055f), sheen.getTopLeft(), juce::Colours::transparentWhite, sheen.getBottomLeft()));
        g.fillRoundedRectangle (sheen, 10.0f);
    }
}

void paintFieldScreenFinish (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const ScreenGeometry s (r, look);
    // The haze reaches beyond its own rectangle, so its grown bounds join the test; the 3 has to
    // match the steps given to fillHaze below.
    if (! reachesClip (g, r.expanded (0.5f).getUnion (hazeBounds (s.haze, 3))))
        return;
    fillHaze (g, s.haze, look.dimmed (c.primary, 0.06f + 0.08f * look.value (fieldDepth)), 3);

    // The rims come after the haze so that it cannot tint them. The inner rim keeps a fixed alpha,
    // while the outer one fades with the dim factor.
    g.setColour (c.rim.withAlpha ((juce::uint8) 235));
    g.strokePath (s.inner, juce::PathStrokeType (1.0f));
    g.setColour (look.dimmed (juce::Colours::white, 0.05f));
    g.strokePath (s.outer, juce::PathStrokeType (1.0f));
}

void paintFieldLayers (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    paintFieldLowerLayers (g, r, look);
    paintFieldUpperLayers (g, r, look);
}

void paintFieldLowerLayers (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    paintFieldBackLayer (g, r, look);
    paintFieldMiddleLayers (g, r, look);
}

void paintFieldBackLayer (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (hasArea (r))
        paintFieldBackdrop (g, fieldRectangleOf (r, look.expanded), look);
}

void paintFieldMiddleLayers (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto f = fieldRectangleOf (r, look.expanded);
    paintMixLens (g, f, look);
    paintPrecedenceLean (g, f, look);
    paintAnchorLine (g, f, look);
}

// The order is fixed: paintCentroid needs the summary that paintTrace returns, and its marker
// belongs on top of the trace. A null strokes passes null to both layers that can use one. A body
// without area returns a default summary, whose valid is false and whose centroid is 0, 0 rather
// than the field's centre.
TraceSummary paintFieldUpperLayers (juce::Graphics& g, Rect r, const ParallaxFieldLook& look, FieldStrokes* strokes)
{
    if (! hasArea (r))
        return {};
    const auto f = fieldRectangleOf (r, look.expanded);
    paintEnergyLobes (g, f, look);
    paintAirCanopy (g, f, look, strokes != nullptr ? &strokes->canopy : nullptr);
    paintCenterColumn (g, f, look);
    const auto summary = paintTrace (g, f, look, strokes != nullptr ? &strokes->trace : nullptr);
    paintCentroid (g, f, look, summary);
    return summary;
}

void paintFieldBackdrop (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float x = f.getX(), y = f.getY(), w = f.getWidth(), h = f.getHeight(), cx = f.getCentreX(), cy = f.getCentreY();
    const float width = look.value (fieldWidth), depth = look.value (fieldDepth), mix = look.value (fieldMix);
    // The saved state restores the clip on return. Without it the layers painted afterwards, such
    // as the lobes whose hazes spread past the field, would be cut at its edges.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (f.toNearestInt());

    // With the slots at 1 the core is 0.82 of the width and 0.54 of the height. The inner haze and
    // the second ellipse are fractions of these, so they scale along.
    const float ew = (0.54f + 0.18f * width + 0.1f * look.value (fieldBloom)) * w, eh = (0.38f + 0.16f * depth) * h;
    const auto core = centred (cx, cy, ew, eh);
    fillHaze (g, core, look.dimmed (c.primary, 0.05f + 0.05f * width), 4);
    fillHaze (g, centred (cx, cy, 0.56f * ew, 0.8f * eh), backdropMidHazeColour (look), 4);
    g.setColour (look.dimmed (c.primary, 0.06f + 0.14f * mix + 0.04f * width));
    g.drawEllipse (core, 1.0f);
    g.setColour (look.dimmed (c.secondary, 0.05f + 0.16f * mix + 0.04f * look.value (fieldAir)));
    g.drawEllipse (centred (cx, cy, 0.76f * ew, 0.68f * eh), 1.0f);

    const int guides = look.expanded ? 4 : 3;
    for (int i = 0; i < guides; ++i)
    {
        g.setColour (look.dimmed (c.primary, i == 1 ? 0.085f : 0.042f));
        // Guides divide the band from 0.16 to 0.84 of the height evenly: three lie at 0.33, 0.5
        // and 0.67, four at 0.296, 0.432, 0.568 and 0.704. Rounding to whole coordinates keeps a 1
        // px line from smearing over two rows.
        g.fillRect (Rect (x, (float) juce::roundToInt (y + 0.16f * h + 0.68f * h * (float) (i + 1) / (float) (guides + 1)), w, 1.0f));
    }
    for (int i = 1; i <= 3; ++i)
    {
        g.setColour (i == 2 ? look.dimmed (c.secondary, 0.12f) : look.dimmed (c.primary, 0.04f));
        g.fillRect (Rect ((float) juce::roundToInt (x + 0.25f * (float) i * w), y, 1.0f, h));
    }
    g.setColour (look.dimmed (juce::Colours::white, 0.015f));
    const float scanStep = look.pick (8.0f, 7.0f);
    // Starts 3 px down and steps by a fixed pixel distance, so the number of scan lines grows with
    // the height: a compact field 20 px high gets them at 3, 10 and 17.
    for (float sy = y + 3.0f; sy < y + h; sy += scanStep)
        g.fillRect (Rect (x, sy, w, 1.0f));

    // Wide fields get stronger curves: 272 x 170 gives 0.05 + 0.04 x 1.6 = 0.114. The floor of 1
    // keeps the division bounded for a field less than a pixel high.
    g.setColour (look.dimmed (c.primary, 0.05f + 0.04f * w / juce::jmax (h, 1.0f)));
    // Draws a mirrored pair, above and below the middle. A cubic reaches three quarters of the way
    // to its two level control points, so 0.28 of the height bulges by 0.21.
    for (const float sign : { -1.0f, 1.0f })
        strokeCubic (g, { x + 0.1f * w, cy }, { x + 0.22f * w, cy + sign * 0.28f * h }, { x + 0.78f * w, cy + sign * 0.28f * h }, { x + 0.9f * w, cy }, 1.0f);
}

// The alpha runs from 0.05 to 0.12 over the share's range, before the dim factor.
// paintFieldBackdrop takes its colour from here, so the two cannot drift apart.
juce::Colour backdropMidHazeColour (const ParallaxFieldLook& look)
{
    return look.dimmed (look.colours.blend, 0.05f + 0.07f * look.value (fieldMidShare));
}

void paintMixLens (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float w = f.getWidth(), h = f.getHeight(), cx = f.getCentreX(), cy = f.getCentreY();
    const float m = juce::jlimit (0.0f, 1.0f, look.value (fieldMix));
    // Mix 0.5 and level 0.4 give a height of 0.18 + 0.08 + 0.024 = 0.284 of the field and a width
    // of 0.45. At full mix and level the height is 0.4; with the outer haze's 0.08 above and below
    // that makes the 0.28 from the middle noted in levelLayerRows.
    const float lh = (0.18f + 0.16f * m + 0.06f * juce::jmax (0.02f, look.level)) * h, lw = (0.34f + 0.22f * m) * w;
    const float lx = cx - lw / 2.0f, ly = cy - lh / 2.0f;
    const float hx = (0.05f + 0.03f * m) * w;
    fillHaze (g, { lx - hx, ly - 0.08f * h, juce::jmax (0.0f, lw + 2.0f * hx), juce::jmax (0.0f, lh + 0.16f * h) }, look.dimmed (c.primary, 0.03f + 0.12f * m), 4);
    fillHaze (g, { lx, ly, lw, lh }, look.dimmed (c.blend, 0.02f + 0.1f * m), 3);

    juce::Path lens;
    // Two cubics meet at the same tips, so the outline closes without closeSubPath. The control
    // points lie 0.32 of lh from the middle, hence the lens bulges 0.24 of lh each way.
    lens.startNewSubPath (lx + 0.16f * lw, cy);
    lens.cubicTo (lx + 0.28f * lw, ly + 0.18f * lh, lx + 0.72f * lw, ly + 0.18f * lh, lx + 0.84f * lw, cy);
    lens.cubicTo (lx + 0.72f * lw, ly + 0.82f * lh, lx + 0.28f * lw, ly + 0.82f * lh, lx + 0.16f * lw, cy);
    strokeGlow (g, lens, look.dimmed (c.secondary, 0.06f + 0.15f * m), look.pick (1.4f, 1.1f), 3);
}

void paintPrecedenceLean (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    // Maps the slot from 0..1 to -1..1 with 0.5 as neutral: 0.75 gives lean 0.5, strength 0.5 and
    // the right side.
    const float lean = juce::jlimit (-1.0f, 1.0f, (look.value (fieldPrecedence) - 0.5f) * 2.0f);
    const float strength = std::abs (lean);
    // Nothing is drawn for slot values within about 0.01 of 0.5. The negated comparison also
    // rejects a NaN strength, which a plain strength <= 0.02 would let through.
    if (! hasArea (f) || ! (strength > 0.02f))
        return;
    const auto& c = look.colours;
    const int side = lean >= 0.0f ? 1 : -1;
    const float w = f.getWidth(), h = f.getHeight(), cy = f.getCentreY();
    const float bx = f.getX() + 0.07f * w, bw = 0.86f * w, by = f.getY() + 0.18f * h, bh = 0.64f * h;

    const float ww = (0.1f + 0.12f * strength) * bw;
    // The centre sits 0.42 of the wedge's width inside the band's edge, so 0.08 of it sticks out.
    // Even the widest wedge ends at about 0.945 of the field's width.
    const float wedgeCentre = side > 0 ? bx + bw - 0.42f * ww : bx + 0.42f * ww;
    fillTowardsSide (g, { wedgeCentre - ww / 2.0f, by, ww, bh }, cy, look.dimmed (c.primary, 0.05f + 0.18f * strength), side, 0.16f * ww);

    const float sh = (0.08f + 0.08f * strength) * bh;
    // The streak is 0.58 of the band wide and shifts from the band's middle towards the side, by
    // 0.085 of the band at strength 0.5.
    const float streakLeft = bx + bw / 2.0f - 0.29f * bw + (float) side * bw * (0.06f + 0.05f * strength);
    fillTowardsSide (g, { streakLeft, cy - sh / 2.0f, 0.58f * bw, sh }, cy, look.dimmed (c.text, 0.05f + 0.14f * strength), side, sh / 2.0f);

    g.setColour (look.dimmed (c.secondary, 0.18f + 0.3f * strength));
    // The marker is 2 px wide and leaves 1 px to the band's edge on either side, hence the offsets
    // of -3 and +1.
    fillRounded (g, { side > 0 ? bx + bw - 3.0f : bx + 1.0f, cy - 0.13f * bh, 2.0f, 0.26f * bh }, 1.0f);
}

void paintAnchorLine (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float y = f.getY(), w = f.getWidth(), h = f.getHeight(), cx = f.getCentreX();
    const float an = juce::jlimit (0.0f, 1.0f, look.value (fieldAnchor)), lv = juce::jmax (0.05f, look.level);
    // A higher anchor lifts the line: 1 puts it at 0.18 of the height, 0.75 at 0.34 and 0 at 0.82.
    const float ly = y + 0.18f * h + 0.64f * h * (1.0f - an);
    // The level sets the thickness, 5 px expanded and 3.5 px compact at level 0.5. At level 1
    // these are the 7 and 5 px that levelLayerRows uses as the widest bar, and the haze below
    // reaches 2.7 of them each way.
    const float t = look.expanded ? 4.0f * lv + 3.0f : 3.0f * lv + 2.0f;
    const float bw = 0.78f * w, bx = cx - bw / 2.0f;
    fillHaze (g, { bx - 0.05f * w, ly - t / 2.0f - 2.2f * t, juce::jmax (0.0f, bw + 0.1f * w), juce::jmax (0.0f, 5.4f * t) },
              look.dimmed (c.primary, 0.05f + 0.08f * lv + 0.06f * an), 3);

    const Rect bar (bx, ly - t / 2.0f, bw, t);
    // Two fills over the same bar: the first rises from the left end to the middle and holds its
    // colour to the right end, the second fades out from left to right. Together they colour both
    // ends differently.
    g.setGradientFill (linear (juce::Colours::transparentWhite, { bx, ly }, look.dimmed (c.secondary, 0.26f + 0.24f * lv), { bx + bw / 2.0f, ly }));
    fillRounded (g, bar, t / 2.0f);
    g.setGradientFill (linear (look.dimmed (c.primary, 0.18f + 0.18f * an), { bx, ly }, juce::Colours::transparentWhite, { bx + bw, ly }));
    fillRounded (g, bar, t / 2.0f);

    g.setColour (look.dimmed (c.text, 0.32f + 0.18f * lv));
    for (const float tickX : { bx + 1.0f, bx + bw - 3.0f })
        fillRounded (g, { tickX, ly - 1.5f * t, 2.0f, 3.0f * t }, 1.0f);
}

void paintEnergyLobes (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float w = f.getWidth(), h = f.getHeight(), cx = f.getCentreX(), cy = f.getCentreY();
    // Clamps a slot to 0..1 for the sizes and alphas below. The skew is clamped to -1..1 instead,
    // since its sign picks the side, and the depth is taken as it is.
    const auto unit = [&look] (ParallaxSlot s)
    { return juce::jlimit (0.0f, 1.0f, look.value (s)); };
    const float wd = unit (fieldWidth), bl = unit (fieldBloom), sd = unit (fieldSideShare), md = unit (fieldMidShare), mx = unit (fieldMix);
    const float sk = juce::jlimit (-1.0f, 1.0f, look.value (fieldSkew)) * 0.14f, p = look.pulse, depth = look.value (fieldDepth);

    // At full slots lw is 0.53 of the width; with the centres 0.34 from the middle, a lobe passes
    // the field's side edges. No clip is set here, so that spill stays visible.
    const float lw = (0.15f + 0.14f * wd + 0.1f * bl + 0.06f * sd + 0.08f * mx) * w;
    const float lh = (0.24f + 0.1f * depth + 0.18f * juce::jmax (0.02f, look.level)) * h;
    const float d = (0.18f + 0.16f * wd) * w;
    // The skew moves size from one lobe to the other: at skew 1 the left is 0.86 of lw and the
    // right 1.14. The pulse scales all three alphas, so at 0 the lobes vanish.
    fillHaze (g, centred (cx - d, cy, lw * (1.0f - sk), lh), look.dimmed (c.primary, (0.08f + 0.08f * sd + 0.1f * mx) * p), 4);
    fillHaze (g, centred (cx + d, cy, lw * (1.0f + sk), lh), look.dimmed (c.secondary, (0.1f + 0.08f * wd + 0.12f * mx) * p), 4);
    fillHaze (g, centred (cx, cy, (0.18f + 0.12f * md + 0.14f * mx) * w, (0.2f + 0.12f * depth + 0.05f * mx) * h),
              look.dimmed (c.blend, (0.06f + 0.08f * md + 0.1f * mx) * p), 4);
}

void paintAirCanopy (juce::Graphics& g, Rect f, const ParallaxFieldLook& look, KeptStrokes* arcStrokes)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float x = f.getX(), y = f.getY(), w = f.getWidth(), h = f.getHeight();
    const float ar = juce::jlimit (0.0f, 1.0f, look.value (fieldAir)), lv = juce::jmax (0.03f, look.level);
    // The canopy's height comes to 0.58 x 0.24 = 0.1392 of the field, the number levelLayerRows
    // uses for its rows.
    const float bx = x + 0.08f * w, bw = 0.84f * w, ch = 0.58f * juce::jmin (h, 0.24f * h);
    fillHaze (g, { bx, y, bw, ch }, look.dimmed (c.secondary, 0.02f + 0.08f * ar), 3);

    const float rt = 1.0f + 1.4f * ar + 0.8f * lv;
    const float ry = y + 0.82f * ch;
    // The gradient ends at the middle and its colour holds from there, so only the left half of
    // the bar fades in.
    g.setGradientFill (linear (juce::Colours::transparentWhite, { bx, ry }, look.dimmed (c.text, 0.08f + 0.24f * ar + 0.08f * lv), { bx + bw / 2.0f, ry }));
    fillRounded (g, { bx, ry - rt / 2.0f, bw, rt }, rt / 2.0f);

    juce::Path arc;
    // More air moves the control points up, from 0.18 to 0.08 of the canopy's height, so the arc's
    // top rises from about 0.385 to 0.31 below the field's top edge, in canopy heights.
    const float controlY = y + (0.18f - 0.1f * ar) * ch;
    arc.startNewSubPath (bx + 0.08f * bw, y + ch);
    arc.cubicTo (bx + 0.22f * bw, controlY, bx + 0.78f * bw, controlY, bx + 0.92f * bw, y + ch);
    // The arc reads the air alone: it holds while the level moves the bar beneath it.
    strokeGlow (g, arc, look.dimmed (c.secondary, 0.04f + 0.12f * ar), look.pick (1.15f, 0.95f), 2, arcStrokes);
}

void paintCenterColumn (juce::Graphics& g, Rect f, const ParallaxFieldLook& look)
{
    if (! hasArea (f))
        return;
    const auto& c = look.colours;
    const float w = f.getWidth(), h = f.getHeight();
    const float lock = juce::jlimit (0.0f, 1.0f, look.value (fieldCenterLock));
    // The 8 px floor wins on narrower fields: at a width of 272 the column is 8 px with lock 0 and
    // about 9.8 px with lock 1. Its height grows from 0.56 to 0.74 of the field, and the haze adds
    // 0.1 at each end, which makes the 0.47 in levelLayerRows.
    const auto column = centred (f.getCentreX(), f.getCentreY(), juce::jmax (8.0f, (0.01f + 0.026f * lock) * w), (0.56f + 0.18f * lock) * h);
    const float cl = column.getX(), ct = column.getY(), cw = column.getWidth(), chh = column.getHeight();
    fillHaze (g, { cl - 0.06f * w, ct - 0.1f * h, juce::jmax (0.0f, cw + 0.12f * w), juce::jmax (0.0f, chh + 0.2f * h) },
              look.dimmed (c.secondary, 0.1f + 0.12f * lock + 0.06f * look.level), 4);
    if (hasArea (column))
    {
        g.setGradientFill (linear (look.dimmed (juce::Colours::white, 0.18f + 0.22f * lock), column.getTopLeft(), look.dimmed (c.secondary, 0.3f + 0.26f * lock),
                                   column.getBottomLeft()));
        fillRounded (g, column, 0.52f * cw);
    }
    const Rect core (cl + 0.22f * cw, ct + 0.04f * chh, 0.56f * cw, 0.92f * chh);
    if (hasArea (core))
    {
        g.setGradientFill (linear (look.dimmed (juce::Colours::white, 0.42f + 0.14f * lock), core.getTopLeft(), juce::Colours::transparentWhite, core.getBottomLeft()));
        fillRounded (g, core, core.getWidth() / 2.0f);
    }
}

// Plots each sample pair as a point, side signal across and mid signal upwards. Without a block, a
// channel or an area the path stays empty and the summary holds the field's centre. A silent block
// still yields a path, but valid stays false because no point carries weight.
FieldTrace traceOf (Rect f, const ParallaxFieldLook& look)
{
    const float w = f.getWidth(), h = f.getHeight(), cx = f.getCentreX(), cy = f.getCentreY();
    FieldTrace trace;
    auto& summary = trace.summary;
    summary.centroidX = cx;
    summary.centroidY = cy;
    const auto* block = look.block;
    const int channels = block == nullptr ? 0 : juce::jlimit (0, VisualizerAudioFrame::kMaxChannels, block->numChannels);
    const int n = VisualizerAudioFrame::kNumSamples;
    if (channels == 0 || ! hasArea (f))
        return trace;

    const auto& left = block->samples[0];
    // A mono block reads its one channel twice, so the side signal is 0 and the trace becomes a
    // straight line, upright unless the precedence tilts it.
    const auto& right = block->samples[channels > 1 ? 1 : 0];
    const int points = juce::jmax (1, juce::jmin (look.expanded ? 320 : 190, n));
    // The division rounds down, so points is a target and not a cap: 1000 samples for 320 points
    // would give step 3 and 334 vertices. The floors of 1 keep the division and the loop's advance
    // valid.
    const int step = juce::jmax (1, n / points);

    const float width = look.value (fieldWidth), bloom = look.value (fieldBloom), depth = look.value (fieldDepth);
    const float sideGain = 0.85f + 0.95f * width + 0.35f * bloom, midGain = 0.84f + 0.52f * depth;
    const float xScale = (0.24f + 0.13f * width + 0.06f * bloom) * w;
    const float yScale = (1.0f - 0.26f * look.value (fieldCenterLock)) * (0.3f + 0.11f * depth) * h;
    const float tilt = (look.value (fieldPrecedence) - 0.5f) * 0.18f, xOffset = 0.06f * w * look.value (fieldSkew);

    double total = 0.0, weightedX = 0.0, weightedY = 0.0;
    float peak = 0.0f;
    for (int i = 0; i < n; i += step)
    {
        // A non-finite sample is drawn as silence rather than poisoning the whole path.
        const auto l = std::isfinite (left[(size_t) i]) ? left[(size_t) i] : 0.0f;
        const auto r = std::isfinite (right[(size_t) i]) ? right[(size_t) i] : 0.0f;
        // With width, bloom, depth, lock and skew at 0 and precedence at 0.5, l 0.5 and r -0.5
        // give side 0.425, mid 0 and weight 0.51; the point lies 0.102 of the field's width right
        // of the centre.
        const float side = (l - r) / 2.0f * sideGain, mid = (l + r) / 2.0f * midGain;
        const float weight = juce::jlimit (0.0f, 1.0f, 1.2f * std::abs (side) + 0.8f * std::abs (mid));
        const float my = mid * yScale;
        // Screen y grows downwards, so a positive mid is subtracted to go up. Samples are not
        // clamped, so loud ones can leave the field; paintTrace clips them.
        const float px = cx + xOffset + side * xScale + my * tilt, py = cy - my + side * xScale * tilt * 0.06f;
        if (i == 0)
            trace.path.startNewSubPath (px, py);
        else
            trace.path.lineTo (px, py);
        total += weight;
        weightedX += (double) weight * px;
        weightedY += (double) weight * py;
        peak = juce::jmax (peak, weight);
    }
    // Guards the division: with a total of 0 the centroid stays at the field's centre.
    if (total > 0.0)
    {
        summary.centroidX = (float) (weightedX / total);
        summary.centroidY = (float) (weightedY / total);
        summary.spread = juce::jlimit (0.0f, 1.0f, (float) (total / points * 2.2));
        summary.peak = peak;
        summary.valid = true;
    }
    return trace;
}

TraceSummary paintTrace (juce::Graphics& g, Rect f, const ParallaxFieldLook& look, KeptStrokes* strokes)
{
    const auto trace = traceOf (f, look);
    const auto& summary = trace.summary;
    if (trace.path.isEmpty())
        return summary;

    const auto& c = look.colours;
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (f.toNearestInt());
    const float air = look.value (fieldAir), mix = look.value (fieldMix);
    // Without the owner's kept strokes a paint's own renders the glow the same way, once.
    KeptStrokes ownStrokes;
    auto& through = strokes != nullptr ? *strokes : ownStrokes;
    const auto stroke = [&] (juce::Colour colour, const juce::PathStrokeType& type)
    { through.stroke (g, colour, type); };
    // begin comes before the strokes, which pass only a colour and a type and so take their path
    // from it. The wide glows go first, the thin core line last and on top.
    through.begin (g, trace.path, f.toNearestInt());
    forEachGlowStroke (look.dimmed (c.blend, 0.14f + 0.18f * air + 0.1f * mix), look.pick (1.65f, 1.3f), 3, stroke);
    forEachGlowStroke (look.dimmed (c.primary, 0.16f + 0.28f * mix), look.pick (1.1f, 0.9f), 2, stroke);
    stroke (look.dimmed (c.secondary, 0.56f + 0.22f * mix + 0.18f * air),
            juce::PathStrokeType (look.pick (1.28f, 1.04f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (summary.valid)
    {
        const float radius = look.pick (2.6f, 2.0f);
        g.setColour (look.dimmed (c.text, 0.38f + 0.22f * summary.peak));
        g.fillEllipse (centred (summary.centroidX, summary.centroidY, 2.0f * radius, 2.0f * radius));
    }
    return summary;
}

juce::Range<float> centroidRows (Rect f, const ParallaxFieldLook& look, const TraceSummary& summary)
{
    if (! summary.valid)
        return {};
    // The line from the field's middle, the haze around the marker (2.8 of its radius, grown by its
    // three steps) and the ring 2 px out from the dot.
    const float r = look.pick (5.0f, 4.0f);
    // Radius, the factor 2.8 and the 3 steps repeat those of paintCentroid. The ring's 2.5 is its
    // 2 px distance plus half of its 1 px stroke.
    const auto haze = hazeBounds (centred (summary.centroidX, summary.centroidY, 2.8f * r, 2.8f * r), 3);
    const auto ring = centred (summary.centroidX, summary.centroidY, 2.0f * r, 2.0f * r).expanded (2.5f);
    // The field's middle takes part because the marker's line starts there, however far away the
    // marker is.
    const float top = juce::jmin (f.getCentreY(), haze.getY(), ring.getY()) - 1.0f;
    const float bottom = juce::jmax (f.getCentreY(), haze.getBottom(), ring.getBottom()) + 1.0f;
    return { top, bottom };
}

// Draws nothing for an invalid summary, where centroidRows is empty as well. The line goes first,
// so the haze and the dot cover its end. Unlike the trace, the marker is not clipped to the field.
void paintCentroid (juce::Graphics& g, Rect f, const ParallaxFieldLook& look, const TraceSummary& summary)
{
    if (! summary.valid)
        return;
    const auto& c = look.colours;
    const float r = look.pick (5.0f, 4.0f), x = summary.centroidX, y = summary.centroidY;
    g.setColour (look.dimmed (c.primary, 0.1f));
    g.drawLine (f.getCentreX(), f.getCentreY(), x, y, 1.0f);
    fillHaze (g, centred (x, y, 2.8f * r, 2.8f * r), look.dimmed (c.primary, 0.12f + 0.1f * summary.spread), 3);
    const auto dot = centred (x, y, 2.0f * r, 2.0f * r);
    g.setGradientFill (linear (look.dimmed (c.text, 0.92f), dot.getTopLeft(), look.dimmed (c.secondary, 0.88f), dot.getBottomLeft()));
    g.fillEllipse (dot);
    g.setColour (look.dimmed (juce::Colours::white, 0.35f));
    g.drawEllipse (dot.expanded (2.0f), 1.0f);
}
} // namespace Vavavovuz
