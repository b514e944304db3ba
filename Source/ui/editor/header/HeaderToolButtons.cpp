/*
 * Paints small hexagonal buttons into a juce::Graphics in two steps. First drawToolButtonBase lays
 * down shadow, body, well, face and tint from back to front and returns the face rectangle; then
 * one of the icon functions draws inside that rectangle. An empty face means there was no room,
 * and the icon functions return at once for it. ButtonState carries hover, press and enablement
 * through both steps, and nothing is remembered between calls. The drawing leaves its last colour
 * or gradient set on the graphics context, so later painting has to set its own.
 */
#include "ui/editor/header/HeaderToolButtons.h"

#include "ui/editor/header/HeaderShades.h"

#include <cmath>

namespace OMBRIX::UI::HeaderToolButtons
{
namespace
{
// Round joints and caps for thin lines, shared by stroke() and by the one direct strokePath call
// in drawHelpIcon that also needs a transform.
const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
const juce::PathStrokeType::EndCapStyle rounded = juce::PathStrokeType::rounded;

void stroke (juce::Graphics& g, const juce::Path& path, float width, juce::Colour colour)
{
    // The colour stays set on g afterwards, so a fill that follows a stroke() call needs its own
    // setColour.
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, curved, rounded));
}

// A soft disc of the tool colour around the icon.
void glow (juce::Graphics& g, juce::Point<float> centre, juce::Colour tool, float alpha, float radius)
{
    // With no radius both gradient points would coincide and there would be no disc to fill.
    if (radius <= 0.0f)
        return;
    // The last argument makes the gradient radial. It reaches zero alpha exactly one radius from
    // the centre, which is the edge of the ellipse filled below, so the disc shows no rim.
    g.setGradientFill (juce::ColourGradient (tool.withAlpha (alpha), centre, tool.withAlpha (0.0f), centre.translated (radius, 0.0f), true));
    g.fillEllipse (juce::Rectangle<float> (radius * 2, radius * 2).withCentre (centre));
}

float snapHalf (float v) { return std::round (v * 2.0f) / 2.0f; }

// Press is tested before hover because JUCE also reports a held button as over; the other order
// would make the shrink to 0.92 unreachable.
float iconScale (ButtonState st) { return st.down ? 0.92f : (st.hover ? 1.02f : 1.0f); }

// The four-way alpha the strokes of an icon use: down / active / hover / idle.
float pick (ButtonState st, bool active, float down, float act, float hover, float idle)
{
    // Press outranks the active state, which outranks hover, so an active icon keeps its act value
    // when the pointer enters.
    return st.down ? down : (active ? act : (st.hover ? hover : idle));
}

juce::Colour iconTextColour (const SkinPalette& palette)
{
    // The dark branch multiplies the text colour's own alpha, so an opaque 255 becomes 245 (244.8
    // rounded).
    const HeaderSkinColours skin (palette);
    return skin.lightSkin ? skin.buttonText : scaledAlpha (skin.textPrimary, 0.96f);
}
} // namespace

ButtonState ButtonState::of (const juce::Button& button)
{
    // The braces fill hover, down and enabled by position. The three are bools, so reordering the
    // fields would swap their meaning without a compile error.
    return { button.isOver(), button.isDown(), button.isEnabled() && (button.getParentComponent() == nullptr || button.getParentComponent()->isEnabled()) };
}

// Walks clockwise from the top point. The slanted edges take 0.255 of the height whatever the
// width: a 20 by 20 rectangle gets its side corners 5.1 below the top and 5.1 above the bottom,
// leaving vertical sides of 9.8.
juce::Path makeToolHexagon (juce::Rectangle<float> r)
{
    juce::Path p;
    if (r.getWidth() <= 0 || r.getHeight() <= 0)
        return p;
    const auto edge = 0.255f * r.getHeight();
    p.startNewSubPath (r.getCentreX(), r.getY());
    p.lineTo (r.getRight(), r.getY() + edge);
    p.lineTo (r.getRight(), r.getBottom() - edge);
    p.lineTo (r.getCentreX(), r.getBottom());
    p.lineTo (r.getX(), r.getBottom() - edge);
    p.lineTo (r.getX(), r.getY() + edge);
    p.closeSubPath();
    return p;
}

// The order is a contract with drawToolButtonBase, which reads by index: 0 and 1 are the body
// gradient, 2 and 3 the well, 4 and 5 the face, 6 the light rim and 7 its shade.
std::array<juce::Colour, 8> toolButtonColours (const SkinPalette& palette)
{
    const HeaderSkinColours skin (palette);
    if (skin.lightSkin)
        return { skin.plateTop.brighter (0.06f), skin.plateBottom,
                 skin.lcdTop.brighter (0.08f), skin.lcdBottom.brighter (0.04f),
                 skin.lcdTop.brighter (0.26f), skin.lcdBottom.brighter (0.12f),
                 scaledAlpha (skin.fieldScanline, 1.15f), scaledAlpha (skin.shade, 0.85f) };

    // From here the palette no longer matters; it supplied just the light or dark choice. The
    // uint8 casts select the 0 to 255 overload of withAlpha, since a plain int would be ambiguous
    // between that and the float one.
    const juce::Colour body (0xff0b0d12), face (0xff111317);
    return { body.brighter (0.12f), body.darker (0.12f), juce::Colours::black.withAlpha ((juce::uint8) 0xf2), face,
             face.brighter (0.1f), face.darker (0.1f), juce::Colours::white.withAlpha ((juce::uint8) 0x1f),
             juce::Colours::black.withAlpha ((juce::uint8) 0x8c) };
}

// Nests three rectangles: o for the body, i for the well and f for the face. Bounds of 24 by 24
// give o 21.7 by 21.7, i 17.6 by 18.0 and f 14.5 by 15.2.
juce::Rectangle<float> drawToolButtonBase (juce::Graphics& g, juce::Rectangle<float> bounds, ButtonState st,
                                           const SkinPalette& palette, juce::Colour tool, bool active, bool withLight)
{
    // Disabling dims the shadow, edges, tint, glint and light; the gradient fills of body, well
    // and face ignore k and stay solid.
    const float k = st.enabled ? 1.0f : 0.42f;
    const auto c = toolButtonColours (palette);
    // Stops the insets from producing negative sizes. An o of 5 by 5 leaves a well of 0.9 by 1.3
    // and a face of 0 by 0, so a body can be painted while the returned face is empty.
    const auto clamp = [] (float x, float y, float w, float h)
    { return juce::Rectangle<float> (x, y, std::max (0.0f, w), std::max (0.0f, h)); };

    const auto o = clamp (bounds.getX() + 1.15f, bounds.getY() + 1.15f, bounds.getWidth() - 2.3f, bounds.getHeight() - 2.3f);
    // Nothing has been painted yet at this point, so bounds of about 6.3 or less in either
    // direction leave the context untouched.
    if (! (o.getWidth() > 4 && o.getHeight() > 4))
        return {};
    const auto i = clamp (o.getX() + 2.05f, o.getY() + 1.85f, o.getWidth() - 4.1f, o.getHeight() - 3.7f);
    auto f = clamp (i.getX() + 1.55f, i.getY() + 1.4f, i.getWidth() - 3.1f, i.getHeight() - 2.8f);
    // Only the face sinks; body and well stay put. The shift has to come before h2 is built, and
    // it travels to the icon through the returned rectangle.
    if (st.down)
        f = f.translated (0.0f, 1.05f);
    const auto h0 = makeToolHexagon (o), h1 = makeToolHexagon (i), h2 = makeToolHexagon (f);
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;

    // Drop shadow and body.
    g.setColour (black.withAlpha ((st.down ? 0.34f : 0.5f) * k));
    // Painted first, so the body covers all but the offset edge. The shorter offset while pressed
    // makes the button seem closer to the surface.
    g.fillPath (h0, juce::AffineTransform::translation (0.9f, st.down ? 0.55f : 1.45f));
    g.setGradientFill (juce::ColourGradient (c[0].brighter (st.hover ? 0.035f : 0.0f), o.getTopLeft(),
                                             c[1].darker (st.down ? 0.025f : 0.0f), o.getBottomRight(), false));
    g.fillPath (h0);

    // Rim.
    g.setColour (scaledAlpha (c[6], (st.hover ? 1.18f : 1.0f) * k));
    // Hover raises the rim's alpha by 1.18, which scaledAlpha caps at 255; on dark skins 31
    // becomes 37.
    g.strokePath (h0, juce::PathStrokeType (0.9f));
    g.setColour (scaledAlpha (c[7], k));
    // The same outline shifted right and down, matching body gradients that run from top left to
    // bottom right.
    g.strokePath (h0, juce::PathStrokeType (0.95f), juce::AffineTransform::translation (0.55f, 0.75f));

    // Well.
    g.setGradientFill (juce::ColourGradient (c[2], i.getTopLeft(), c[3], i.getBottomRight(), false));
    g.fillPath (h1);
    g.setColour (black.withAlpha ((st.down ? 0.74f : 0.62f) * k));
    g.strokePath (h1, juce::PathStrokeType (1.95f));
    g.setColour (black.withAlpha ((st.down ? 0.44f : 0.35f) * k));
    g.strokePath (h1, juce::PathStrokeType (1.45f), juce::AffineTransform::translation (0.45f, 0.62f));

    // Face.
    const float j = st.hover ? 0.075f : (active ? 0.03f : 0.0f);
    g.setGradientFill (juce::ColourGradient (c[4].brighter (0.025f + j), f.getTopLeft(), c[5].darker (st.down ? 0.1f : 0.015f),
                                             f.getBottomRight(), false));
    g.fillPath (h2);
    g.setColour (white.withAlpha ((st.down ? 0.055f : (st.hover ? 0.145f : 0.095f)) * k));
    g.strokePath (h2, juce::PathStrokeType (0.88f));
    g.setColour (black.withAlpha ((st.down ? 0.42f : 0.28f) * k));
    g.strokePath (h2, juce::PathStrokeType (0.82f), juce::AffineTransform::translation (0.26f, 0.42f));

    // Tint.
    if (active)
    {
        // Radial, from the face's centre to its bottom right corner, so the tint is strongest
        // behind the icon and almost gone at the corners.
        g.setGradientFill (juce::ColourGradient (tool.withAlpha ((st.down ? 0.085f : (st.hover ? 0.155f : 0.115f)) * k), f.getCentre(),
                                                 tool.withAlpha (0.01f * k), f.getBottomRight(), true));
        g.fillPath (h2);
        g.setColour (tool.withAlpha ((st.down ? 0.24f : (st.hover ? 0.42f : 0.34f)) * k));
        g.strokePath (h2, juce::PathStrokeType (0.92f));
        g.setColour (tool.withAlpha ((st.hover ? 0.07f : 0.045f) * k));
        // A faint ring of the tool colour on the outer body, so the active state also shows
        // outside the face.
        g.strokePath (h0, juce::PathStrokeType (1.55f));
    }
    else if (st.hover && ! st.down)
    {
        // An inactive button gets this weaker tint on hover and loses it while pressed.
        g.setColour (tool.withAlpha (0.035f * k));
        g.fillPath (h2);
        g.setColour (tool.withAlpha (0.095f * k));
        g.strokePath (h2, juce::PathStrokeType (0.78f));
    }

    // Glint.
    g.setColour (white.withAlpha ((st.down ? 0.03f : (st.hover ? 0.135f : 0.072f)) * k));
    // The end points are fractions of f, so the glint scales with the face and sinks with it.
    g.drawLine (f.getX() + 0.3f * f.getWidth(), f.getY() + 0.24f * f.getHeight(), f.getX() + 0.4f * f.getWidth(),
                f.getY() + 0.18f * f.getHeight(), 0.5f);

    // Status light.
    if (withLight)
    {
        // Unpressed, this lies 0.05 below the well's bottom point, because the face ends 1.4 above
        // it. The light moves down with a pressed face.
        const juce::Point<float> centre (f.getCentreX(), f.getBottom() + 1.45f);
        const auto disc = [&centre] (float diameter, juce::Point<float> at)
        { return juce::Rectangle<float> (diameter, diameter).withCentre (at); };
        // The dark socket is drawn for inactive tools too; the halo, core and highlight below are
        // added on top when active.
        g.setColour (black.withAlpha (0.72f * k));
        g.fillEllipse (disc (1.84f, centre));
        g.setColour (white.withAlpha (0.055f * k));
        g.drawEllipse (disc (1.84f, centre), 0.55f);
        if (active)
        {
            g.setColour (tool.withAlpha ((st.hover ? 0.12f : 0.085f) * k));
            // The halo is 2.52 across, or 2.96 on hover, around a core of 1.0 that shrinks to 0.8
            // while pressed.
            g.fillEllipse (disc (2.0f * (st.hover ? 1.48f : 1.26f), centre));
            g.setColour (tool.brighter (0.32f).withAlpha (0.92f * k));
            g.fillEllipse (disc (2.0f * (st.down ? 0.4f : 0.5f), centre));
            g.setColour (white.withAlpha (0.52f * k));
            g.fillEllipse (disc (0.4f, centre.translated (-0.2f, -0.22f)));
        }
    }
    return f;
}

//==============================================================================
void drawGenomeIcon (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour tool, ButtonState st, bool active)
{
    if (f.isEmpty())
        return;
    const float s = iconScale (st);
    // Proportional on small faces and capped on large ones: a face 14.5 wide gives 7.25 before
    // scaling, and beyond 20.4 the icon stops growing.
    const float w = std::min (0.5f * f.getWidth(), 10.2f) * s;
    const float h = std::min (0.58f * f.getHeight(), 12.4f) * s;
    const juce::Point<float> centre (snapHalf (f.getCentreX()), snapHalf (f.getCentreY()));
    const float top = centre.y - 0.3f - h / 2.0f;

    const float glowAlpha = st.down ? 0.085f : (st.hover ? (active ? 0.165f : 0.125f) : (active ? 0.115f : 0.052f));
    const float glowRadius = st.down ? 0.46f * w : (st.hover ? (active ? 0.68f : 0.64f) * w : (active ? 0.68f : 0.5f) * w);
    glow (g, centre, tool, glowAlpha, glowRadius);

    const auto strandX = [w] (float t, float side)
    {
        const auto pi = juce::MathConstants<float>::pi;
        // Side is -1 or 1 and mirrors one strand into the other. The sine is zero near t = 0.26
        // and t = 0.74, where the strands cross, and peaks at t = 0.5 with an offset of 0.34 w.
        // The last factor narrows the ends to about 0.22 w; its max() absorbs a sine that rounding
        // can push just below zero at t = 1.
        return side * std::sin (2.12f * pi * t - 0.56f * pi) * 0.34f * w * (0.66f + 0.34f * std::max (0.0f, std::sin (pi * t)));
    };
    const auto pointAt = [&] (float t, float side)
    { return juce::Point<float> (centre.x + strandX (t, side), top + 0.1f + t * (h - 0.2f)); };

    juce::Path strands;
    for (const float side : { -1.0f, 1.0f })
    {
        strands.startNewSubPath (pointAt (0.0f, side));
        // Includes t = 1, so 18 segments reach the bottom end; the cast prevents integer division.
        for (int i = 1; i <= 18; ++i)
            strands.lineTo (pointAt ((float) i / 18.0f, side));
    }

    juce::Path rungs;
    for (const float t : { 0.18f, 0.5f, 0.82f })
    {
        const auto a = pointAt (t, -1.0f), b = pointAt (t, 1.0f);
        // Skips rungs too short to read. The outer two span about 0.30 w, so they disappear once w
        // falls below roughly 3.8, while the middle one spans 0.68 w.
        if (a.getDistanceFrom (b) >= 1.15f)
        {
            rungs.startNewSubPath (a);
            rungs.lineTo (b);
        }
    }
    stroke (g, rungs, 0.92f, tool.darker (0.58f).withAlpha ((juce::uint8) 0xb2));
    stroke (g, rungs, 1.0f, tool.brighter (0.72f).withAlpha (st.down ? 0.42f : (st.hover ? 0.75f : 0.54f)));

    if (st.hover && ! st.down)
        stroke (g, strands, 2.05f, tool.withAlpha ((juce::uint8) 0x16));
    // The wide dark stroke goes first and the narrow bright one on top, leaving a dark edge of
    // 0.33 on each side. Strands follow the rungs so that they cover the rung ends.
    stroke (g, strands, 1.36f, tool.darker (0.72f).withAlpha ((juce::uint8) 0xe6));
    stroke (g, strands, 0.7f, tool.brighter (0.72f).withAlpha (pick (st, active, 0.84f, 1.0f, 0.98f, 0.86f)));
}

void drawGenesisIcon (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour tool, ButtonState st, bool active)
{
    if (f.isEmpty())
        return;
    const float s = iconScale (st);
    const float w = std::min (0.56f * f.getWidth(), 11.6f) * s;
    const float h = std::min (0.46f * f.getHeight(), 9.6f) * s;
    const juce::Point<float> c (snapHalf (f.getCentreX()), snapHalf (f.getCentreY()));
    const float left = c.x - w / 2.0f, right = c.x + w / 2.0f, top = c.y - h / 2.0f, bottom = c.y + h / 2.0f;

    float glowAlpha = 0.05f, glowRadius = 0.42f * w;
    // The comma joins both assignments into one statement, so each unbraced branch sets alpha and
    // radius as a pair.
    if (st.down)
        glowAlpha = 0.08f, glowRadius = 0.38f * w;
    else if (active)
        glowAlpha = st.hover ? 0.16f : 0.11f, glowRadius = 0.56f * w;
    else if (st.hover)
        glowAlpha = 0.12f, glowRadius = 0.54f * w;
    glow (g, c, tool, glowAlpha, glowRadius);

    const float a = pick (st, active, 0.84f, 1.0f, 0.98f, 0.87f);
    // The vertical axis is drawn first because the eye outline and the dark iris go over it.
    juce::Path line;
    line.startNewSubPath (c.x, top + 0.2f);
    line.lineTo (c.x, bottom - 0.2f);
    stroke (g, line, 1.08f, tool.darker (0.7f).withAlpha ((juce::uint8) 0xdb));
    stroke (g, line, 0.46f, tool.brighter (0.68f).withAlpha (0.82f * a));

    // Height of the Bezier control points, not of the lid: such a curve rises to three quarters of
    // it. For a face of 14.5 by 15.2, m is 1.46 and the lid peaks about 1.1 above the centre.
    const float m = std::min (0.18f * w, 0.25f * h);
    const juce::Point<float> l (left + 0.1f, c.y), r (right - 0.1f, c.y);
    juce::Path eye;
    eye.startNewSubPath (l);
    eye.cubicTo (l.x + 0.245f * w, c.y - m, r.x - 0.245f * w, c.y - m, r.x, r.y);
    eye.cubicTo (r.x - 0.245f * w, c.y + m, l.x + 0.245f * w, c.y + m, l.x, l.y);
    eye.closeSubPath();
    if (st.hover && ! st.down)
        stroke (g, eye, 1.95f, tool.withAlpha ((juce::uint8) 0x16));
    stroke (g, eye, 1.28f, tool.darker (0.7f).withAlpha ((juce::uint8) 0xe6));
    stroke (g, eye, 0.66f, tool.brighter (0.68f).withAlpha (a));

    const float radius = 0.19f * std::min (w, h);
    juce::Path iris;
    for (int k = 0; k < 6; ++k)
    {
        // Angles run clockwise from straight up, hence sine for x and minus cosine for y. Starting
        // at -30 degrees gives the iris a flat top, whereas the button outline is pointed there.
        const auto angle = juce::degreesToRadians (-30.0f + 60.0f * (float) k);
        const juce::Point<float> corner (c.x + radius * std::sin (angle), c.y - radius * std::cos (angle));
        if (k == 0)
            iris.startNewSubPath (corner);
        else
            iris.lineTo (corner);
    }
    iris.closeSubPath();
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xbd));
    g.fillPath (iris);
    stroke (g, iris, 0.92f, tool.darker (0.55f).withAlpha ((juce::uint8) 0xeb));
    stroke (g, iris, 0.44f, tool.brighter (0.68f).withAlpha (pick (st, active, 0.7f, 0.98f, 0.94f, 0.78f)));

    // A radius in fixed units that does not scale with the face.
    const float pupil = pick (st, active, 0.38f, 0.52f, 0.5f, 0.42f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf0));
    g.fillEllipse (juce::Rectangle<float> (2 * pupil, 2 * pupil).withCentre (c));
}

void drawNoteDnaIcon (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour tool, ButtonState st, bool armed,
                      bool noteSelected, bool capturing)
{
    if (f.isEmpty())
        return;
    const float b = std::min (0.6f * f.getWidth(), 10.2f);
    const float v = std::min (0.68f * f.getHeight(), 11.8f);
    const float left = f.getCentreX() - b / 2.0f - 0.15f;
    // Pressing nudges the note down instead of shrinking it as iconScale does, in addition to the
    // shift already in f.
    const float top = f.getCentreY() - v / 2.0f + (st.down ? 0.34f : 0.0f);

    const juce::Rectangle<float> head (left + 0.1f * b, top + 0.62f * v, 0.46f * b, 0.29f * v);
    // The stem never gets thinner than one unit, which takes effect once b drops below about 8.7.
    const float stemWidth = std::max (1.0f, 0.115f * b);
    const float stemX = head.getX() + 0.73f * head.getWidth();
    const float stemTop = top + 0.11f * v;
    // Ends inside the head, so stem and head join without a gap.
    const float stemBottom = head.getY() + 0.55f * head.getHeight();

    // Head, stem and flag share one path and are filled once. Separate fills with a translucent
    // colour would show darker or brighter patches where the parts overlap.
    juce::Path note;
    note.addEllipse (head);
    note.addRectangle (stemX, stemTop, stemWidth, stemBottom - stemTop);
    note.startNewSubPath (stemX + 0.18f * stemWidth, stemTop);
    note.lineTo (stemX + stemWidth, stemTop);
    note.cubicTo (left + 0.8f * b, top + 0.13f * v, left + 0.94f * b, top + 0.27f * v, left + 0.86f * b, top + 0.43f * v);
    // The head's height serves purely as a length here: it brings the flag back to the stem at
    // 0.29 v, 0.18 v below the stem's top.
    note.cubicTo (left + 0.79f * b, top + 0.35f * v, left + 0.69f * b, top + 0.31f * v, stemX + 0.4f * stemWidth, top + head.getHeight());
    note.closeSubPath();

    if (armed)
    {
        // Capturing outranks a selected note, and both are ignored unless armed.
        const float radius = capturing ? 3.25f : (noteSelected ? 2.85f : 2.55f);
        const float alpha = (capturing ? 0.18f : (noteSelected ? 0.12f : 0.075f)) * (st.down ? 0.72f : 1.0f);
        g.setColour (tool.withAlpha (alpha));
        g.fillEllipse (juce::Rectangle<float> (2 * radius, 2 * radius).withCentre (head.getCentre()));
    }

    // Unarmed, the note is plain white and reacts to hover; once armed it takes the tool colour
    // and hover no longer changes it.
    juce::Colour colour = juce::Colours::white;
    float alpha = st.hover ? 0.8f : 0.6f;
    if (armed)
    {
        colour = capturing ? tool.brighter (0.22f) : (noteSelected ? tool.brighter (0.08f) : tool);
        alpha = capturing ? 1.0f : (noteSelected ? 0.97f : 0.92f);
    }
    g.setColour (colour.withAlpha (alpha * (st.down ? 0.78f : 1.0f)));
    g.fillPath (note);
}

void drawKorrinIcon (juce::Graphics& g, juce::Rectangle<float> f, juce::Colour tool, ButtonState st, bool active)
{
    if (f.isEmpty())
        return;
    const float s = iconScale (st);
    const float w = std::min (0.54f * f.getWidth(), 11.0f) * s;
    const float h = std::min (0.48f * f.getHeight(), 10.0f) * s;
    const auto c = f.getCentre();
    const float top = c.y - h / 2.0f;

    glow (g, c, tool, st.down ? 0.08f : (active ? 0.13f : (st.hover ? 0.12f : 0.05f)),
          w * (active ? 0.56f : (st.hover ? 0.54f : 0.42f)));

    juce::Path necks;
    std::array<juce::Point<float>, 3> ends;
    // Three curves leave the same bottom point and end at -0.42 w, 0 and 0.42 w. The middle one
    // reaches 1.6 higher, and k + 1 turns -1..1 into the array index.
    for (int k = -1; k <= 1; ++k)
    {
        const juce::Point<float> end (c.x + 0.42f * (float) k * w, top + (k == 0 ? 0.6f : 2.2f));
        necks.startNewSubPath (c.x, top + h);
        necks.quadraticTo (c.x + 0.105f * (float) k * w, c.y + 1.0f, end.x, end.y);
        ends[(size_t) (k + 1)] = end;
    }
    const auto bright = tool.brighter (0.68f).withAlpha (pick (st, active, 0.84f, 1.0f, 0.98f, 0.87f));
    stroke (g, necks, 1.3f, tool.darker (0.7f).withAlpha ((juce::uint8) 0xe0));
    stroke (g, necks, 0.66f, bright);

    for (const auto& end : ends)
    {
        // The discs have a fixed size and come after the necks so that they cover the line ends.
        const auto disc = juce::Rectangle<float> (3.0f, 3.0f).withCentre (end);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xb2));
        g.fillEllipse (disc);
        g.setColour (tool.brighter (0.68f).withAlpha ((juce::uint8) 0xb2));
        g.drawEllipse (disc, 0.6f);
    }
}

void drawUndoRedoIcon (juce::Graphics& g, juce::Rectangle<float> f, const SkinPalette& palette, ButtonState st, bool redo)
{
    if (f.isEmpty())
        return;
    const float e = st.enabled ? 1.0f : 0.3f;
    float w = std::min (0.76f * f.getWidth(), 9.2f);
    const float h = std::min (0.52f * f.getHeight(), 8.2f);
    const float cx = f.getCentreX(), cy = f.getCentreY() + (st.down ? 0.34f : 0.0f);
    // A negative width mirrors the arrow, since the x positions below are cx plus a multiple of w.
    // At full size the tip lies 3.96 right of centre for redo and 3.96 left for undo.
    if (! redo)
        w = -w;

    // Enabled at full strength and a stroke that reads; disabled at 0.3 of it, so the two states lie
    // more than 3:1 apart on the header.
    const float d = (st.down ? 0.86f : 1.0f) * e;
    const auto colour = scaledAlpha (iconTextColour (palette), d);

    juce::Path shaft;
    shaft.startNewSubPath (cx - 0.31f * w, cy + 0.29f * h);
    shaft.cubicTo (cx - 0.39f * w, cy - 0.24f * h, cx - 0.06f * w, cy - 0.39f * h, cx + 0.29f * w, cy - 0.11f * h);
    stroke (g, shaft, 1.9f, juce::Colours::black.withAlpha (0.62f * e));
    stroke (g, shaft, 1.2f, colour);

    juce::Path head;
    // The shaft's end at 0.29 w lies between the head's base at 0.21 w and its tip at 0.43 w, so
    // the two parts overlap and leave no gap.
    head.addTriangle (cx + 0.43f * w, cy - 0.12f * h, cx + 0.21f * w, cy - 0.31f * h, cx + 0.21f * w, cy + 0.07f * h);
    g.setColour (juce::Colours::black.withAlpha (0.66f * e));
    g.fillPath (head, juce::AffineTransform::translation (0.0f, 0.3f));
    g.setColour (colour);
    g.fillPath (head);
}

void drawHelpIcon (juce::Graphics& g, juce::Rectangle<float> f, const SkinPalette& palette, ButtonState st, bool active)
{
    if (f.isEmpty())
        return;
    const float e = st.enabled ? 1.0f : 0.3f;
    const float w = std::min (0.5f * f.getWidth(), 6.1f);
    const float h = std::min (0.56f * f.getHeight(), 8.6f);
    const float left = f.getCentreX() - w / 2.0f;
    const float top = f.getCentreY() - h / 2.0f + (st.down ? 0.34f : 0.0f);
    // Maps fractions of the glyph's box to positions, so the hook and dot keep their proportions
    // at any size.
    const auto at = [&] (float x, float y)
    { return juce::Point<float> (left + x * w, top + y * h); };

    juce::Path hook;
    hook.startNewSubPath (at (0.18f, 0.27f));
    hook.cubicTo (at (0.24f, 0.05f), at (0.73f, 0.03f), at (0.82f, 0.28f));
    hook.cubicTo (at (0.88f, 0.47f), at (0.65f, 0.54f), at (0.54f, 0.62f));
    hook.cubicTo (at (0.48f, 0.67f), at (0.48f, 0.70f), at (0.48f, 0.73f));

    const float t = (st.hover || active) ? 1.18f : 1.02f;
    g.setColour (juce::Colours::black.withAlpha (0.58f * e));
    // Calls strokePath directly because stroke() takes no transform; the extra 0.52 of width
    // leaves a dark edge around the hook.
    g.strokePath (hook, juce::PathStrokeType (t + 0.52f, curved, rounded), juce::AffineTransform::translation (0.0f, 0.3f));

    const HeaderSkinColours skin (palette);
    const auto base = active ? skin.modeAccent : iconTextColour (palette);
    // withAlpha replaces the base colour's alpha instead of multiplying it as drawUndoRedoIcon
    // does, so the strength comes from pick() and e alone: idle and disabled gives 0.72 * 0.3 =
    // 0.216.
    const auto colour = base.withAlpha (pick (st, active, 0.8f, 0.98f, 0.94f, 0.72f) * e);
    stroke (g, hook, t, colour);
    const float dot = active ? 0.78f : 0.7f;
    g.setColour (colour);
    // The hook ends at 0.73 of the height and the dot is centred at 0.9, which leaves the gap of a
    // question mark.
    g.fillEllipse (juce::Rectangle<float> (2 * dot, 2 * dot).withCentre (at (0.49f, 0.9f)));
}
} // namespace OMBRIX::UI::HeaderToolButtons
