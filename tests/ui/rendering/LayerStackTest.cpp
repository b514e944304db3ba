// A drawing kept in a stack of layers: laid over any picture (a speckled
// ground of either pixel format, under a clip of rectangles, at a moved
// origin) it gives the pixels the drawing gives drawn straight, bit for bit,
// translucent operations over one another and glyphs that touch included;
// every input the drawing reads, changed alone, draws the layers anew and
// the picture follows, while an unchanged drawing is laid again; given its
// owner's key, the drawing runs only when the key or the size changes; a drawing
// that replaces pixels or composes a transparency layer, and a context
// scaled to other device pixels, are drawn straight.
#include "ui/rendering/LayerStack.h"

#include "support/ImageDifference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

constexpr int kWidth = 220, kHeight = 150;

/** A ground that shows any change: every pixel differs from its neighbours. */
juce::Image speckledGround (juce::Image::PixelFormat format, int w, int h, juce::int64 seed = 11)
{
    return noisyPicture (format, w, h, seed);
}

/** What the fixture drawing reads. */
struct Look
{
    juce::Colour body { 0xfa203040 }, edge { 0xc0a0c0ff }, box { 0x90406080 }, text { 0xe0f0f0f0 };
    float corner = 12.0f, fontHeight = 15.0f, opacity = 1.0f, boxX = 30.0f;
    juce::String words = "AVAWAY ffi";
    juce::Image badge;
};

/** A panel's kind of drawing: a translucent gradient body, strokes, boxes and a badge over it, and
    tight text whose glyphs touch, every layer laid over the ones before. */
void drawFixture (juce::Graphics& g, const Look& look)
{
    juce::ColourGradient body (look.body, 0.0f, 0.0f, look.body.withMultipliedAlpha (0.98f), 0.0f, (float) kHeight, false);
    body.addColour (0.4, look.box.withAlpha (0.97f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (0.5f, 0.5f, kWidth - 1.0f, kHeight - 1.0f, look.corner);
    g.setColour (look.edge);
    g.drawRoundedRectangle (0.75f, 0.75f, kWidth - 1.5f, kHeight - 1.5f, look.corner, 1.0f);
    g.drawRoundedRectangle (2.4f, 2.4f, kWidth - 4.8f, kHeight - 4.8f, look.corner - 2.5f, 0.8f);
    g.setColour (look.box);
    g.fillRoundedRectangle (look.boxX, 40.0f, 120.0f, 60.0f, 7.0f);
    g.fillEllipse (look.boxX + 90.0f, 70.0f, 60.0f, 44.0f);
    g.drawLine (10.0f, 120.0f, 200.0f, 131.5f, 1.3f);
    if (look.badge.isValid())
    {
        g.setOpacity (look.opacity);
        g.drawImageAt (look.badge, 160, 12);
    }
    g.setColour (look.text.withMultipliedAlpha (look.opacity));
    g.setFont (juce::Font (look.fontHeight, juce::Font::bold).withExtraKerningFactor (-0.12f));
    g.drawText (look.words, juce::Rectangle<float> (12.0f, 8.0f, 180.0f, 24.0f), juce::Justification::centredLeft, false);
    g.drawFittedText (look.words + " " + look.words, juce::Rectangle<int> (40, 46, 100, 40), juce::Justification::topLeft, 2, 0.8f);
}

juce::Image makeBadge (juce::Colour colour)
{
    juce::Image badge (juce::Image::ARGB, 30, 20, true);
    juce::Graphics g (badge);
    g.setColour (colour);
    g.fillEllipse (1.0f, 1.0f, 28.0f, 18.0f);
    return badge;
}

/** Two rectangles of the ground, as a window repaints two views under a panel. */
juce::RectangleList<int> twoRectangles (const juce::Image& ground)
{
    juce::RectangleList<int> clip ({ 0, 0, ground.getWidth(), 70 });
    clip.add ({ 20, 90, ground.getWidth() - 40, ground.getHeight() - 90 });
    return clip;
}

/** The drawing over a copy of the ground at `origin`, under the clip when one is given, straight or
    through the stack. */
juce::Image over (const juce::Image& ground, juce::Point<int> origin, LayerStack* stack, const Look& look,
                  const juce::RectangleList<int>* clip = nullptr)
{
    auto picture = ground.createCopy();
    juce::Graphics g (picture);
    if (clip != nullptr)
        g.reduceClipRegion (*clip);
    g.setOrigin (origin);
    const auto draw = [&look] (juce::Graphics& into)
    { drawFixture (into, look); };
    if (stack != nullptr)
        stack->paint (g, { kWidth, kHeight }, draw);
    else
        draw (g);
    return picture;
}

/** The pixels where two pictures differ off the edges of the clip's rectangles, and the largest
    difference anywhere. */
std::pair<int, int> differencesOffClipEdges (const juce::Image& a, const juce::Image& b, const juce::RectangleList<int>& clip)
{
    const auto onEdge = [&clip] (int x, int y)
    {
        for (const auto& r : clip)
            if (r.contains (x, y) && (x == r.getX() || y == r.getY() || x == r.getRight() - 1 || y == r.getBottom() - 1))
                return true;
        return false;
    };
    int off = 0, largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getARGB(), q = b.getPixelAt (x, y).getARGB();
            if (p == q)
                continue;
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max (largest, std::abs ((int) ((p >> shift) & 0xff) - (int) ((q >> shift) & 0xff)));
            off += onEdge (x, y) ? 0 : 1;
        }
    return { off, largest };
}

TEST (LayerStack, LaidOverAnyGroundItGivesTheStraightDrawingsPixels)
{
    Look look;
    look.badge = makeBadge (juce::Colour (0xa0ff8020));
    struct Case
    {
        juce::Image::PixelFormat format;
        juce::Point<int> origin;
        bool clipped;
    };
    for (const auto& c : { Case { juce::Image::ARGB, {}, false }, Case { juce::Image::RGB, {}, false }, Case { juce::Image::ARGB, { 37, 23 }, false },
                           Case { juce::Image::ARGB, {}, true }, Case { juce::Image::RGB, { 37, 23 }, true } })
    {
        const auto ground = speckledGround (c.format, kWidth + 60, kHeight + 40);
        const auto clip = twoRectangles (ground);
        LayerStack stack;
        const auto straight = over (ground, c.origin, nullptr, look, c.clipped ? &clip : nullptr);
        const auto layered = over (ground, c.origin, &stack, look, c.clipped ? &clip : nullptr);
        if (c.clipped)
        {
            // Where a smoothed edge crosses the edge of one of the clip's rectangles, the renderer's
            // clip rounds that pixel's coverage a level down when it draws straight; the layers were
            // drawn unclipped and give that pixel as the rest of the edge. Nowhere else may a pixel move.
            const auto [off, largest] = differencesOffClipEdges (straight, layered, clip);
            EXPECT_EQ (off, 0) << c.format << " at " << c.origin.toString();
            EXPECT_LE (largest, 1) << c.format << " at " << c.origin.toString();
            continue;
        }
        const auto d = compareImages (straight, layered);
        EXPECT_EQ (d.differing, 0) << c.format << " at " << c.origin.toString() << ": " << d.describe();
        // The translucent operations over one another take several layers, or the test shows nothing.
        EXPECT_GE (stack.getLayerCount(), 4);
        // Laid again over another ground, the layers hold the drawing alone, not the first ground.
        const auto other = speckledGround (c.format, kWidth + 60, kHeight + 40, 12);
        const auto again = compareImages (over (other, c.origin, nullptr, look), over (other, c.origin, &stack, look));
        EXPECT_EQ (again.differing, 0) << again.describe();
        EXPECT_EQ (stack.getDrawings(), 1);
    }
}

TEST (LayerStack, EveryInputOfTheDrawingChangedAloneDrawsItAnew)
{
    const auto ground = speckledGround (juce::Image::ARGB, kWidth, kHeight);
    Look base;
    base.badge = makeBadge (juce::Colour (0xa0ff8020));
    struct Change
    {
        const char* what;
        std::function<void (Look&)> apply;
    };
    const std::vector<Change> changes {
        { "a fill's colour", [] (Look& l)
          { l.box = l.box.withRotatedHue (0.1f); } },
        { "a gradient's colour", [] (Look& l)
          { l.body = l.body.brighter (0.2f); } },
        { "a stroke's colour", [] (Look& l)
          { l.edge = l.edge.withAlpha ((juce::uint8) 0x80); } },
        { "a path's corner", [] (Look& l)
          { l.corner = 9.0f; } },
        { "where a box lies", [] (Look& l)
          { l.boxX = 31.0f; } },
        { "the text", [] (Look& l)
          { l.words = "AVAWAY ffj"; } },
        { "the font", [] (Look& l)
          { l.fontHeight = 15.5f; } },
        { "the opacity", [] (Look& l)
          { l.opacity = 0.7f; } },
        { "an image's pixels, drawn into in place", [] (Look& l)
          {
              juce::Graphics g (l.badge);
              g.setColour (juce::Colours::white);
              g.fillRect (10, 5, 3, 3);
          } },
    };
    for (const auto& change : changes)
    {
        auto look = base;
        look.badge = base.badge.createCopy();
        LayerStack stack;
        const auto before = over (ground, {}, &stack, look);
        over (ground, {}, &stack, look);
        ASSERT_EQ (stack.getDrawings(), 1) << change.what;
        change.apply (look);
        const auto after = over (ground, {}, &stack, look);
        EXPECT_EQ (stack.getDrawings(), 2) << change.what;
        EXPECT_GT (compareImages (before, after).differing, 0) << change.what;
        const auto d = compareImages (over (ground, {}, nullptr, look), after);
        EXPECT_EQ (d.differing, 0) << change.what << ": " << d.describe();
    }
}

TEST (LayerStack, WhatTheLayersCannotKeepIsDrawnStraight)
{
    const auto ground = speckledGround (juce::Image::ARGB, kWidth, kHeight);
    struct Case
    {
        const char* what;
        std::function<void (juce::Graphics&)> draw;
        float scale;
    };
    const auto translucent = [] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0x80ff0000));
        g.fillEllipse (10.0f, 10.0f, 80.0f, 60.0f);
        g.setColour (juce::Colour (0x8000ff00));
        g.fillEllipse (40.0f, 20.0f, 80.0f, 60.0f);
    };
    const std::vector<Case> cases {
        { "a replacing fill", [&] (juce::Graphics& g)
          {
              translucent (g);
              g.getInternalContext().fillRect ({ 20, 20, 30, 30 }, true);
          },
          1.0f },
        { "a transparency layer", [&] (juce::Graphics& g)
          {
              g.beginTransparencyLayer (0.5f);
              translucent (g);
              g.endTransparencyLayer();
          },
          1.0f },
        { "two device pixels a unit", translucent, 2.0f },
    };
    for (const auto& c : cases)
    {
        const auto paint = [&] (LayerStack* stack)
        {
            auto picture = ground.createCopy();
            juce::Graphics g (picture);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            if (stack != nullptr)
                stack->paint (g, { kWidth / 2, kHeight / 2 }, c.draw);
            else
                c.draw (g);
            return picture;
        };
        LayerStack stack;
        const auto d = compareImages (paint (nullptr), paint (&stack));
        EXPECT_EQ (d.differing, 0) << c.what << ": " << d.describe();
        paint (&stack);
        EXPECT_EQ (stack.getLayerCount(), 0) << c.what;
        // An unkeepable drawing is not drawn into layers again at every paint.
        EXPECT_LE (stack.getDrawings(), 1) << c.what;
    }
}

TEST (LayerStack, GivenItsOwnersKeyTheDrawingRunsOnlyWhenTheKeyOrTheSizeChanges)
{
    const auto ground = speckledGround (juce::Image::ARGB, kWidth + 20, kHeight + 20);
    Look look;
    look.badge = makeBadge (juce::Colour (0xa0ff8020));
    int runs = 0;
    LayerStack stack;
    const auto paint = [&] (const CachedLayer::Key& key, juce::Rectangle<int> size, const juce::RectangleList<int>* clip = nullptr)
    {
        auto picture = ground.createCopy();
        juce::Graphics g (picture);
        if (clip != nullptr)
            g.reduceClipRegion (*clip);
        stack.paint (g, size, key, [&] (juce::Graphics& into)
                     {
                         ++runs;
                         drawFixture (into, look); });
        return picture;
    };
    const auto keyOf = [] (const Look& l)
    {
        CachedLayer::Key key;
        key.add (l.box).add (l.words);
        return key;
    };
    const auto size = juce::Rectangle<int> (kWidth, kHeight);
    const auto first = paint (keyOf (look), size);
    EXPECT_EQ (compareImages (over (ground, {}, nullptr, look), first).differing, 0);
    EXPECT_EQ (runs, 1);
    EXPECT_GE (stack.getLayerCount(), 4);
    // Laid again, under a clip too, without the drawing being run.
    const auto clip = twoRectangles (ground);
    paint (keyOf (look), size);
    paint (keyOf (look), size, &clip);
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (stack.getDrawings(), 1);

    // A changed key, and the same key at another size, draw the layers anew; the picture follows.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        juce::Rectangle<int> size;
    };
    const std::vector<Step> steps {
        { "a changed word", [&]
          { look.words = "AVAWAY ffj"; },
          size },
        { "a changed colour", [&]
          { look.box = look.box.withRotatedHue (0.1f); },
          size },
        { "another size", [] {}, size.withWidth (kWidth - 30) },
    };
    for (const auto& step : steps)
    {
        const auto before = runs;
        step.change();
        const auto after = paint (keyOf (look), step.size);
        EXPECT_EQ (runs, before + 1) << step.what;
        auto straight = ground.createCopy();
        {
            juce::Graphics g (straight);
            g.reduceClipRegion (step.size);
            drawFixture (g, look);
        }
        const auto d = compareImages (straight, after);
        EXPECT_EQ (d.differing, 0) << step.what << ": " << d.describe();
        paint (keyOf (look), step.size);
        EXPECT_EQ (runs, before + 1) << step.what;
    }

    // A drawing the layers cannot keep is drawn straight under its key, not drawn into layers again.
    CachedLayer::Key replacing;
    replacing.add (7);
    const auto drawings = stack.getDrawings();
    for (int i = 0; i < 3; ++i)
    {
        auto picture = ground.createCopy();
        juce::Graphics g (picture);
        stack.paint (g, size, replacing, [] (juce::Graphics& into)
                     { into.getInternalContext().fillRect ({ 20, 20, 30, 30 }, true); });
    }
    EXPECT_EQ (stack.getLayerCount(), 0);
    EXPECT_EQ (stack.getDrawings(), drawings + 1);
}
} // namespace
