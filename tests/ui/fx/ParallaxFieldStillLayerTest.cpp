// The Parallax scope's still layer with small drawings of its own: the kept image gives the direct
// paint's pixels, and it is refused where it could not (an overlay reaching onto the rim, a
// plate that lets the ground through, a fractional scale), where the layer keeps painting directly.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldStillLayer.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::Testing::compareImages;
using Vavavovuz::ParallaxFieldStillLayer;
using Key = OMBRIX::UI::CachedLayer::Key;

const juce::Rectangle<int> kBounds (0, 0, 120, 80);

/** The plate's edge and rounded corners: its outer rows and columns and a square at each corner. */
juce::RectangleList<int> rim()
{
    juce::RectangleList<int> r;
    for (const auto& piece : { kBounds.withHeight (1), kBounds.withTop (79), kBounds.withWidth (1), kBounds.withLeft (119) })
        r.add (piece);
    for (const auto& at : { juce::Point { 0, 0 }, juce::Point { 112, 0 }, juce::Point { 0, 72 }, juce::Point { 112, 72 } })
        r.add ({ at.x, at.y, 8, 8 });
    return r;
}

struct Drawings
{
    juce::Colour plate { 0xff10202c };
    juce::Rectangle<float> haze { 30.0f, 20.0f, 50.0f, 30.0f };

    void frame (juce::Graphics& g) const
    {
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillRoundedRectangle (kBounds.toFloat().translated (0.0f, 3.0f), 9.0f);
        plateOnly (g);
    }
    void plateOnly (juce::Graphics& g) const
    {
        g.setGradientFill (juce::ColourGradient (plate, 0.0f, 0.0f, plate.brighter (0.4f), 120.0f, 80.0f, false));
        g.fillRoundedRectangle (kBounds.toFloat().reduced (0.5f), 6.0f);
    }
    void overlay (juce::Graphics& g) const
    {
        g.setColour (juce::Colour (0x3059c5ff));
        g.fillEllipse (haze);
        g.setColour (juce::Colour (0x80a7f2ff));
        g.drawEllipse (haze.reduced (6.0f), 1.3f);
    }
};

/** One paint through the layer over a ground of its own, at a pixel scale. */
juce::Image paintThrough (ParallaxFieldStillLayer& layer, const Drawings& d, const Key& key, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (120 * scale), juce::roundToInt (80 * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.fillAll (juce::Colour (0xff7a4030));
    layer.paint (
        g, kBounds, rim(), key, [&d] (juce::Graphics& t)
        { d.frame (t); },
        [&d] (juce::Graphics& t)
        { d.plateOnly (t); },
        [&d] (juce::Graphics& t)
        { d.overlay (t); });
    return image;
}

TEST (ParallaxFieldStillLayer, KeepsItsImageOnlyWhereALaidImageGivesTheDirectPixels)
{
    struct Case
    {
        const char* what;
        Drawings drawings;
        float scale;
        bool kept;
    };
    Drawings reaching, seeThrough;
    reaching.haze = { -4.0f, 20.0f, 50.0f, 30.0f }; // onto the rim's left edge
    seeThrough.plate = juce::Colour (0xe010202c);
    const Case cases[] = {
        { "an opaque plate under an overlay inside", {}, 1.0f, true },
        { "at twice the pixels", {}, 2.0f, true },
        { "an overlay reaching the rim", reaching, 1.0f, false },
        { "a plate that lets the ground through", seeThrough, 1.0f, false },
        { "a fractional scale", {}, 1.5f, false },
    };
    for (const auto& c : cases)
    {
        ParallaxFieldStillLayer layer;
        Key key;
        key.add (1);
        const auto direct = paintThrough (layer, c.drawings, key, c.scale);
        EXPECT_FALSE (layer.lastPaintWasBlit()) << c.what << ": a new key is painted directly";
        for (int i = 0; i < 2; ++i)
        {
            const auto again = paintThrough (layer, c.drawings, key, c.scale);
            EXPECT_EQ (layer.lastPaintWasBlit(), c.kept) << c.what;
            const auto difference = compareImages (direct, again);
            EXPECT_EQ (difference.differing, 0) << c.what << ": " << difference.describe();
        }
        EXPECT_LE (layer.getRenderCount(), 1) << c.what;
    }
}

TEST (ParallaxFieldStillLayer, ANewKeyPaintsDirectlyAndIsKeptFromItsSecondPaint)
{
    ParallaxFieldStillLayer layer;
    Drawings d;
    Key first, second;
    first.add (1);
    second.add (2);
    paintThrough (layer, d, first);
    paintThrough (layer, d, first);
    ASSERT_TRUE (layer.lastPaintWasBlit());
    d.haze = d.haze.translated (7.0f, 3.0f);
    const auto moved = paintThrough (layer, d, second);
    EXPECT_FALSE (layer.lastPaintWasBlit()) << "the moved haze's key";
    EXPECT_EQ (layer.getRenderCount(), 1);
    const auto kept = paintThrough (layer, d, second);
    EXPECT_TRUE (layer.lastPaintWasBlit());
    EXPECT_EQ (layer.getRenderCount(), 2);
    EXPECT_EQ (compareImages (moved, kept).differing, 0);
}
} // namespace
