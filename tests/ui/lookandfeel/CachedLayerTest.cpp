// The cached layer: a blit gives the pixels of a direct paint at whole
// pixel scales and any placement, a new key is painted directly once and
// then held, fractional scales (unless the owner accepts them) and layers
// that are not opaque are never blitted, and live areas over translucent
// corners are painted directly.
#include "ui/lookandfeel/CachedLayer.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** An opaque drawing with the kinds of edges a panel has: gradients, anti-aliased paths, text. */
void paintOpaque (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour tint)
{
    const auto r = area.toFloat();
    // Both stops have full alpha, so this fill leaves every pixel of a whole-pixel area opaque,
    // and the translucent strokes and fills after it can't lower that. The tests that expect a
    // blit from a default layer depend on it.
    g.setGradientFill (juce::ColourGradient (tint, r.getX(), r.getY(), juce::Colour (0xff101216), r.getRight(), r.getBottom(), false));
    g.fillRect (r);
    juce::Path hexagon;
    // The radius follows the width alone, so the hexagon fits while the area is not much wider
    // than tall: 41 by 37 gives a radius of about 15.2 against a half height of 18.5. Ink outside
    // the area would show in the direct picture but has no place in a layer of that area.
    hexagon.addPolygon (r.getCentre(), 6, r.getWidth() * 0.37f, 0.3f);
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.strokePath (hexagon, juce::PathStrokeType (0.8f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x8000e0ff), r.getCentreX(), r.getCentreY(), juce::Colour (0x00000000),
                                             r.getX(), r.getY(), true));
    // The fractional inset puts the ellipse's edge between pixels, so its rim is anti-aliased at
    // whole scales too.
    g.fillEllipse (r.reduced (5.3f));
    g.setColour (juce::Colours::white);
    g.setFont (11.0f);
    g.drawText ("OMBRIX", r.withHeight (14.0f).translated (0.0f, 3.0f), juce::Justification::centred, false);
}

/** The same drawing in a rounded, slightly translucent panel: only its corners let the background through. */
void paintRounded (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto r = area.toFloat();
    g.setColour (juce::Colour (0xff12141a));
    g.fillRoundedRectangle (r, 4.0f);
    juce::Graphics::ScopedSaveState state (g);
    // The 4 unit rounding lies within the top and bottom 4 rows. Keeping those rows out of the
    // clip stops paintOpaque's full rectangle from squaring the corners; the saved state above
    // gives the caller its own clip back on return.
    g.reduceClipRegion (area.reduced (0, 4));
    paintOpaque (g, area, juce::Colour (0xff2a3040));
}

/** A target at the given pixel scale with a background the layer is laid over. */
struct Target
{
    // The image is sized in device pixels, so 60 by 50 at scale 1.5 becomes 90 by 75, and it
    // starts out cleared.
    Target (int width, int height, float scale)
        : image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale), true), g (image)
    {
        // The scale goes on before anything is drawn, so the background and every painter work in
        // the same 60 by 50 units at any scale.
        g.addTransform (juce::AffineTransform::scale (scale));
        // An opaque background that changes from place to place makes a layer that is blended
        // wrongly, or over the wrong pixels, show up in the comparison.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc0d0e0), 0.0f, 0.0f, juce::Colour (0xff203040), (float) width, (float) height, false));
        g.fillAll();
        // A caller's translucent colour: painters set their own, and blits must not take it up.
        g.setColour (juce::Colour (0x80ffffff));
    }

    // The image must stay declared above the context: members are constructed in declaration order
    // and the context is built on the image. They are destroyed in reverse, so the context also
    // goes first.
    juce::Image image;
    juce::Graphics g;
};

// Gives the reference picture: the painter runs on a fresh target with no layer between. The
// returned image shares its pixels by reference count, so it outlives the target.
juce::Image direct (const CachedLayer::Painter& painter, float scale)
{
    Target t (60, 50, scale);
    painter (t.g);
    return t.image;
}

// Each call paints onto a fresh target, so nothing from an earlier paint can pass for this one's
// output. What carries over between calls is the layer's own state, which is why tests call this
// repeatedly with one layer.
juce::Image throughLayer (CachedLayer& layer, juce::Rectangle<int> area, const CachedLayer::Key& key,
                          const CachedLayer::Painter& painter, float scale, const juce::RectangleList<int>& live = {})
{
    Target t (60, 50, scale);
    layer.paint (t.g, area, key, painter, live);
    return t.image;
}

// The tint is the one input that the painters here vary without moving the area. Tests whose
// drawing is fixed pass an empty colour, which gives an equal key on every paint.
CachedLayer::Key keyOf (juce::Colour tint)
{
    CachedLayer::Key key;
    key.add (tint);
    return key;
}

//==============================================================================
TEST (CachedLayer, ASecondPaintWithTheSameKeyRendersTheImageAndLaterOnesBlitTheSamePixels)
{
    struct Case
    {
        float scale;
        juce::Rectangle<int> area;
    };
    // The first case fills the whole target and the others sit at an offset; at scale 2 the area
    // at 7, 3 starts at device pixel 14, 6.
    for (const auto& c : { Case { 1.0f, { 0, 0, 60, 50 } }, Case { 1.0f, { 7, 3, 41, 37 } }, Case { 2.0f, { 7, 3, 41, 37 } },
                           Case { 3.0f, { 5, 9, 33, 29 } } })
    {
        const auto tint = juce::Colour (0xff3a2010);
        const CachedLayer::Painter painter = [&] (juce::Graphics& g)
        { paintOpaque (g, c.area, tint); };
        const auto expected = direct (painter, c.scale);

        // A new layer for each case keeps the render count below to that case's three paints.
        CachedLayer layer;
        for (int paint = 0; paint < 3; ++paint)
        {
            const auto image = throughLayer (layer, c.area, keyOf (tint), painter, c.scale);
            // Paint 0 meets an unknown key and goes straight to the target; paints 1 and 2 must
            // come from the held image.
            EXPECT_EQ (layer.lastPaintWasBlit(), paint > 0) << "scale " << c.scale << ", paint " << paint;
            const auto difference = compareImages (expected, image);
            EXPECT_EQ (difference.differing, 0) << "scale " << c.scale << " at " << c.area.toString() << ", paint " << paint << ": "
                                                << difference.describe();
        }
        // Three paints, one render: paint 2 must reuse the image that paint 1 laid.
        EXPECT_EQ (layer.getRenderCount(), 1);
    }
}

TEST (CachedLayer, ANewKeyAreaOrScaleIsPaintedDirectlyOnceThenHeldAgain)
{
    CachedLayer layer;
    const juce::Rectangle<int> area (4, 4, 50, 40);
    // The painter captures the tint by reference, so assigning it later changes the drawing and
    // the key together, as an owner's state would.
    auto tint = juce::Colour (0xff3a2010);
    const CachedLayer::Painter painter = [&] (juce::Graphics& g)
    { paintOpaque (g, area, tint); };
    throughLayer (layer, area, keyOf (tint), painter, 1.0f);
    throughLayer (layer, area, keyOf (tint), painter, 1.0f);
    // Asserted rather than expected, because the steps below mean nothing unless an image is
    // already held.
    ASSERT_EQ (layer.getRenderCount(), 1);

    // A changed colour: a blit of the held image would show the old one.
    tint = juce::Colour (0xff103a20);
    auto image = throughLayer (layer, area, keyOf (tint), painter, 1.0f);
    EXPECT_FALSE (layer.lastPaintWasBlit());
    EXPECT_EQ (compareImages (direct (painter, 1.0f), image).differing, 0);
    image = throughLayer (layer, area, keyOf (tint), painter, 1.0f);
    EXPECT_TRUE (layer.lastPaintWasBlit());
    EXPECT_EQ (compareImages (direct (painter, 1.0f), image).differing, 0);
    // One render for the first tint and one for the second; the direct paint in between adds none.
    EXPECT_EQ (layer.getRenderCount(), 2);

    // Another scale and another area count as new keys too.
    throughLayer (layer, area, keyOf (tint), painter, 2.0f);
    EXPECT_FALSE (layer.lastPaintWasBlit());
    // Scale 2 was painted once just above, so with an unchanged area this would be the second
    // paint and a blit. The width going from 50 to 48 is what makes it a first paint again.
    throughLayer (layer, area.withWidth (48), keyOf (tint), painter, 2.0f);
    EXPECT_FALSE (layer.lastPaintWasBlit());

    // The next paint repeats the previous arguments exactly, so without the clear it would be a
    // second paint with a known key and would blit.
    layer.clear();
    throughLayer (layer, area.withWidth (48), keyOf (tint), painter, 2.0f);
    EXPECT_FALSE (layer.lastPaintWasBlit()) << "a cleared layer starts again";
}

TEST (CachedLayer, FractionalScalesAndTranslucentLayersArePaintedDirectly)
{
    const juce::Rectangle<int> area (3, 3, 50, 40);
    const CachedLayer::Painter opaque = [&] (juce::Graphics& g)
    { paintOpaque (g, area, juce::Colour (0xff3a2010)); };
    const CachedLayer::Painter translucent = [&] (juce::Graphics& g)
    {
        // Alpha 0xfa is 250 of 255: being just short of opaque is enough to rule the blit out.
        g.setColour (juce::Colour (0xfa12141a));
        g.fillRect (area);
    };
    struct Case
    {
        const CachedLayer::Painter* painter;
        float scale;
    };
    // Each case has a single reason for refusal: an opaque drawing at a fractional scale, or a
    // translucent one at a whole scale.
    for (const auto& c : { Case { &opaque, 1.5f }, Case { &opaque, 1.25f }, Case { &translucent, 1.0f }, Case { &translucent, 2.0f } })
    {
        CachedLayer layer;
        juce::Image image;
        for (int paint = 0; paint < 3; ++paint)
        {
            // The key stays the same over the three paints, so a refusal can't be put down to a
            // changed key.
            image = throughLayer (layer, area, keyOf ({}), *c.painter, c.scale);
            EXPECT_FALSE (layer.lastPaintWasBlit()) << "scale " << c.scale << ", paint " << paint;
        }
        EXPECT_EQ (compareImages (direct (*c.painter, c.scale), image).differing, 0);
        // One render is allowed, since a layer may have to be drawn before its opacity is known. A
        // count of 2 or 3 would mean that the finding was forgotten between paints.
        EXPECT_LE (layer.getRenderCount(), 1) << "a layer found unusable is not rendered again";
    }
}

TEST (CachedLayer, ALayerThatAcceptsAnyScaleIsBlittedAtFractionalScalesWithTheDirectPixels)
{
    // The image lies on the device pixels the area covers, also where the area's edges fall
    // between them (3 * 1.25): those pixels are covered in part and laid over the background.
    struct Case
    {
        float scale;
        juce::Rectangle<int> area;
    };
    // The first two areas land on whole device pixels: 4, 4, 48, 40 at 1.25 becomes 5, 5, 60, 50.
    // The third doesn't: its left edge falls at 3.75 and its right at 66.25, while its bottom is
    // exactly 55. The last shows that whole scales still work in this mode.
    for (const auto& c : { Case { 1.25f, { 4, 4, 48, 40 } }, Case { 1.5f, { 4, 6, 50, 40 } }, Case { 1.25f, { 3, 3, 50, 41 } },
                           Case { 2.0f, { 5, 9, 33, 29 } } })
    {
        const auto tint = juce::Colour (0xff3a2010);
        const CachedLayer::Painter painter = [&] (juce::Graphics& g)
        { paintOpaque (g, c.area, tint); };
        CachedLayer layer (CachedLayer::Content::layers, CachedLayer::Scales::any);
        juce::Image image;
        for (int paint = 0; paint < 3; ++paint)
        {
            image = throughLayer (layer, c.area, keyOf (tint), painter, c.scale);
            EXPECT_EQ (layer.lastPaintWasBlit(), paint > 0) << "scale " << c.scale << ", paint " << paint;
        }
        EXPECT_EQ (layer.getRenderCount(), 1);
        const auto difference = compareImages (direct (painter, c.scale), image);
        EXPECT_EQ (difference.differing, 0) << "scale " << c.scale << " at " << c.area.toString() << ": " << difference.describe();
    }
}

TEST (CachedLayer, LiveCornersArePaintedDirectlyOverTheBackgroundAndTheRestIsBlitted)
{
    const juce::Rectangle<int> area (6, 5, 44, 38);
    const CachedLayer::Painter painter = [&] (juce::Graphics& g)
    { paintRounded (g, area); };
    juce::RectangleList<int> corners;
    // The 4 by 4 squares match the radius used in paintRounded. For this area they start at 6, 5
    // and 46, 5 and at 6, 39 and 46, 39.
    for (const auto& corner : { juce::Point<int> (area.getX(), area.getY()), juce::Point<int> (area.getRight() - 4, area.getY()),
                                juce::Point<int> (area.getX(), area.getBottom() - 4), juce::Point<int> (area.getRight() - 4, area.getBottom() - 4) })
        corners.add ({ corner.x, corner.y, 4, 4 });

    for (const auto scale : { 1.0f, 2.0f })
    {
        // The control: the same painter, key and scale without live areas must never blit, so the
        // blit further down is owed to the corners passed in.
        CachedLayer withoutCorners;
        for (int paint = 0; paint < 3; ++paint)
            throughLayer (withoutCorners, area, keyOf ({}), painter, scale);
        EXPECT_FALSE (withoutCorners.lastPaintWasBlit()) << "the corners are not opaque";

        CachedLayer layer;
        juce::Image image;
        for (int paint = 0; paint < 3; ++paint)
            image = throughLayer (layer, area, keyOf ({}), painter, scale, corners);
        EXPECT_TRUE (layer.lastPaintWasBlit()) << "scale " << scale;
        const auto difference = compareImages (direct (painter, scale), image);
        // Comparing whole targets also covers the seams between live corners and blitted rest: a
        // corner pixel painted twice or missed would differ.
        EXPECT_EQ (difference.differing, 0) << "scale " << scale << ": " << difference.describe();
    }
}
TEST (CachedLayer, ASingleTranslucentDrawingIsBlittedWithThePixelsItWouldHaveBlended)
{
    // A radial gradient over a rounded rectangle, and an image drawn scaled up: both translucent,
    // both with partly covered edge pixels.
    juce::Image source (juce::Image::ARGB, 30, 25, true);
    {
        // The inner block ends this context before the picture is used as a source.
        juce::Graphics sg (source);
        juce::Path hexagon;
        hexagon.addPolygon ({ 14.0f, 12.0f }, 6, 10.0f, 0.0f);
        sg.setColour (juce::Colour (0x80090a0d));
        sg.strokePath (hexagon, juce::PathStrokeType (1.0f));
        sg.setColour (juce::Colour (0x40d86a00));
        sg.strokePath (hexagon, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.5f, 0.5f));
    }
    const juce::Rectangle<int> area (5, 4, 47, 41);
    const CachedLayer::Painter gradient = [&] (juce::Graphics& g)
    {
        const auto r = area.toFloat();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), r.getCentreX(), r.getCentreY(), juce::Colour (0x80000000),
                                                 r.getX(), r.getY(), true));
        // The inset of 0.3 puts the edges at 5.3 and 4.3, so the border pixels are partly covered
        // at both scales.
        g.fillRoundedRectangle (r.reduced (0.3f), 4.0f);
    };
    const CachedLayer::Painter image = [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xfa000000)); // an image is laid at the colour's opacity
        g.drawImageAt (source, area.getX() + 3, area.getY() + 2);
    };
    for (const auto* painter : { &gradient, &image })
        for (const auto scale : { 1.0f, 2.0f })
        {
            // Each painter makes exactly one drawing call, which is what this content kind is
            // given here; in the default kind a translucent layer is refused, as the 0xfa case
            // above shows.
            CachedLayer layer (CachedLayer::Content::singleDrawing);
            juce::Image cached;
            for (int paint = 0; paint < 3; ++paint)
                cached = throughLayer (layer, area, keyOf ({}), *painter, scale);
            // The last of three paints has to be a blit, or the comparison below would only set
            // one direct paint against another.
            EXPECT_TRUE (layer.lastPaintWasBlit());
            const auto difference = compareImages (direct (*painter, scale), cached);
            EXPECT_EQ (difference.differing, 0) << (painter == &gradient ? "the gradient" : "the image") << ", scale " << scale << ": "
                                                << difference.describe();
        }
}
} // namespace
