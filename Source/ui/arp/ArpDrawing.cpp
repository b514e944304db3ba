/*
 * Builds the page's card, well, bevel and texture effects by laying translucent strokes and fills
 * over one another. A card takes its outline from the chamfer function, fills it, adds an inner
 * panel when there is room, and finishes with the bevel, so the later layers rely on covering the
 * earlier ones. The well is rounded rather than chamfered and draws its own inner edges. Shadows
 * and halos reach past the given rectangle, so a caller that clips tightly loses them.
 */
#include "ui/arp/ArpDrawing.h"

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/ChromeDrawing.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;
} // namespace

juce::Path makeArpChamferPath (juce::Rectangle<float> r, float cut)
{
    // The cap keeps two opposite cuts from using up a short side: a 20 by 10 rectangle with a cut
    // of 5 is cut by 2.8, which leaves 4.4 of the short side straight.
    return makeOctagonPath (r, cut < 0.0f ? 0.0f : juce::jmin (cut, 0.28f * juce::jmin (r.getWidth(), r.getHeight())));
}

void drawArpBevel (juce::Graphics& g, juce::Rectangle<float> r, float cut, juce::Colour light, juce::Colour dark, float t)
{
    // The inset is 0.65 of the thickness but at least 1 px, so it stays at 1 until the thickness
    // passes about 1.54.
    const auto i = 0.65f * t > 1.0f ? 0.65f * t : 1.0f;
    const auto x = r.getX() + i, y = r.getY() + i;
    const auto w = juce::jmax (0.0f, r.getWidth() - 2.0f * i), h = juce::jmax (0.0f, r.getHeight() - 2.0f * i);
    // For cuts of 1 or more the two gaps take at most 48% of the shorter side, so a line's ends
    // cannot swap over. A 40 by 20 rectangle at thickness 1 is inset to 38 by 18, and a cut of 6
    // becomes a gap of 4.32.
    const auto gap = cut < 1.0f ? 1.0f : juce::jmin (cut, 0.24f * juce::jmin (w, h));
    g.setColour (light);
    g.drawLine (x + gap, y, x + w - gap, y, t);
    g.drawLine (x, y + gap, x, y + h - gap, t);
    g.setColour (dark);
    g.drawLine (x + gap, y + h, x + w - gap, y + h, t);
    g.drawLine (x + w, y + gap, x + w, y + h - gap, t);
}

void drawArpCard (juce::Graphics& g, juce::Rectangle<float> r, const ArpPalette& P, float k, bool recessed, bool raised)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto outer = makeArpChamferPath (r, k);

    // Recessed wins when both flags are set, so such a card gets the outline below and no drop
    // shadow.
    if (raised && ! recessed)
    {
        juce::DropShadow (alphaTimes (P[E::shadow], 0.92f), 8, { 0, 3 }).drawForPath (g, outer);
    }
    else
    {
        g.setColour (alphaTimes (P[E::shadow], recessed ? 0.54f : 0.32f));
        // The stroke is centred on the outline and the body fill then covers its inner half, so
        // about 1.1 px (recessed) or 0.9 px (flat) shows outside.
        g.strokePath (outer, juce::PathStrokeType (recessed ? 2.2f : 1.8f));
    }

    const auto start = recessed ? P[E::wellDeep] : P[E::surface];
    const auto end = recessed ? P[E::well] : P[E::surfaceDeep];
    juce::ColourGradient body (start, x + w * 0.5f, y, end, x + w * 0.5f, y + h, false);
    // The blend is uneven on purpose of shape: 42% of the way down, the colour has moved only 24%
    // towards the end colour, so the top tone holds longer.
    body.addColour (0.42, start.interpolatedWith (end, 0.24f));
    body.addColour (0.78, end.interpolatedWith (P[E::wellDeep], recessed ? 0.05f : 0.1f));
    g.setGradientFill (body);
    g.fillPath (outer);

    // Small cards skip the inner panel. Just above the limit, a raised card's 3.4 px margins leave
    // a panel of about 23 by 15. Flat cards get the panel too, but without its bevel.
    if (! recessed && w > 30.0f && h > 22.0f)
    {
        const auto m = raised ? 3.4f : 2.5f;
        const juce::Rectangle<float> inner (x + m, y + m, juce::jmax (0.0f, w - 2.0f * m), juce::jmax (0.0f, h - 2.0f * m));
        // Taking the margin off the cut keeps the two chamfers in step: a raised card cut by 8 has
        // a panel cut by 4.6.
        const auto innerCut = juce::jmax (2.0f, k - m);
        const auto innerPath = makeArpChamferPath (inner, innerCut);
        if (raised)
        {
            g.setColour (alphaTimes (P[E::shade], 0.62f));
            g.strokePath (innerPath, juce::PathStrokeType (2.2f));
        }
        const auto a = P[E::surface].interpolatedWith (P[E::well], raised ? 0.15f : 0.06f);
        const auto b = P[E::surfaceDeep].interpolatedWith (P[E::wellDeep], raised ? 0.24f : 0.1f);
        juce::ColourGradient panel (a, inner.getTopLeft(), b, inner.getBottomRight(), false);
        panel.addColour (0.54, a.interpolatedWith (b, 0.4f));
        g.setGradientFill (panel);
        g.fillPath (innerPath);
        if (raised)
            drawArpBevel (g, inner, innerCut, alphaTimes (P[E::bevelLight], 0.62f), alphaTimes (P[E::shade], 0.58f), 0.78f);
    }

    g.setColour (P[E::hairline]);
    g.strokePath (outer, juce::PathStrokeType (0.65f));

    if (recessed)
    {
        // Shade goes in as the light colour and bevelLight as the dark one, which turns the bevel
        // inside out. The early return leaves out the sheen line.
        drawArpBevel (g, r, k, alphaTimes (P[E::shade], 0.72f), alphaTimes (P[E::bevelLight], 0.42f), 1.0f);
        return;
    }
    drawArpBevel (g, r, k, P[E::bevelLight], alphaTimes (P[E::shade], 0.72f), 1.0f);
    const auto a = x + k + 12.0f;
    // The sheen covers 23% of the width but stops 12 px short of the right chamfer. With x 0,
    // width 100 and cut 6 it runs from 18 to 41; at width 30 the end falls at 12, before the
    // start, and nothing is drawn.
    const auto b = juce::jmin (a + 0.23f * w, x + w - k - 12.0f);
    if (a < b)
    {
        g.setColour (alphaTimes (P[E::sheen], raised ? 1.0f : 0.76f));
        g.drawLine (a, y + 1.5f, b, y + 1.5f, 0.8f);
    }
}

juce::Colour readableOnArpWell (juce::Colour text, const ArpPalette& P)
{
    // The two grounds are the ends of the gradient in drawArpWell. The foot is checked last, on
    // the colour already adjusted for the top.
    return readableOn (readableOn (text, P[E::wellDeep]), P[E::well]);
}

void drawArpWell (juce::Graphics& g, juce::Rectangle<float> r, const ArpPalette& P, float c)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    g.setColour (alphaTimes (P[E::shadow], 0.72f));
    // The radius grows by the same 1.25 px as the sides, so the halo keeps an even width round the
    // corners.
    g.fillRoundedRectangle (x - 1.25f, y - 1.25f, juce::jmax (0.0f, w + 2.5f), juce::jmax (0.0f, h + 2.5f), c + 1.25f);

    g.setGradientFill (juce::ColourGradient (P[E::wellDeep], x + w * 0.5f, y, P[E::well], x + w * 0.5f, y + h, false));
    g.fillRoundedRectangle (x, y, w, h, c);

    const auto ix = x + 0.8f, iy = y + 0.8f;
    const auto iw = juce::jmax (0.0f, w - 1.6f), ih = juce::jmax (0.0f, h - 1.6f);
    // Edge lines cover only the straight part between the corners and are left out when there is
    // none: a 20 px wide well with radius 3 gets a 12.4 px line. Rounding the position keeps the 1
    // px line on whole coordinates.
    const auto horizontal = [&] (float atY)
    {
        if (iw - 2.0f * c > 0.0f)
            g.fillRect (ix + c, (float) juce::roundToInt (atY), iw - 2.0f * c, 1.0f);
    };
    const auto vertical = [&] (float atX)
    {
        if (ih - 2.0f * c > 0.0f)
            g.fillRect ((float) juce::roundToInt (atX), iy + c, 1.0f, ih - 2.0f * c);
    };
    g.setColour (alphaTimes (P[E::shade], 0.78f));
    horizontal (iy);
    vertical (ix);
    g.setColour (alphaTimes (P[E::bevelLight], 0.45f));
    horizontal (iy + ih);
    vertical (ix + iw);

    g.setColour (P[E::hairline]);
    g.drawRoundedRectangle (x, y, w, h, c, 0.55f);
}

void drawArpHexTexture (juce::Graphics& g, juce::Rectangle<float> r, const ArpPalette& P, float cellSize, float strength)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // Written as a negated test so that a NaN size or strength also returns here.
    if (! (w > 0.0f && h > 0.0f && strength > 0.0f))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (r.toNearestInt());

    const auto s = juce::jmax (cellSize, 8.0f);
    const auto q = s * std::sqrt (3.0f) * 0.5f;
    const auto a = alphaTimes (P[E::shade], 0.24f * strength);
    const auto b = alphaTimes (P[E::bevelLight], 0.18f * strength);
    const auto radius = 0.44f * s;

    juce::Path hexagons;
    int row = 0;
    // Rows and columns start before the bounds and run past them, so the clip cuts through
    // hexagons at the edges instead of leaving a bare margin.
    for (auto cy = y - s; cy < y + h + s; cy += 0.75f * s, ++row)
    {
        for (auto cx = x - q + ((row % 2) != 0 ? q * 0.5f : 0.0f); cx < x + w + q; cx += 2.0f * q)
        {
            for (int k = 0; k < 6; ++k)
            {
                // Angle 0 puts the first vertex straight above the centre; the others follow
                // clockwise in steps of 60 degrees.
                const auto angle = (float) k * juce::MathConstants<float>::pi / 3.0f;
                const juce::Point<float> vertex (cx + std::sin (angle) * radius, cy - std::cos (angle) * radius);
                if (k == 0)
                    hexagons.startNewSubPath (vertex);
                else
                    hexagons.lineTo (vertex);
            }
            hexagons.closeSubPath();
        }
    }
    // One stroke per colour for the whole field rather than one per cell: a fraction of the cost,
    // and where two outlines cross they blend once instead of twice.
    g.setColour (a);
    g.strokePath (hexagons, juce::PathStrokeType (0.62f));
    g.setColour (b);
    g.strokePath (hexagons, juce::PathStrokeType (0.48f), juce::AffineTransform::translation (0.45f, 0.45f));
}
} // namespace OMBRIX::UI
