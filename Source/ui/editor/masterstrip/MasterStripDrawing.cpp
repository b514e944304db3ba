// What the master strip draws: its background and honeycomb, the output
// meter, the two shields and their glyphs, the product word, the floating
// readout and the master knob. Colours come from the governing skin at
// every paint.
#include "ui/editor/masterstrip/MasterReactorPanel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace OMBRIX::UI
{
namespace
{
// A pointy-top hexagon of radius r is sqrt3 * r wide and its rows pack 1.5 * r apart. The grids
// below follow from that: radius 12 gives a pitch of about 20.8 and rows of 18, radius 7 gives
// rows of 10.5 and radius 7.5 gives rows of 11.25.
constexpr float sqrt3 = 1.7320508f;

juce::Font stripFont (float height, float kerning)
{
    return ombrix::makeRajdhaniFontKerned (height, juce::Font::bold, kerning);
}

void drawMeterSegment (juce::Graphics& g, juce::Rectangle<float> r, int segment, juce::Colour c)
{
    // drawMeter counts segments 0 to 63, so this is the last one. It ignores the colour passed in,
    // so the pure white that meterColourAt gives for it never appears; a red frame with a
    // near-white core stands out instead.
    if (segment == 63)
    {
        g.setColour (juce::Colour (0xffff0000));
        g.fillRect (r);
        g.setColour (juce::Colours::white.withAlpha (0.8f));
        g.fillRect (r.reduced (1.0f));
        return;
    }
    g.setColour (c);
    g.fillRect (r);
    // A quarter-strength wash one pixel wider on each side makes the segment glow. It spills past
    // the segment's own bounds, so whatever lies beside the segment is tinted too.
    g.setColour (c.withAlpha ((juce::uint8) 64));
    g.fillRect (r.withX (r.getX() - 1.0f).withWidth (r.getWidth() + 2.0f));
}

/** The hexagonal shield closing over rect: cells near the centre grow first. */
void drawShield (juce::Graphics& g, juce::Rectangle<float> rect, float amount, bool light, const KnobColours& k)
{
    // The saved state puts the caller's clip region back on leaving, which matters because
    // paintCover goes on to draw the product word and the edge bands.
    juce::Graphics::ScopedSaveState state (g);
    // The grid below starts and ends outside rect so that cut cells fill the edges; the clip keeps
    // their overhang off the strip's border.
    g.reduceClipRegion (rect.getSmallestIntegerContainer());
    g.setOpacity (amount);
    g.setColour (k[0]);
    g.fillRect (rect);
    g.setOpacity (1.0f);

    const auto pitch = 12.0f * sqrt3;
    // Distances are measured against the half diagonal, so a cell at the centre counts as 0 and
    // one in a corner as 1, whatever the shape of the strip.
    const auto halfDiagonal = std::sqrt (juce::square (rect.getWidth() * 0.5f) + juce::square (rect.getHeight() * 0.5f));
    const auto centre = rect.getCentre();
    const auto cellFill = lifted (k[0], 0.02f);
    // The inverse of the closing amount: on a light skin the cell outlines fade out as the shield
    // closes and leave the plain plate.
    const auto s = juce::jlimit (0.0f, 1.0f, 1.0f - amount);

    for (auto y = rect.getY() - 18.0f; y < rect.getBottom() + 18.0f; y += 18.0f)
    {
        // The first row has index -1, and -1 % 2 is -1 in C++, so the test is for non-zero and not
        // for 1. Odd rows move by half a cell to interlock with their neighbours.
        const auto shift = ((int) ((y - rect.getY()) / 18.0f) % 2 != 0) ? pitch * 0.5f : 0.0f;
        for (auto x = rect.getX() - pitch + shift; x < rect.getRight() + pitch; x += pitch)
        {
            const auto dist = centre.getDistanceFrom ({ x, y });
            // The centre leads the corners. A central cell starts at once and is full at amount
            // 0.4, while a corner cell starts at 0.48 and is full at 0.88; at 0.5 the centre is at
            // 1 and a corner at 0.05. The floor on the divisor keeps an empty rect from dividing
            // by zero.
            const auto v = juce::jlimit (0.0f, 1.0f, 2.5f * amount - 1.2f * dist / juce::jmax (halfDiagonal, 1.0e-6f));
            if (v <= 0.001f)
                continue;
            // Cubic ease-out: a cell grows fast and then settles. At v = 0.5, e is 0.125 and the
            // radius is already 5.46 of its full 6.24, which is about half the grid radius of 12,
            // so the cells never touch.
            const auto e = std::pow (1.0f - v, 3.0f);
            const auto cell = pointyTopHexagon ({ x, y }, (1.0f - e) * 6.24f);
            if (light)
            {
                if (s <= 0.01f)
                    continue;
                g.setColour (k[2].withMultipliedAlpha (0.65f * s));
                g.strokePath (cell, juce::PathStrokeType (0.9f));
                g.setColour (juce::Colours::white.withAlpha (0.024f * (1.0f - e) * s));
                // The faint white copy, shifted down and to the right, reads as light catching the
                // edge of a groove.
                g.strokePath (cell, juce::PathStrokeType (0.7f), juce::AffineTransform::translation (0.45f, 0.45f));
            }
            else
            {
                g.setColour (cellFill);
                g.fillPath (cell);
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 8));
                g.strokePath (cell, juce::PathStrokeType (0.8f));
            }
        }
    }
}

/** The micro-etched shield: a finer mesh whose cells all scale together. */
void drawEtchedShield (juce::Graphics& g, juce::Rectangle<float> rect, float amount, bool light, const KnobColours& k)
{
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (rect.getSmallestIntegerContainer());
    g.setOpacity (amount);
    g.setColour (k[0]);
    g.fillRect (rect);
    g.setOpacity (1.0f);

    // The columns below step by two pitches, so a row holds every other cell of a closely packed
    // grid.
    const auto pitch = 7.0f * sqrt3;
    const auto a = juce::jlimit (0.0f, 1.0f, amount);
    const auto s = juce::jlimit (0.0f, 1.0f, 1.0f - amount);
    // Every cell shares the same s here, so one test ahead of the loops replaces the per-cell test
    // in drawShield. From amount 0.99 on, a light skin shows the bare plate, already filled above.
    if (light && s <= 0.01f)
        return;

    for (auto y = rect.getY() - 14.0f; y < rect.getBottom() + 14.0f; y += 10.5f)
    {
        const auto shift = ((int) ((y - rect.getY()) / 10.5f) % 2 != 0) ? pitch * 0.5f : 0.0f;
        for (auto x = rect.getX() - pitch + shift; x < rect.getRight() + pitch; x += 2.0f * pitch)
        {
            // The radius follows the amount directly, with no lead at the centre; at full closure
            // it equals the 7 that the pitch is built on.
            const auto cell = pointyTopHexagon ({ x, y }, 7.0f * a);
            if (light)
            {
                g.setColour (k[2].withMultipliedAlpha (0.8f * s));
                g.strokePath (cell, juce::PathStrokeType (0.9f));
                g.setColour (juce::Colours::white.withAlpha (0.026f * s));
                g.strokePath (cell, juce::PathStrokeType (0.7f), juce::AffineTransform::translation (0.45f, 0.45f));
            }
            else
            {
                // On a dark skin a dark line with a weak light one half a pixel down and right
                // looks cut into the surface. Only the light line gains strength with the amount.
                g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 76));
                g.strokePath (cell, juce::PathStrokeType (1.0f));
                g.setColour (juce::Colours::white.withAlpha (0.04f * a));
                g.strokePath (cell, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.5f, 0.5f));
            }
        }
    }
}

void fillGlyphTriangle (juce::Graphics& g, juce::Point<float> c, float s)
{
    juce::Path t;
    t.addTriangle (c.x, c.y - s, c.x + 0.866f * s, c.y + 0.5f * s, c.x - 0.866f * s, c.y + 0.5f * s);
    g.fillPath (t);
}

// The closed state outranks hovering, so a closed shield's button does not react to the pointer.
// The glyph takes the outline's colour at 0.8 when closed and 0.3 when open.
void drawShieldButton (juce::Graphics& g, juce::Rectangle<float> rect, bool underMouse, bool closed, const MasterStripColours& m)
{
    const auto colour = closed ? m.shieldClosed : underMouse ? m.shieldHover
                                                             : m.shieldIdle;
    const auto c = rect.getCentre();
    g.setColour (colour);
    g.strokePath (pointyTopHexagon (c, rect.getWidth() * 0.5f), juce::PathStrokeType (1.5f));
    g.setColour (colour.withAlpha (closed ? 0.8f : 0.3f));
    fillGlyphTriangle (g, c, rect.getWidth() * 0.25f);
}

// On a dark skin the open button has one fixed grey, so hovering changes it only on a light skin.
// When closed on a dark skin the outline comes from the palette but the triangle is a fixed cyan,
// hence the separate colour choice for the glyph.
void drawEtchedShieldButton (juce::Graphics& g, juce::Rectangle<float> rect, bool underMouse, bool closed, bool light,
                             const KnobColours& k)
{
    const auto colour = closed ? k[8] : light ? (underMouse ? k[13] : k[12])
                                              : juce::Colour (0xff2a2c30).brighter (0.2f);
    const auto c = rect.getCentre();
    g.setColour (closed ? colour.withAlpha (0.8f) : colour);
    g.strokePath (pointyTopHexagon (c, rect.getWidth() * 0.45f), juce::PathStrokeType (closed ? 1.5f : 1.2f));
    if (closed)
        g.setColour ((light ? k[8] : juce::Colour (0xff00e0ff)).withAlpha (0.4f));
    else
        g.setColour (colour.withAlpha (light ? 0.22f : 0.3f));
    fillGlyphTriangle (g, c, rect.getWidth() * 0.22f);
}

/** The product word in the skin's colour, or the nearest shade that reads on the strip once it has
    faded in. */
void drawReactorLogo (juce::Graphics& g, juce::Rectangle<float> rect, float opacity, juce::Colour word, juce::Colour ground)
{
    if (opacity <= 0.01f)
        return;
    // The opacity multiplies the chosen shade's alpha instead of replacing it. The shade itself is
    // picked without regard to opacity, so it does not shift during the fade.
    g.setColour (readableOn (word, ground).withMultipliedAlpha (opacity));
    g.setFont (stripFont (13.0f, 0.3f));
    g.drawText ("OMBRIX", rect, juce::Justification::centred, false);
}
} // namespace

//==============================================================================
MasterReactorPanel::ReactorKnobLookAndFeel::ReactorKnobLookAndFeel() = default;

// Reads knobColours and lightSkin, which the panel's paint() fills in. JUCE paints a parent before
// its children, so the knob sees the colours of the same paint pass.
void MasterReactorPanel::ReactorKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                                   float sliderPos, float startAngle, float endAngle,
                                                                   juce::Slider&)
{
    const auto& k = knobColours;
    // All sizes derive from R. In a 100 pixel square R is 48, the track is 5.76 wide on a radius
    // of 43.2 and so reaches 46.1, and the cap's radius b is 31.2. The widest stroke below ends at
    // about 0.97 R, inside the bounds.
    const auto R = 0.48f * (float) juce::jmin (width, height);
    const auto tw = 0.12f * R;
    const auto b = 0.65f * R;
    const auto cx = (float) x + (float) width * 0.5f;
    const auto cy = (float) y + (float) height * 0.5f;
    const juce::PathStrokeType arcStroke (tw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (cx, cy, 0.9f * R, 0.9f * R, 0.0f, startAngle, endAngle, true);
    g.setColour (lightSkin ? k[23] : juce::Colour (0xff050505));
    g.strokePath (track, arcStroke);

    juce::Colour valueColour = k[5];
    // On a dark skin the arc's colour tells the position in two legs, green to cyan and then cyan
    // to orange. Each leg is stretched to 0..1, so 0.25 is halfway along the first and 0.75
    // halfway along the second.
    if (! lightSkin)
        valueColour = sliderPos < 0.5f ? juce::Colour (0xff00ff88).interpolatedWith (juce::Colour (0xff00e0ff), 2.0f * sliderPos)
                                       : juce::Colour (0xff00e0ff).interpolatedWith (juce::Colour (0xffff4400), 2.0f * (sliderPos - 0.5f));

    // JUCE measures arc angles clockwise from twelve o'clock, as the rotation of the pointer below
    // also needs, so one angle serves both.
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);
    juce::Path value;
    value.addCentredArc (cx, cy, 0.9f * R, 0.9f * R, 0.0f, startAngle, angle, true);
    g.setColour (valueColour);
    g.strokePath (value, juce::PathStrokeType (0.4f * tw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (valueColour.withAlpha (lightSkin ? 0.28f : 0.4f));
    // The translucent second stroke is wider than the track by a tenth of its width on each side
    // and forms the glow around the thin bright core.
    g.strokePath (value, juce::PathStrokeType (1.2f * tw, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto top = lightSkin ? k[3].brighter (0.12f) : juce::Colour (0xff202225);
    const auto bottom = lightSkin ? k[3].darker (0.18f) : juce::Colour (0xff101113);
    g.setGradientFill (juce::ColourGradient (top, cx, cy - b, bottom, cx, cy + b, false));
    g.fillEllipse (cx - b, cy - b, 2.0f * b, 2.0f * b);
    g.setColour (lightSkin ? k[4] : juce::Colours::white.withAlpha ((juce::uint8) 26));
    g.drawEllipse (cx - b, cy - b, 2.0f * b, 2.0f * b, 1.0f);

    juce::Graphics::ScopedSaveState state (g);
    // The pointer is drawn upright at twelve o'clock and turned about the knob's centre. The saved
    // state above takes the rotation off again for later drawing.
    g.addTransform (juce::AffineTransform::rotation (angle, cx, cy));
    g.setColour (juce::Colours::black.withAlpha (lightSkin ? 0.55f : 0.8f));
    g.fillRoundedRectangle (cx - 2.0f, cy - b + 2.0f, 4.0f, 0.5f * b, 2.0f);
    g.setColour (valueColour);
    // The coloured needle lies on a wider dark slot. With b = 31.2 the slot runs from 2 to 17.6
    // pixels below the cap's rim and the needle from 4 to 16.5; the needle stays inside the slot
    // as long as b is at least 20.
    g.fillRoundedRectangle (cx - 1.0f, cy - b + 4.0f, 2.0f, 0.4f * b, 1.0f);
}

//==============================================================================
juce::Colour MasterReactorPanel::meterColourAt (float t, bool lightSkin, const KnobColours& k)
{
    // Four legs of falling length, 0.4, 0.3, 0.2 and 0.1, each rescaled to 0..1. Each leg ends on
    // the colour the next begins with, so there is no jump at a threshold. Segment 31 has t =
    // 0.492, which is about 0.31 of the way from cyan to amber.
    t = juce::jlimit (0.0f, 1.0f, t);
    const auto cyan = lightSkin ? k[7] : juce::Colour (0xff00e0ff);
    const auto amber = lightSkin ? juce::Colour (0xffe6a23c) : juce::Colour (0xffffd000);
    const auto red = juce::Colour (0xffff2020);
    if (t < 0.4f)
        return (lightSkin ? k[6] : juce::Colour (0xff008080)).interpolatedWith (cyan, t / 0.4f);
    if (t < 0.7f)
        return cyan.interpolatedWith (amber, (t - 0.4f) / 0.3f);
    if (t < 0.9f)
        return amber.interpolatedWith (red, (t - 0.7f) / 0.2f);
    return red.interpolatedWith (juce::Colours::white, (t - 0.9f) / 0.1f);
}

// Lays a well for each side first and then only the lit segments, so an unlit segment is simply
// the well showing through.
void MasterReactorPanel::drawMeter (juce::Graphics& g, bool lightSkin, const KnobColours& k) const
{
    const auto area = meterArea.toFloat().reduced (2.0f);
    g.setColour (lightSkin ? k[23] : juce::Colour (0xff08090b));
    // The well takes its left edge from segmentBounds but its width is written here as 10, so the
    // two must be kept in step when the segments change.
    for (int side = 0; side < 2; ++side)
        g.fillRect (segmentBounds (side, 0).getX(), area.getY(), 10.0f, area.getHeight());

    for (int side = 0; side < 2; ++side)
        for (int segment = 0; segment < 64; ++segment)
            if (isSegmentLit (side, segment))
                drawMeterSegment (g, segmentBounds (side, segment), segment, meterColourAt ((float) segment / 63.0f, lightSkin, k));
}

// Not const, because it refreshes the cached image. Only the size and k[2] are compared: the white
// stroke is fixed and the strength is applied afterwards, so a new colour used inside the cache
// must join the test.
void MasterReactorPanel::drawHoneycomb (juce::Graphics& g, float strength, const KnobColours& k)
{
    // Both strokes scale linearly with the strength, so the grid is drawn once at full strength
    // for this size and colour and laid over the strip at the strength's opacity.
    const auto w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;
    if (honeycombCache.getWidth() != w || honeycombCache.getHeight() != h || honeycombColour != k[2])
    {
        honeycombColour = k[2];
        // The image is cleared to transparent, so only the lines cover the gradient beneath.
        honeycombCache = juce::Image (juce::Image::ARGB, w, h, true);
        juce::Graphics cg (honeycombCache);
        const auto pitch = 7.5f * sqrt3;
        for (auto y = -15.0f; y < (float) h + 15.0f; y += 11.25f)
        {
            const auto shift = ((int) (y / 11.25f) % 2 != 0) ? pitch * 0.5f : 0.0f;
            for (auto x = -pitch + shift; x < (float) w + pitch; x += 2.0f * pitch)
            {
                // The radius is 6.9 on a grid built for 7.5, which leaves a narrow gap between
                // cells.
                const auto cell = pointyTopHexagon ({ x, y }, 6.9f);
                cg.setColour (k[2].withMultipliedAlpha (0.65f));
                cg.strokePath (cell, juce::PathStrokeType (0.75f));
                cg.setColour (juce::Colours::white.withAlpha (0.025f));
                cg.strokePath (cell, juce::PathStrokeType (0.55f), juce::AffineTransform::translation (0.45f, 0.45f));
            }
        }
    }
    // Drawing an image honours the current opacity, which is how a fading strength avoids stroking
    // the grid anew. It goes back to 1 for whatever is drawn next.
    g.setOpacity (strength);
    g.drawImageAt (honeycombCache, 0, 0);
    g.setOpacity (1.0f);
}

// Returns an empty string when the pointer is over nothing that has a reading. accent may be null,
// and it is written only along with a text, so a caller must check the text before using the
// colour.
juce::String MasterReactorPanel::floatingHudText (juce::Colour* accent) const
{
    const auto& skin = skinPaletteFor (this);
    const auto& k = skin.strip;
    const juce::Point<int> mouse (mouseX, mouseY);

    if (knobArea.contains (mouse))
    {
        if (accent != nullptr)
            *accent = skin.isLight() ? k[8] : juce::Colour (0xff00e0ff);
        const auto v = masterKnob.getValue();
        // The knob's value is in decibels, and -60 or less reads as silence: -60 gives "-INF dB"
        // and -59.9 gives "-59.9 dB".
        return v <= -60.0 ? juce::String ("-INF dB") : juce::String (v, 1) + " dB";
    }
    if (meterArea.contains (mouse) && visualMode == PlasmaMeter)
    {
        // One figure stands for both channels, the louder held peak. It turns red above -0.1 dB,
        // and stays red while the clip latch is set even if the peak has dropped.
        const auto hp = juce::jmax (peakHoldDb[0], peakHoldDb[1]);
        if (accent != nullptr)
            *accent = (clipLatched || hp > -0.1f) ? juce::Colour (0xffff2020) : k[8];
        return "PK " + (hp <= -60.0f ? juce::String ("-INF") : juce::String (hp, 1));
    }
    return {};
}

void MasterReactorPanel::drawFloatingHud (juce::Graphics& g) const
{
    juce::Colour accent;
    const auto text = floatingHudText (&accent);
    if (text.isEmpty())
        return;

    const auto& k = skinPaletteFor (this).strip;
    const auto font = stripFont (12.0f, 0.0f);
    g.setFont (font);
    // Rounded up and padded by 12, which leaves at least 6 pixels on either side of the centred
    // text.
    const auto bw = (float) std::ceil (font.getStringWidthFloat (text)) + 12.0f;
    const auto mx = (float) mouseX, my = (float) mouseY;
    // The box sits to the right of the pointer and flips to the left where it would cross the
    // panel's edge. In a panel 200 wide with the pointer at 150 and a 60 wide box, 224 is too far,
    // so x becomes 86 and the box ends 4 pixels short of the pointer.
    const auto x = (float) getWidth() < mx + 14.0f + bw ? mx - bw - 4.0f : mx + 14.0f;
    // The box is 20 high, so starting 10 above the pointer centres it beside it; within 10 pixels
    // of the top edge it drops below the pointer instead.
    const auto y = my - 10.0f < 0.0f ? my + 14.0f : my - 10.0f;
    const juce::Rectangle<float> box (x, y, bw, 20.0f);

    g.setColour (k[0].withAlpha ((juce::uint8) 242));
    g.fillRoundedRectangle (box, 3.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);
    g.setColour (k[14]);
    g.drawText (text, box, juce::Justification::centred, false);
}

//==============================================================================
void MasterReactorPanel::paint (juce::Graphics& g)
{
    const auto& skin = skinPaletteFor (this);
    const auto& k = skin.strip;
    const auto light = skin.isLight();

    // Handing the skin's colours to the label and the knob here, ahead of their own painting, is
    // what makes a skin change reach them without a separate notification.
    masterLabel.setColour (juce::Label::textColourId, k[10]);
    knobLook.knobColours = k;
    knobLook.lightSkin = light;

    // With the meter hidden (the shield half closed or more) all the panel draws is still while
    // the shield rests, so it is one layer; below that the meter lies between the backdrop and
    // the shield, and only the backdrop is.
    const auto covered = shieldAmount >= 0.5f || visualMode != PlasmaMeter || meterArea.isEmpty();
    const auto honeycomb = juce::jlimit (0.0f, 1.0f, 1.0f - shieldAmount);
    // The key must name each value the layer's drawing depends on, or a stale picture would stay
    // up. Anything new that paintBackdrop or paintCover reads has to be added here.
    CachedLayer::Key key;
    key.addColours (k).add (light).add (visualMode).add (etchedSkin);
    // The honeycomb is laid over at its strength's opacity, which the context holds as a byte.
    key.add (light && honeycomb > 0.01f ? (int) juce::Colours::black.withAlpha (honeycomb).getAlpha() : -1);
    if (covered)
        key.add (shieldAmount).add (shieldButtonArea);

    backdropLayer.paint (g, getLocalBounds(), key,
                         [this, covered] (juce::Graphics& layer)
                         {
                             paintBackdrop (layer);
                             if (covered)
                                 paintCover (layer);
                         });
    // The layer already holds the cover in this case; painting it again would double its
    // translucent parts.
    if (covered)
        return;

    g.setOpacity (1.0f - 2.0f * shieldAmount);
    drawMeter (g, light, k);
    g.setOpacity (1.0f);
    paintCover (g);
}

// The background is filled only in PlasmaMeter mode; in the other mode this draws the border
// alone. Not const, because drawHoneycomb may rebuild its cache.
void MasterReactorPanel::paintBackdrop (juce::Graphics& g)
{
    const auto& skin = skinPaletteFor (this);
    const auto& k = skin.strip;
    const auto full = fullArea.toFloat();
    if (visualMode == PlasmaMeter)
    {
        g.setColour (k[0]);
        g.fillRect (full);
        if (skin.isLight())
        {
            g.setGradientFill (juce::ColourGradient (lifted (k[0], 0.08f), full.getX(), full.getY(), lowered (k[0], 0.07f),
                                                     full.getRight(), full.getBottom(), false));
            g.fillRect (full);
            const auto s = juce::jlimit (0.0f, 1.0f, 1.0f - shieldAmount);
            if (s > 0.01f)
                drawHoneycomb (g, s, k);
        }
    }

    g.setColour (MasterStripColours (skin).border);
    // The half pixel inset centres the one pixel line on whole pixels, so it stays crisp and
    // inside the area.
    g.drawRoundedRectangle (full.getX() + 0.5f, full.getY() + 0.5f, full.getWidth() - 1.0f, full.getHeight() - 1.0f, 4.0f, 1.0f);
}

void MasterReactorPanel::paintCover (juce::Graphics& g) const
{
    const auto& skin = skinPaletteFor (this);
    const auto& k = skin.strip;
    const auto light = skin.isLight();
    const auto full = fullArea.toFloat();
    if (shieldAmount > 0.01f)
    {
        // Two pixels in from the edge, so the closing shield leaves the border visible.
        const auto rect = full.reduced (2.0f);
        if (etchedSkin)
            drawEtchedShield (g, rect, shieldAmount, light, k);
        else
            drawShield (g, rect, shieldAmount, light, k);
        // The word appears over the last 40 percent of the travel: at 0.8 it is half faded in, and
        // at 1 it is complete.
        if (shieldAmount > 0.6f)
            drawReactorLogo (g, { full.getX(), (float) shieldButtonArea.getBottom() + 16.0f, full.getWidth(), 14.0f },
                             (shieldAmount - 0.6f) / 0.4f, MasterStripColours (skin).productWord, k[0]);
    }

    const auto v = juce::jmin (1.0f, shieldAmount);
    if (visualMode == HyperFluxCore && v > 0.005f)
    {
        // The edge bands deepen and darken together as the shield closes: at v = 0.5 they are 30
        // pixels deep with an alpha of 0.325, and at 1 they are 50 deep with 0.65.
        const auto d = 40.0f * v + 10.0f;
        const auto c = k[0].withAlpha (0.65f * v);
        // The far end is the same colour with no alpha, so the gradient changes only in strength
        // and not in hue.
        const auto clear = k[0].withAlpha (0.0f);
        const auto band = [&] (juce::Rectangle<float> r, juce::Point<float> from, juce::Point<float> to)
        {
            g.setGradientFill (juce::ColourGradient (c, from, clear, to, false));
            g.fillRect (r);
        };
        const auto x0 = full.getX(), y0 = full.getY(), w = full.getWidth(), h = full.getHeight();
        // Each gradient runs from the outer edge inward. The bands overlap in the corners, which
        // come out denser than the sides.
        band ({ x0, y0, w, d }, { x0 + w / 2, y0 }, { x0 + w / 2, y0 + d });
        band ({ x0, y0 + h - d, w, d }, { x0 + w / 2, y0 + h }, { x0 + w / 2, y0 + h - d });
        band ({ x0, y0, d, h }, { x0, y0 + h / 2 }, { x0 + d, y0 + h / 2 });
        band ({ x0 + w - d, y0, d, h }, { x0 + w, y0 + h / 2 }, { x0 + w - d, y0 + h / 2 });
    }
}

// Runs after the child components have painted, so the glyphs and captions drawn here lie on top
// of the buttons they belong to.
void MasterReactorPanel::paintOverChildren (juce::Graphics& g)
{
    const auto& skin = skinPaletteFor (this);
    const MasterStripColours m (skin);

    const auto glyph = shieldButtonArea.toFloat();
    if (etchedSkin)
        drawEtchedShieldButton (g, glyph, shieldButton.isMouseOver (false), shieldClosed, skin.isLight(), skin.strip);
    else
        drawShieldButton (g, glyph, shieldButton.isMouseOver (false), shieldClosed, m);

    if (! bottomStrip.isEmpty())
    {
        g.setColour (m.stripLine);
        g.fillRect (bottomStrip.getX(), bottomStrip.getY(), bottomStrip.getWidth(), 1);
        g.setFont (stripFont (9.0f, 0.18f));
        g.setColour (macroButton.isMouseOver (true) ? m.macrosTextHover : m.macrosText);
        g.drawFittedText ("MACROS", bottomStrip.getX() + 10, bottomStrip.getY() + 2, bottomStrip.getWidth() - 20,
                          bottomStrip.getHeight() - 4, juce::Justification::centred, 1);
    }

    // The open strip shows the word at full strength in this mode. Once shieldClosed is set this
    // copy stops, and paintCover draws its own as the amount passes 0.6.
    if (visualMode == HyperFluxCore && ! shieldClosed)
        drawReactorLogo (g, { 0.0f, (float) shieldButtonArea.getBottom() + 14.0f, (float) getWidth(), 14.0f }, 1.0f, m.productWord, skin.strip[0]);

    // Drawn last so that it lies over the rest. The amount is tested as well as the flag, so the
    // readout waits until an opening shield has almost cleared.
    if (floatingHud && hovering && ! shieldClosed && shieldAmount < 0.01f)
        drawFloatingHud (g);
}
} // namespace OMBRIX::UI
