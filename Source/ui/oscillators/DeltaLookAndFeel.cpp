/*
 * Draws the shield emblem, the round wave faces and the rotary sliders in colours taken from one
 * DeltaPalette. An emblem is painted back to front: drawDeltaFrameBase lays down shadow, body,
 * inset and textured core, then drawDeltaGlow adds the light and the rim. Both derive the core
 * from deltaCoreBounds and makeDeltaShieldPath, so their outlines coincide when they are given the
 * same bounds. The palette is read at each paint, while the glow's paths are cached by position
 * and pixel scale alone, so a new palette needs a repaint but no rebuilding.
 */
#include "ui/oscillators/DeltaLookAndFeel.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
/** The colour with its alpha byte scaled, rounded and capped at 255. */
juce::Colour scaledAlpha (juce::Colour colour, float factor)
{
    // The cap matters for factors above 1: an alpha of 220 times 1.25 is 275, which would wrap to
    // 19 in the uint8 cast instead of stopping at 255.
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}

/** 48-bit linear congruential generator (multiplier 0x5DEECE66D, increment 11), read from bits 16..47. */
struct NoiseSource
{
    explicit NoiseSource (std::uint64_t seed) : state (seed) {}

    float next()
    {
        // The mask keeps the state at 48 bits, so the shift by 16 below leaves exactly 32 bits to
        // divide by 2^32.
        state = (state * 25214903917ull + 11ull) & ((1ull << 48) - 1);
        const auto r = (double) (std::uint32_t) (state >> 16) * (1.0 / 4294967296.0);
        // A value just below 1 would round up to 1.0f in the cast to float; the cap keeps the
        // result strictly below 1.
        return (float) std::min (r, 0.9999999);
    }

    std::uint64_t state;
};

// Builds the glyph in a unit square so that drawWaveGlyph can scale it to any box: it starts at
// (0, 0.5) and puts the twelve heights at x = 1/12, 2/12 and so on up to 1.
juce::Path makeNoiseGlyph (std::uint64_t seed, bool pink)
{
    juce::Path glyph;
    glyph.startNewSubPath (0.0f, 0.5f);
    const auto heights = deltaNoiseHeights (seed, pink);
    for (size_t i = 0; i < heights.size(); ++i)
        glyph.lineTo ((float) (i + 1) / 12.0f, heights[i]);
    return glyph;
}

// The hexagon has radius 8 around (10, 10), with its first vertex at the top, (10, 2), and the
// next near (16.9, 6). It stays clear of the tile's edges, so repeated tiles show separate
// hexagons without cut lines.
juce::Image makeHexTile()
{
    juce::Image tile (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (tile);
    juce::Path hexagon;
    for (int i = 0; i < 6; ++i)
    {
        const auto angle = (float) i * juce::MathConstants<float>::pi / 3.0f;
        const juce::Point<float> vertex { 10.0f + 8.0f * std::sin (angle), 10.0f - 8.0f * std::cos (angle) };
        if (i == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 20));
    g.strokePath (hexagon, juce::PathStrokeType (1.0f));
    return tile;
}

void strokeMitered (juce::Graphics& g, const juce::Path& path, float width)
{
    if (! path.isEmpty())
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

DeltaPalette deltaPaletteDefaults()
{
    const juce::Colour base (0xff14161a);
    const juce::Colour inset (0xff1e2126);
    DeltaPalette p;
    p.primaryAccent = juce::Colour (0xff00ffff);
    p.secondaryAccent = juce::Colour (0xffffa500);
    p.bodyTop = base.brighter (0.15f);
    p.bodyBottom = base.darker (0.4f);
    p.insetTop = inset;
    p.insetBottom = inset;
    p.coreTop = base.darker (0.5f);
    p.coreBottom = base.darker (0.5f);
    p.outline = juce::Colours::white.withAlpha (0.1f);
    p.insetShade = juce::Colours::black.withAlpha (0.5f);
    p.dropShadow = juce::Colours::black.withAlpha (0.6f);
    p.track = juce::Colours::white.withAlpha (0.1f);
    p.labelText = juce::Colours::white.withAlpha (0.9f);
    p.activityPeak = juce::Colours::white.withAlpha (0.9f);
    return p;
}

// The light skin's colours all come from the skin passed in, so the result must be derived again
// when the skin changes.
DeltaPalette deriveDeltaPalette (const SkinPalette& skin)
{
    if (! skin.isLight())
        return deltaPaletteDefaults();

    // The display block: fillTop and fillBottom are the deep and deeper display tones, frame its
    // glow, gridMinor the faint grid, text the line colour and highlight the display text.
    const auto& display = skin.visualizer;
    DeltaPalette p;
    p.primaryAccent = skin.compass.primary;
    p.secondaryAccent = skin.compass.secondary;
    p.bodyTop = display.fillTop.brighter (0.1f);
    p.bodyBottom = display.fillBottom.darker (0.08f);
    p.insetTop = display.fillTop;
    p.insetBottom = display.fillBottom;
    p.coreTop = display.fillTop.darker (0.04f);
    p.coreBottom = display.fillBottom.darker (0.18f);
    p.outline = display.frame;
    p.insetShade = display.grid;
    p.dropShadow = scaledAlpha (skin.surface.shade, 0.42f);
    p.track = scaledAlpha (display.gridMinor, 1.25f);
    p.labelText = display.text;
    p.activityPeak = display.highlight;
    return p;
}

// Each half of the range is stretched to a full blend: 0.25 gives an even mix of primary and
// secondary, 0.75 an even mix of secondary and peak. Both branches meet at the secondary accent at
// 0.5, so the colour does not jump there. The peak's own alpha is replaced by 0.9.
juce::Colour deltaActivityColour (const DeltaPalette& palette, float activity)
{
    if (activity < 0.5f)
        return palette.primaryAccent.interpolatedWith (palette.secondaryAccent, 2.0f * activity);
    return palette.secondaryAccent.interpolatedWith (palette.activityPeak.withAlpha (0.9f), 2.0f * activity - 1.0f);
}

// Widths are fractions of the bounds, but the shoulder (10) and the foot (15) are fixed distances,
// so they do not grow with the emblem. In a 100 by 100 box at the origin the right side runs (85,
// 0), (100, 10), (70, 85), (62.5, 100). The shoulder lies above the foot only when the height
// exceeds 25.
juce::Path makeDeltaShieldPath (juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Path outline;
    outline.startNewSubPath (x + 0.15f * w, y);
    outline.lineTo (x + 0.85f * w, y);
    outline.lineTo (x + w, y + 10.0f);
    outline.lineTo (x + 0.7f * w, y + h - 15.0f);
    outline.lineTo (x + 0.625f * w, y + h);
    outline.lineTo (x + 0.375f * w, y + h);
    outline.lineTo (x + 0.3f * w, y + h - 15.0f);
    outline.lineTo (x, y + 10.0f);
    outline.closeSubPath();
    return outline.createPathWithRoundedCorners (4.0f);
}

juce::Rectangle<float> deltaCoreBounds (juce::Rectangle<float> frame)
{
    // A frame under 18 wide or high gets a zero size here, never a negative one.
    return { frame.getX() + 9.0f, frame.getY() + 9.0f, std::max (frame.getWidth() - 18.0f, 0.0f), std::max (frame.getHeight() - 18.0f, 0.0f) };
}

std::array<float, 12> deltaNoiseHeights (std::uint64_t seed, bool pink)
{
    NoiseSource noise (seed);
    std::array<float, 12> heights {};
    float walk = 0.5f;
    for (auto& y : heights)
    {
        const auto r = noise.next();
        if (pink)
        {
            // The draw becomes a step of -0.1 to 0.1: r = 0.75 moves the walk from 0.5 to 0.55.
            // The limit is applied to the walk itself, so the next step starts from the clamped
            // value.
            walk = juce::jlimit (0.1f, 0.9f, walk + (2.0f * r - 1.0f) * 0.1f);
            y = walk;
        }
        else
        {
            y = r;
        }
    }
    return heights;
}

//==============================================================================
DeltaLookAndFeel::DeltaLookAndFeel()
    : CustomLookAndFeel (ThemeID::black),
      palette (deltaPaletteDefaults()),
      hexTile (makeHexTile()),
      whiteNoiseGlyph (makeNoiseGlyph (whiteNoiseSeed, false)),
      pinkNoiseGlyph (makeNoiseGlyph (pinkNoiseSeed, true))
{
}

DeltaLookAndFeel::~DeltaLookAndFeel() = default;

// The base must come first, because its core fills would paint over the glow.
void DeltaLookAndFeel::drawDeltaFrame (juce::Graphics& g, juce::Rectangle<float> r, float activity, juce::uint32 clockMs)
{
    drawDeltaFrameBase (g, r);
    drawDeltaGlow (g, r, activity, clockMs);
}

void DeltaLookAndFeel::drawDeltaFrameBase (juce::Graphics& g, juce::Rectangle<float> r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto outer = makeDeltaShieldPath (r);
    // The three shields are nested by insets of 4 and 9 on each side, which leaves the body and
    // the inset visible as bands around the core.
    const auto middle = makeDeltaShieldPath ({ x + 4.0f, y + 4.0f, std::max (w - 8.0f, 0.0f), std::max (h - 8.0f, 0.0f) });
    const auto inner = makeDeltaShieldPath (deltaCoreBounds (r));

    g.setColour (palette.dropShadow);
    // The shadow is the same outline moved 4 down and painted first, so the body covers all but
    // its lower edge.
    g.fillPath (outer, juce::AffineTransform::translation (0.0f, 4.0f));

    g.setGradientFill ({ palette.bodyTop, x, y, palette.bodyBottom, x, y + h, false });
    g.fillPath (outer);
    g.setColour (palette.outline);
    strokeMitered (g, outer, 1.0f);

    // The gradient spans the whole frame's height, not the middle shield's, so the inset shows
    // neither end colour at full strength.
    g.setGradientFill ({ palette.insetTop, x, y, palette.insetBottom, x, y + h, false });
    g.fillPath (middle);
    g.setColour (palette.insetShade.withAlpha (0.5f));
    strokeMitered (g, middle, 3.0f);

    if (inner.isEmpty())
        return;
    // The clip set below is undone when this leaves scope, on the early return too, so the
    // caller's drawing is not confined to the core.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (inner);
    if (g.isClipEmpty())
        return;
    const auto core = inner.getBounds();
    g.setGradientFill ({ palette.coreTop, core.getTopLeft(), palette.coreBottom, core.getBottomLeft(), false });
    g.fillAll();
    // The tiles are anchored at the context's origin and not at the frame, so moving the frame
    // slides it over the hexagon pattern.
    g.setTiledImageFill (hexTile, 0, 0, 1.0f);
    g.fillAll();
}

const DeltaLookAndFeel::GlowShapes& DeltaLookAndFeel::glowShapesFor (juce::Rectangle<float> r, float scale)
{
    // The core's outline, its three strokes and its rim stand still while the glow breathes under
    // them: they are built and stroked once per place and pixel scale, as strokePath strokes a path,
    // and filled at every paint.
    auto& shapes = glowShapes;
    // The cache holds one entry, matched exactly. A look that draws emblems at alternating bounds
    // rebuilds at each change, and the returned reference shows the new shapes after such a call.
    // Whatever else comes to affect the paths must join this test.
    if (shapes.bounds == r && shapes.scale == scale)
        return shapes;
    shapes.bounds = r;
    shapes.scale = scale;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    shapes.inner = makeDeltaShieldPath (deltaCoreBounds (r));
    const auto centre = r.getCentre();
    // Three spokes start 10 above or below the centre. For a 100 by 100 frame at the origin they
    // run from (50, 60) to (50, 85), and from (50, 40) to (15, 15) and to (85, 15).
    juce::Path strokes;
    strokes.startNewSubPath (centre.x, centre.y + 10.0f);
    strokes.lineTo (centre.x, y + h - 15.0f);
    strokes.startNewSubPath (centre.x, centre.y - 10.0f);
    strokes.lineTo (x + 15.0f, y + 15.0f);
    strokes.startNewSubPath (centre.x, centre.y - 10.0f);
    strokes.lineTo (x + w - 15.0f, y + 15.0f);
    const auto stroked = [scale] (const juce::Path& path, float width)
    {
        // The stroke is turned into an outline that a plain fill can paint. The pixel scale sets
        // how finely its curves are built, which is why it is part of the cache key.
        juce::Path outline;
        if (! path.isEmpty())
            juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, path, {}, scale);
        return outline;
    };
    shapes.strokes = stroked (strokes, 1.5f);
    shapes.rim = stroked (shapes.inner, 2.0f);
    return shapes;
}

void DeltaLookAndFeel::drawDeltaGlow (juce::Graphics& g, juce::Rectangle<float> r, float activity, juce::uint32 clockMs)
{
    const auto& shapes = glowShapesFor (r, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (! shapes.inner.isEmpty() && activity > 0.01f)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (shapes.inner);
        if (! g.isClipEmpty())
        {
            const auto c = deltaActivityColour (palette, activity);
            // Kept in double: a float holds whole milliseconds only up to about 16.7 million,
            // under five hours, after which the pulse would advance in steps.
            const auto ms = (double) clockMs;
            // The sine swings the factor between 0.7 and 1.0 about every 1.57 seconds. At an
            // activity of 0.5 the pulse therefore runs from 0.35 to 0.5, and the glow's centre
            // alpha from 0.21 to 0.3.
            const auto pulse = juce::jlimit (0.0f, 1.0f, (float) (std::sin (ms * 0.004) * 0.15 + 0.85) * activity);
            // The radial fade ends at the bounds' bottom left corner, about 70.7 from the centre
            // of a 100 by 100 frame, so some glow still reaches the core's edge and the clip cuts
            // it there.
            g.setGradientFill ({ c.withAlpha (0.6f * pulse), r.getCentre(), juce::Colours::transparentBlack, { r.getX(), r.getBottom() }, true });
            g.fillAll();
            g.setColour (c.withAlpha (0.9f * pulse));
            g.fillPath (shapes.strokes);
        }
    }

    // Painted after the clip is released, because half of the rim's width lies outside the core
    // outline. It is drawn at zero activity as well.
    g.setColour (palette.insetShade.withAlpha (0.8f));
    g.fillPath (shapes.rim);
}

void DeltaLookAndFeel::drawWaveGlyph (juce::Graphics& g, juce::Rectangle<float> r, int wave, bool highlighted)
{
    g.setColour (palette.coreBottom.withAlpha ((juce::uint8) 235));
    g.fillEllipse (r);
    g.setColour (highlighted ? palette.secondaryAccent.withAlpha (0.42f) : palette.outline.withAlpha (0.18f));
    g.drawEllipse (r, 1.0f);

    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The margin is a quarter of the width on both axes, which keeps the glyph centred. A 40 by 40
    // face gives a 20 by 20 box at (10, 10); a 40 by 60 face gives one 20 by 40 at the same place.
    const auto gx = x + w / 4.0f, gy = y + w / 4.0f;
    const auto gw = std::max (w / 2.0f, 0.0f), gh = std::max (h - w / 2.0f, 0.0f);
    const auto gm = gy + gh / 2.0f;

    juce::Path glyph;
    switch (wave)
    {
        case 0:
            glyph.startNewSubPath (gx, gm);
            // Both control points sit on the box's edge, and such a curve reaches three quarters
            // of the way to them: in a box 20 high the crest rises 7.5 above the middle line.
            glyph.cubicTo (gx + gw / 4.0f, gy, gx + gw / 4.0f, gy, gx + gw / 2.0f, gm);
            glyph.cubicTo (gx + 3.0f * gw / 4.0f, gy + gh, gx + 3.0f * gw / 4.0f, gy + gh, gx + gw, gm);
            break;
        case 1:
            glyph.startNewSubPath (gx, gy + 0.85f * gh);
            glyph.lineTo (gx + gw / 2.0f, gy + 0.15f * gh);
            glyph.lineTo (gx + gw, gy + 0.85f * gh);
            break;
        case 2:
            glyph.startNewSubPath (gx, gy + gh);
            glyph.lineTo (gx + gw, gy);
            glyph.lineTo (gx + gw, gy + gh);
            break;
        case 3:
            glyph.startNewSubPath (gx, gy + 0.75f * gh);
            glyph.lineTo (gx + gw / 4.0f, gy + 0.75f * gh);
            glyph.lineTo (gx + gw / 4.0f, gy + 0.25f * gh);
            glyph.lineTo (gx + 3.0f * gw / 4.0f, gy + 0.25f * gh);
            glyph.lineTo (gx + 3.0f * gw / 4.0f, gy + 0.75f * gh);
            glyph.lineTo (gx + gw, gy + 0.75f * gh);
            break;
        case 4:
        case 5:
            // This copies the shared glyph, so the transform below leaves the stored unit-square
            // path untouched.
            glyph = getNoiseGlyph (wave == 5);
            glyph.applyTransform (juce::AffineTransform::scale (gw, gh).translated (gx, gy));
            break;
        default:
            // The face and its ring are already painted, so an unknown index shows an empty face.
            return;
    }
    g.setColour (palette.primaryAccent);
    strokeMitered (g, glyph, 1.5f);
}

void DeltaLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle,
                                         float endAngle, juce::Slider& slider)
{
    const auto centre = juce::Rectangle<int> (x, y, width, height).toFloat().getCentre();
    const auto radius = (float) std::min (width, height) / 2.0f;
    const auto angle = startAngle + (endAngle - startAngle) * sliderPos;

    // From a width of 40 up the slider is a pair of arcs; below that it is a filled knob with a
    // pointer.
    if (width > 39)
    {
        // Leaves room for the stroke: a 40 by 40 slider has an arc radius of 16, and its stroke of
        // width 4 covers 14 to 18 of the available 20.
        const auto arcRadius = radius - 4.0f;
        juce::Path trackArc, valueArc;
        trackArc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
        valueArc.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (palette.track);
        strokeMitered (g, trackArc, 4.0f);
        g.setColour (palette.primaryAccent);
        strokeMitered (g, valueArc, 4.0f);
        return;
    }

    const juce::Rectangle<float> body ((float) x + 2.0f, (float) y + 2.0f, (float) std::max (width - 4, 0), (float) std::max (height - 4, 0));
    g.setColour (palette.insetTop.brighter (0.1f));
    g.fillEllipse (body);
    g.setColour (palette.insetShade.withAlpha (0.8f));
    g.drawEllipse (body, 1.0f);

    juce::Path pointer;
    // The pointer is built around the origin, pointing up, so that it can be rotated before it is
    // moved to the centre. In a 30 by 30 slider it spans 5 to 11 from the centre, inside a body of
    // radius 13.
    pointer.addRectangle (-1.5f, 4.0f - radius, 3.0f, 6.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    // The test is on the slider's position along its travel, not its value, and exactly 0.7 still
    // counts as normal.
    const auto hot = slider.getName().contains ("Feedback") && sliderPos > 0.7f;
    g.setColour (hot ? palette.secondaryAccent : palette.primaryAccent);
    g.fillPath (pointer);
}
} // namespace OMBRIX::UI
