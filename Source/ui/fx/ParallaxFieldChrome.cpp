/*
 * Paints the surroundings of the Parallax field: the chassis and its shadow, a wide and a compact
 * header, the readout row and the bypass veil. Each painter works from its rectangle and a
 * ParallaxFieldLook, which supplies the colours, the dimming, the field values and a choice
 * between two sizes, and keeps nothing between calls. The wide header is made of drawBadge calls,
 * the compact one only in the light skin, and the readout row of drawReadoutCell calls. Sizes are
 * clamped at zero and a rectangle without area draws nothing, so narrow layouts lose parts instead
 * of drawing them inside out.
 */
#include "ui/fx/ParallaxFieldChrome.h"

#include "ui/fx/ParallaxFieldDrawing.h"

namespace Vavavovuz
{
namespace
{
using Rect = juce::Rectangle<float>;

// A NaN width or height compares false and so counts as no area.
bool hasArea (Rect r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

// Position and size are rounded separately, so the right edge can differ from the rounded one: x =
// 0.4 with w = 10.4 ends at 0 + 10 = 10, though 10.8 would round to 11. Negative sizes become 0.
juce::Rectangle<int> roundedRect (float x, float y, float w, float h)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (juce::jmax (0.0f, w)), juce::roundToInt (juce::jmax (0.0f, h)) };
}

juce::Font boldFont (float height)
{
    return juce::Font (height, juce::Font::bold);
}

/** A vertical gradient from white at alpha at r's top to transparent white at its bottom. */
void fillSheen (juce::Graphics& g, Rect r, float alpha, float corner, const ParallaxFieldLook& look)
{
    // The clip test spares the gradient when the repaint does not touch the strip.
    if (! hasArea (r) || ! reachesClip (g, r))
        return;
    g.setGradientFill (juce::ColourGradient (look.dimmed (juce::Colours::white, alpha), r.getTopLeft(), juce::Colours::transparentWhite, r.getBottomLeft(), false));
    g.fillRoundedRectangle (r, corner);
}

const juce::String& centerCaption()
{
    // Kept between calls so that a paint does not build the string again; the trailing space
    // separates it from the percentage.
    static const juce::String caption ("CENTER ");
    return caption;
}
} // namespace

juce::Colour chassisShadowColour (const ParallaxFieldColours& c)
{
    // withAlpha replaces the alpha that shade carries rather than scaling it.
    return c.light ? c.shade.withAlpha (0.28f) : juce::Colours::black.withAlpha (0.56f);
}

void paintChassisShadow (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    // The corner cut must match that of the outer path in paintChassis, or the shadow's corners no
    // longer follow the plate's. The shadow also fills the area under the shape, so it has to be
    // painted before the chassis.
    if (hasArea (r))
        juce::DropShadow (chassisShadowColour (look.colours), 12, { 0, 4 }).drawForPath (g, makeCutCornerPath (r, look.pick (11.0f, 8.0f)));
}

// Layers go from back to front: outer plate, inner plate, sheen, haze, then both rims, so that no
// fill covers a stroke.
void paintChassis (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto outer = makeCutCornerPath (r, look.pick (11.0f, 8.0f));
    // The inner plate is inset by 2 px on each side, so a 200 x 100 chassis has one of 196 x 96.
    const Rect r2 (x + 2.0f, y + 2.0f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 4.0f));
    const auto inner = makeCutCornerPath (r2, look.pick (9.0f, 6.5f));
    const float w2 = r2.getWidth(), h2 = r2.getHeight();

    g.setGradientFill (juce::ColourGradient (c.chassisTopLeft, x, y, c.chassisBottomRight, x + w, y + h, false));
    g.fillPath (outer);
    // Painted on the chassis's edge pixels alone (its kept image's live edges), the inner plate and
    // its rim lie 2 px in and reach no edge piece but a corner's.
    const bool innerReachesClip = ! inner.isEmpty() && reachesClip (g, r2.expanded (0.5f));
    if (innerReachesClip)
    {
        // Both ends stay slightly see-through in either skin, with alphas from 245 to 254 of 255,
        // so a little of the outer gradient tints the inner plate.
        const auto from = c.light ? c.chassisTopLeft.withAlpha ((juce::uint8) 245) : juce::Colour (0xfa081219);
        const auto to = c.light ? c.chassisBottomRight.withAlpha ((juce::uint8) 251) : juce::Colour (0xfe04080e);
        g.setGradientFill (juce::ColourGradient (from, r2.getTopLeft(), to, r2.getBottomRight(), false));
        g.fillPath (inner);
    }

    // The position counts from the outer plate but the size from the inner: with w = 200, w2 = 196
    // and the strip is 176 wide from x + 12, which leaves 12 px on both sides.
    fillSheen (g, { x + 12.0f, y + 10.0f, juce::jmax (0.0f, w2 - 20.0f), juce::jmin (juce::jmax (0.0f, h2 - 16.0f), look.pick (26.0f, 18.0f)) }, 0.055f, 8.0f, look);
    // The haze hangs at the bottom. With h = 100, h2 = 96 and h3 = 76, so a 30 px haze runs from y
    // + 12 + 76 - 30 = y + 58 to y + 88, 12 px above the chassis's lower edge.
    const float h3 = juce::jmax (0.0f, h2 - 20.0f), hazeHeight = juce::jmin (h3, look.pick (30.0f, 18.0f));
    fillHaze (g, { x + 16.0f, y + 12.0f + h3 - hazeHeight, juce::jmax (0.0f, w2 - 28.0f), hazeHeight }, look.dimmed (c.primary, 0.05f), 3);

    // The rim waits until the sheen and haze are down. The half pixel added in the clip test
    // covers the outer half of this 1 px stroke.
    if (innerReachesClip)
    {
        g.setColour (c.rim.withAlpha (c.light ? 0.74f : 0.9f));
        g.strokePath (inner, juce::PathStrokeType (1.0f));
    }
    g.setColour (c.light ? look.dimmed (c.hairline, 0.34f) : look.dimmed (juce::Colours::white, 0.05f));
    g.strokePath (outer, juce::PathStrokeType (1.0f));
}

// The light skin reads neither base nor accent, which is why paintCompactHeader can pass empty
// colours for them there.
void drawBadge (juce::Graphics& g, Rect r, juce::Colour base, juce::Colour accent, const juce::String& text, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto start = c.light ? look.dimmed (c.wellCentre, 0.94f) : look.dimmed (base, 0.68f);
    const auto end = c.light ? look.dimmed (c.well, 0.98f) : look.dimmed (juce::Colour (0xff060e15), 0.86f);
    g.setGradientFill (juce::ColourGradient (start, r.getTopLeft(), end, r.getBottomRight(), false));
    g.fillRoundedRectangle (r, 0.45f * h);
    // The sheen covers the upper part only: a 20 px badge gets min(18, 9.2) = 9.2 px of it.
    fillSheen (g, { x + 1.0f, y + 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmin (juce::jmax (0.0f, h - 2.0f), 0.46f * h) }, c.light ? 0.075f : 0.11f, 0.38f * h, look);
    g.setColour (c.light ? look.dimmed (c.skinAccent, 0.48f) : look.dimmed (juce::Colours::white, 0.06f));
    g.drawRoundedRectangle (r, 0.45f * h, 1.0f);
    g.setColour (c.light ? look.dimmed (c.valueText, 0.98f) : look.dimmed (accent, 0.96f));
    g.setFont (boldFont (look.pick (9.0f, 7.6f)));
    // The text keeps 8 px free on each side and gets no ellipsis when it is too long. Below a
    // width of 16 the rounded rectangle clamps to zero width.
    g.drawText (text, roundedRect (x + 8.0f, y, w - 16.0f, h), juce::Justification::centred, false);
}

void paintHeader (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const float x = r.getX(), w = r.getWidth(), top = r.getY() + 1.0f, h = juce::jmax (0.0f, r.getHeight() - 2.0f);
    // The left badge takes its width first, then the right pair, and the mode badge gets the rest
    // less two 10 px gaps. At w = 400, m = 116, e = 284, o = 132 and cw = 66, so the mode badge is
    // 284 - 132 - 20 = 132 wide. At w = 200, e and o are both 84 and drawBadge skips the mode
    // badge.
    const float m = juce::jmin (w, 116.0f), e = w - m, o = juce::jmin (e, 132.0f), cw = juce::jmin (o, 66.0f);
    drawBadge (g, { x, top, m, h }, juce::Colour (0xff0b1722), c.text, centerCaption() + formatPercent (look.value (fieldCenterLock)) + "%", look);
    drawBadge (g, { x + m + 10.0f, top, juce::jmax (0.0f, e - o - 20.0f), h }, juce::Colour (0xff0a141f), c.primary, fieldModeName (look.values), look);
    // The label holds bytes beyond ASCII, which juce::String takes as UTF-8 only through
    // CharPointer_UTF8.
    drawBadge (g, { x + w - o, top, cw, h }, juce::Colour (0xff0b1622), c.secondary,
               juce::String (juce::CharPointer_UTF8 ("\xcf\x81 ")) + formatCorrelation (look.value (fieldCorrelation)), look);
    drawBadge (g, { x + w - o + cw, top, o - cw, h }, juce::Colour (0xff0d1925), c.primary, formatPercent (look.value (fieldMix)) + "% MIX", look);
}

void paintCompactHeader (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const float x = r.getX() + 2.0f, w = juce::jmax (0.0f, r.getWidth() - 4.0f), y = r.getY(), h = r.getHeight();
    const auto center = centerCaption() + formatPercent (look.value (fieldCenterLock)) + "%";
    const auto mode = fieldModeName (look.values);
    const auto mix = "MIX " + formatPercent (look.value (fieldMix)) + "%";
    // The light skin draws three badges and is done; the other skins draw two plain texts over a
    // hairline and a pill whose tint follows the mix.
    if (c.light)
    {
        // R is capped by what L leaves. At w = 200 both are 70 and the mode badge is 200 - 140 - 8
        // = 52 wide; at w = 120 they are 70 and 50 and the mode badge disappears.
        const float L = juce::jmin (w, 70.0f), R = juce::jmin (w - L, 70.0f);
        drawBadge (g, { x + 1.0f, y, juce::jmax (0.0f, L - 2.0f), h }, {}, {}, center, look);
        drawBadge (g, { x + L + 4.0f, y, juce::jmax (0.0f, w - L - R - 8.0f), h }, {}, {}, mode, look);
        drawBadge (g, { x + w - R + 1.0f, y, juce::jmax (0.0f, R - 2.0f), h }, {}, {}, mix, look);
        return;
    }

    g.setColour (look.dimmed (juce::Colours::white, 0.045f));
    // The row is rounded to a whole pixel because a 1 px fill at a fractional y would smear over
    // two rows.
    g.fillRect (Rect (x, (float) juce::roundToInt (y + h - 1.0f), w, 1.0f));
    // Capping L and R in turn keeps M from going negative: w = 100 gives 68, 32 and 0.
    const float L = juce::jmin (w, 68.0f), R = juce::jmin (w - L, 68.0f), M = w - L - R;
    g.setFont (boldFont (7.2f));
    g.setColour (look.dimmed (c.text, 0.62f));
    g.drawText (center, Rect (x, y, L, h), juce::Justification::centredLeft, false);
    g.setColour (look.dimmed (c.primary, 0.72f));
    g.drawText (mode, Rect (x + L, y, M, h), juce::Justification::centred, false);

    const Rect pill (x + w - R + 2.0f, y, juce::jmax (0.0f, R - 4.0f), h);
    // The mix text is drawn inside the pill, so it goes with it.
    if (! hasArea (pill))
        return;
    const float m = look.value (fieldMix);
    // The start colour's strength rises with the mix, from 0.24 at 0 through 0.41 at 0.5 to 0.58
    // at 1; the border below goes from 0.58 to 0.88.
    g.setGradientFill (juce::ColourGradient (look.dimmed (c.primary, 0.24f + 0.34f * m), pill.getTopLeft(), look.dimmed (juce::Colour (0x0008121a), 0.86f),
                                             pill.getBottomRight(), false));
    g.fillRoundedRectangle (pill, 0.42f * h);
    g.setColour (look.dimmed (c.secondary, 0.58f + 0.3f * m));
    g.drawRoundedRectangle (pill, 0.42f * h, 1.0f);
    g.setColour (look.dimmed (c.text, 0.96f));
    g.drawText (mix, pill, juce::Justification::centred, false);
}

// The cell prints valueText as given and uses value for the bar alone, so the caller must keep the
// two in step. With centredBar the value runs over -1..1 from the middle, otherwise over 0..1 from
// the left.
void drawReadoutCell (juce::Graphics& g, Rect r, const juce::String& label, const juce::String& valueText, float value, juce::Colour colour, bool centredBar,
                      const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto from = c.light ? c.surfaceRaised.withAlpha ((juce::uint8) 230) : juce::Colour (0xe009131c);
    const auto to = c.light ? c.surfacePanel.withAlpha ((juce::uint8) 240) : juce::Colour (0xf0050911);
    g.setGradientFill (juce::ColourGradient (from, r.getTopLeft(), to, r.getBottomRight(), false));
    g.fillRoundedRectangle (r, 5.0f);

    const float iw = juce::jmax (0.0f, w - 14.0f), t = y + 4.0f, avail = juce::jmax (0.0f, h - 8.0f);
    // A 100 x 40 cell has iw = 86 and avail = 32, so the text row is 14.4 high, the track is
    // min(17.6, 6) = 6 high at y + 30, and the label gets 50 px and the value text 36.
    const float lh = 0.45f * avail, th = juce::jmin (avail - lh, 6.0f), ty = t + avail - th, lw = juce::jmin (iw, w / 2.0f);
    g.setFont (boldFont (look.pick (8.2f, 7.0f)));
    g.setColour (c.light ? look.dimmed (c.textSecondary, 0.78f) : look.dimmed (juce::Colours::white, 0.58f));
    g.drawText (label, roundedRect (x + 7.0f, t, lw, lh), juce::Justification::centredLeft, false);
    g.setColour (look.dimmed (colour, 0.94f));
    g.drawText (valueText, roundedRect (x + 7.0f + lw, t, iw - lw, lh), juce::Justification::centredRight, false);

    const Rect track (x + 7.0f, ty, iw, th);
    if (hasArea (track))
    {
        g.setColour (c.light ? look.dimmed (c.inset, 0.3f) : look.dimmed (juce::Colours::white, 0.05f));
        g.fillRoundedRectangle (track, 3.0f);
        Rect bar;
        if (! centredBar)
            bar = { x + 7.0f, ty, juce::jlimit (0.0f, 1.0f, value) * iw, th };
        else
        {
            const float cx = x + 7.0f + iw / 2.0f;
            g.setColour (c.light ? look.dimmed (c.hairline, 0.26f) : look.dimmed (juce::Colours::white, 0.09f));
            g.fillRect (Rect (cx, ty, 1.0f, th));
            // Maps -1..1 to 0..1 with the middle at 0.5. On an 86 px track a value of -0.5 gives u
            // = 0.25 and a bar of 0.25 * 2 * 43 = 21.5 px ending at the centre; 0.5 gives the same
            // length starting there.
            const float u = juce::jlimit (-1.0f, 1.0f, value) / 2.0f + 0.5f;
            if (u >= 0.5f)
                bar = { cx, ty, (x + 7.0f + iw - cx) * (u - 0.5f) * 2.0f, th };
            else
            {
                const float bw = (0.5f - u) * 2.0f * (cx - x - 7.0f);
                bar = { cx - bw, ty, bw, th };
            }
        }
        g.setColour (look.dimmed (colour, 0.86f));
        // A value of 0 leaves a bar without width, so only the track shows, with the centre mark
        // if the bar is centred.
        if (hasArea (bar))
            g.fillRoundedRectangle (bar, 3.0f);
    }
    g.setColour (c.light ? look.dimmed (c.hairline, 0.38f) : look.dimmed (juce::Colours::white, 0.05f));
    g.drawRoundedRectangle (r, 5.0f, 1.0f);
}

void paintReadouts (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    const auto& c = look.colours;
    // Each row takes its text and its bar from the same field, and the last flag marks the signed
    // values whose bar starts in the middle.
    const struct
    {
        const char* label;
        juce::String text;
        float value;
        juce::Colour colour;
        bool centred;
    } cells[] = {
        { "WIDTH", formatPercent (look.value (fieldWidth)) + "%", look.value (fieldWidth), c.secondary, false },
        { "DEPTH", formatPercent (look.value (fieldDepth)) + "%", look.value (fieldDepth), c.blend, false },
        { "SKEW", formatSkew (look.value (fieldSkew)), look.value (fieldSkew), c.primary, true },
        { "CORR", formatCorrelation (look.value (fieldCorrelation)), look.value (fieldCorrelation), c.secondary, true },
    };
    // The 18 px are the three 6 px gaps between four cells: a width of 258 gives 60 px cells at 0,
    // 66, 132 and 198.
    const float cellWidth = juce::jmax (0.0f, (r.getWidth() - 18.0f) / 4.0f);
    float x = r.getX();
    for (const auto& cell : cells)
    {
        // The cap keeps float error from pushing the last cell past the right edge. In a row of 18
        // px or less the cells have no width and are skipped.
        const float w = juce::jmin (cellWidth, juce::jmax (0.0f, r.getRight() - x));
        drawReadoutCell (g, { x, r.getY(), w, r.getHeight() }, cell.label, cell.text, cell.value, cell.colour, cell.centred, look);
        x += cellWidth + 6.0f;
    }
}

void paintBypassOverlay (juce::Graphics& g, Rect r, const ParallaxFieldLook& look)
{
    if (! hasArea (r))
        return;
    // An alpha of 46 out of 255 darkens what is already there by about 18 %, so the overlay must
    // be painted after the field it covers.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 46));
    g.fillRoundedRectangle (r, 10.0f);
    // Half of the 86 px width is 43, which centres the pill. Its size does not follow r, so r
    // needs at least 86 x 27 px to hold it.
    const Rect pill (r.getX() + r.getWidth() / 2.0f - 43.0f, r.getY() + 9.0f, 86.0f, 18.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xe00c1520), pill.getTopLeft(), juce::Colour (0xf5070d14), pill.getBottomRight(), false));
    g.fillRoundedRectangle (pill, 9.0f);
    g.setColour (look.colours.primary.withAlpha ((juce::uint8) 56));
    g.drawRoundedRectangle (pill, 9.0f, 1.0f);
    g.setColour (look.colours.text.withAlpha ((juce::uint8) 219));
    g.setFont (boldFont (9.0f));
    g.drawText ("BYPASSED", pill, juce::Justification::centred, false);
}
} // namespace Vavavovuz
