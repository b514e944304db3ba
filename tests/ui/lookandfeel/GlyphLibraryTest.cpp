// The glyph library: glyphs at rest fill 0.4 of the smaller side, unknown ids
// draw the fallback circle (id 23 solid), nothing is drawn without alpha or
// size, only the named glyphs move with the phase, and every glyph lays the
// same pixels on a plain image, under a moved and scaled clip and under a
// clip of a shape; a caller's own fill receives each of a glyph's shapes.
#include "ui/lookandfeel/GlyphLibrary.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

juce::Image drawn (int id, float phase, juce::Rectangle<float> bounds = { 0, 0, 200, 100 }, float alpha = 1.0f,
                   juce::Colour colour = juce::Colour (0xffd86a00))
{
    juce::Image image (juce::Image::ARGB, 200, 100, true);
    juce::Graphics g (image);
    drawGlyph (g, bounds, id, colour, alpha, phase);
    return image;
}

bool same (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

bool blank (const juce::Image& image)
{
    return same (image, juce::Image (juce::Image::ARGB, image.getWidth(), image.getHeight(), true));
}

/** The pixels of the glyph at two phases, on a plain image, under a moved and scaled clip and
    under a clip of a shape, folded into one number. */
juce::uint32 picturesOf (int id)
{
    juce::uint32 hash = 2166136261u;
    const auto fold = [&hash] (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                hash = (hash ^ image.getPixelAt (x, y).getARGB()) * 16777619u;
    };
    for (float phase : { 0.0f, 2.3f })
    {
        fold (drawn (id, phase, { 10, 5, 90, 70 }, 0.8f, juce::Colour (0xc0d86a00)));

        juce::Image moved (juce::Image::ARGB, 120, 90, true);
        {
            juce::Graphics g (moved);
            g.setOrigin (7, 3);
            g.reduceClipRegion (0, 10, 100, 60);
            g.addTransform (juce::AffineTransform::scale (1.37f));
            drawGlyph (g, { 2.5f, 1.25f, 60.0f, 45.0f }, id, juce::Colour (0xff40c0ff), 1.0f, phase);
        }
        fold (moved);

        juce::Image shaped (juce::Image::ARGB, 80, 80, true);
        {
            juce::Graphics g (shaped);
            juce::Path clip;
            clip.addEllipse (5.0f, 5.0f, 70.0f, 60.0f);
            g.reduceClipRegion (clip);
            drawGlyph (g, { 0.0f, 0.0f, 80.0f, 80.0f }, id, juce::Colours::white, 0.5f, phase);
        }
        fold (shaped);
    }
    return hash;
}

TEST (GlyphLibrary, AtRestAGlyphSpansPointFourOfTheSmallerSide)
{
    // Glyph 5's bars span x -0.35..0.35 and y -0.36..0.36 of the unit box; in a 200 x 100
    // box at phase 0 the unit box is 40 px, so the bars cover x 86..114 and y 35.6..64.4
    // around (100, 50), filled in the shade (alpha 0.65) under a 1.1 px stroke.
    const auto image = drawn (5, 0.0f);
    EXPECT_GT (image.getPixelAt (87, 50).getAlpha(), 150);
    EXPECT_GT (image.getPixelAt (112, 50).getAlpha(), 150);
    EXPECT_EQ (image.getPixelAt (84, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (115, 50).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (100, 37).getAlpha(), 150);
    EXPECT_EQ (image.getPixelAt (100, 33).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 66).getAlpha(), 0);
}

TEST (GlyphLibrary, UnknownIdsDrawTheFallbackCircleAndTwentyThreeFillsIt)
{
    const auto minusOne = drawn (-1, 0.0f), forty = drawn (40, 0.0f), solid = drawn (23, 0.0f);
    EXPECT_TRUE (same (minusOne, forty));
    EXPECT_EQ (&getGlyphPath (-1), &getGlyphPath (40));
    EXPECT_EQ (&getGlyphPath (23), &getGlyphPath (-1));
    EXPECT_NE (&getGlyphPath (22), &getGlyphPath (-1));
    EXPECT_EQ (minusOne.getPixelAt (100, 50).getAlpha(), 0) << "a line glyph: an open ring";
    EXPECT_GT (solid.getPixelAt (100, 50).getAlpha(), 100) << "a solid glyph: a filled disc";
    EXPECT_GT (minusOne.getPixelAt (116, 50).getAlpha(), 100) << "radius 0.4 of 40 px";
}

TEST (GlyphLibrary, NothingIsDrawnWithoutAlphaOrSize)
{
    EXPECT_TRUE (blank (drawn (3, 0.0f, { 0, 0, 200, 100 }, 0.0f)));
    EXPECT_TRUE (blank (drawn (3, 0.0f, { 0, 0, 200, 100 }, -1.0f)));
    EXPECT_TRUE (blank (drawn (3, 0.0f, { 0, 0, 0, 100 })));
    EXPECT_TRUE (blank (drawn (3, 0.0f, { 0, 0, 200, -5 })));
    EXPECT_TRUE (blank (drawn (3, 0.0f, { 0, 0, 200, 100 }, 1.0f, juce::Colour (0x00d86a00)))) << "a transparent colour";
    EXPECT_TRUE (same (drawn (3, 0.0f, { 0, 0, 200, 100 }, 7.0f), drawn (3, 0.0f))) << "alpha counts up to 1";

    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);
    g.setOrigin (3, 4);
    drawGlyph (g, { 0, 0, 5, 5 }, 3, juce::Colours::white, 0.0f, 0.0f);
    drawGlyph (g, { 0, 0, 5, 5 }, 3, juce::Colours::white, 1.0f, 2.0f);
    EXPECT_EQ (g.getClipBounds(), juce::Rectangle<int> (-3, -4, 10, 10)) << "the state is restored";
}

TEST (GlyphLibrary, OnlyTheNamedGlyphsTurnOrRockAndTheBadgeSymbolsStayStill)
{
    // At this phase the breathing is back at 1 (sin 0.9p = 0), so only turning shows.
    const auto p = 2.0f * juce::MathConstants<float>::pi / 0.9f;
    for (int id : { 10, 12, 6, 7, 11 })
        EXPECT_FALSE (same (drawn (id, p), drawn (id, 0.0f))) << "glyph " << id << " moves";
    for (int id : { 0, 3, 5, 9, 13, 22, -1 })
        EXPECT_TRUE (same (drawn (id, p), drawn (id, 0.0f))) << "glyph " << id << " stays";

    // The badge glyphs neither breathe nor turn: any phase looks like phase 0.
    for (int id : { 15, 16 })
        for (float phase : { 1.745f, 5.0f, 100.0f })
            EXPECT_TRUE (same (drawn (id, phase), drawn (id, 0.0f))) << "glyph " << id << " at " << phase;
    EXPECT_FALSE (same (drawn (5, 1.745f), drawn (5, 0.0f))) << "others breathe";
}
TEST (GlyphLibrary, EveryGlyphLaysTheSamePixelsInEveryKindOfContext)
{
    // Taken from the glyphs as drawn through the renderer's own path fills; -1 is the fallback
    // line glyph.
    static constexpr juce::uint32 expected[] = {
        3728483690u, 2875790710u, 3368862418u, 1673169057u, 2666944230u,
        3073399198u, 1001382322u, 1591590044u, 2209927376u, 3080105866u,
        1378802857u, 3446750251u, 3336851496u, 1313356336u, 818714351u,
        1014803166u, 2637458637u, 3366866101u, 3932575585u, 1104425752u,
        3738640032u, 1321738213u, 1603721137u, 1219961334u, 4293161057u
    };
    for (int id = -1; id <= 23; ++id)
        EXPECT_EQ (picturesOf (id), expected[id + 1]) << "glyph " << id;
}

TEST (GlyphLibrary, ACallersFillReceivesEveryShapeAndLaysTheSamePixels)
{
    // A line glyph is two strokes, a solid one a fill and two strokes, a badge glyph its
    // hexagon's fill and three strokes and its symbol's fill and three strokes.
    const struct
    {
        int id, shapes;
    } cases[] = { { 2, 2 }, { 5, 3 }, { 23, 3 }, { 15, 8 } };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 200, 100, true);
        int shapes = 0;
        {
            juce::Graphics g (image);
            drawGlyph (g, { 0, 0, 200, 100 }, c.id, juce::Colour (0xffd86a00), 1.0f, 1.7f,
                       [&shapes] (juce::Graphics& context, const juce::Path& path)
                       {
                           ++shapes;
                           context.fillPath (path);
                       });
        }
        EXPECT_EQ (shapes, c.shapes) << "glyph " << c.id;
        EXPECT_TRUE (same (image, drawn (c.id, 1.7f))) << "glyph " << c.id;
    }
}
} // namespace
