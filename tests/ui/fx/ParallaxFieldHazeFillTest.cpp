// Stacked ellipses laid in one pass over the pixels give exactly the pixels of filling them one by
// one, whatever the image format, the clip, the transform and the colours: faint hazes, strong and
// opaque layers, and more layers than one pass takes.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldHazeFill.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Vavavovuz::HazeEllipse;

// Called once for each of the two images under comparison, so it must be deterministic: a
// difference may come only from the fills. The gradient gives the layers many different values to
// blend over, and translucent varies the ground's own alpha too, from 0.3 to 0.85.
juce::Image ground (juce::Image::PixelFormat format, bool translucent)
{
    juce::Image image (format, 173, 121, true);
    juce::Graphics g (image);
    const auto from = juce::Colour (0xff0a1520), to = juce::Colour (0xff7a4030);
    g.setGradientFill (juce::ColourGradient (translucent ? from.withAlpha (0.3f) : from, 0.0f, 0.0f, translucent ? to.withAlpha (0.85f) : to, 173.0f, 121.0f, false));
    g.fillAll();
    // The bar crosses rows 60 to 66, inside most of the ellipses below, so blends also meet a hard
    // step.
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.fillRect (20, 60, 130, 7);
    return image;
}

/** A haze: nested ellipses around r growing by up to 26 × 18 px, the strongest first. */
std::vector<HazeEllipse> haze (juce::Rectangle<float> r, juce::Colour c, int steps)
{
    std::vector<HazeEllipse> layers;
    // Counting down puts t = 1, the ungrown ellipse, first. With 4 steps, t runs 1, 0.75, 0.5,
    // 0.25, so the width grows by 0, 6.5, 13 and 19.5 px a side while the alpha falls to a
    // quarter. The full 26 px is never reached, and steps below 1 would give an empty stack.
    for (int i = steps; i >= 1; --i)
    {
        const float t = (float) i / (float) steps;
        layers.push_back ({ r.expanded ((1.0f - t) * 26.0f, (1.0f - t) * 18.0f), c.withAlpha (c.getFloatAlpha() * t) });
    }
    return layers;
}

struct Case
{
    const char* name;
    std::vector<HazeEllipse> layers;
};

// Each stack needs at least one layer, because the test reads the last layer's colour, even for
// the ellipse of zero width.
std::vector<Case> stacks()
{
    const juce::Rectangle<float> r (40.3f, 30.7f, 80.45f, 50.2f);
    // Six layers here and five from the shifted haze make eleven in one call.
    auto many = haze (r, juce::Colour (0xff60c0ff).withAlpha (0.03f), 6);
    for (const auto& e : haze (r.translated (21.6f, -9.3f), juce::Colour (0xffff8040).withAlpha (0.05f), 5))
        many.push_back (e);
    // Order shows in this stack: the opaque ellipse hides the haze beneath it, and the last layer
    // then blends over part of that white.
    auto mixed = haze (r, juce::Colour (0xffa0ff60).withAlpha (0.02f), 3);
    mixed.push_back ({ r.reduced (20.0f, 12.0f), juce::Colour (0xffffffff) });
    mixed.push_back ({ { 10.0f, 8.0f, 3.0f, 2.5f }, juce::Colour (0xff30ff90).withAlpha (0.8f) });
    mixed.push_back ({ r.translated (-30.0f, 25.0f), juce::Colour (0xffffd000).withAlpha (0.55f) });
    // An alpha of 0.006 is about 1.5 of 255, so those layers sit at the lowest steps an eight-bit
    // alpha has.
    return {
        { "faint haze", haze (r, juce::Colour (0xff60c0ff).withAlpha (0.028f), 4) },
        { "haze of alpha 1", haze (r, juce::Colour (0xffff2080).withAlpha (0.006f), 3) },
        { "two hazes, more layers than a pass", many },
        { "strong, opaque and tiny layers", mixed },
        { "ellipses past the image's edge", haze ({ -30.0f, 90.0f, 240.0f, 60.0f }, juce::Colour (0xff8080ff).withAlpha (0.06f), 4) },
        { "an empty ellipse", { { { 50.0f, 50.0f, 0.0f, 10.0f }, juce::Colours::red } } },
    };
}

struct Context
{
    const char* name;
    std::function<void (juce::Graphics&)> prepare;
};

std::vector<Context> contexts()
{
    return {
        { "whole image", [] (juce::Graphics&) {} },
        { "rectangle clip", [] (juce::Graphics& g)
          { g.reduceClipRegion (31, 22, 90, 61); } },
        { "clip of several rectangles", [] (juce::Graphics& g)
          {
              // The hole lies within the main ellipse, so rows there are split into separate
              // spans.
              g.excludeClipRegion ({ 60, 40, 40, 25 });
              g.excludeClipRegion ({ 0, 0, 173, 9 });
          } },
        { "clip of a shape", [] (juce::Graphics& g)
          {
              juce::Path p;
              // The star's slanted edges cover pixels partly, so clip coverage combines with the
              // ellipses' own edge coverage.
              p.addStar ({ 86.0f, 60.0f }, 7, 20.0f, 58.0f, 0.3f);
              g.reduceClipRegion (p);
          } },
        { "moved origin", [] (juce::Graphics& g)
          { g.setOrigin ({ 7, -5 }); } },
        { "scaled", [] (juce::Graphics& g)
          { g.addTransform (juce::AffineTransform::scale (1.25f).translated (-9.5f, 3.25f)); } },
        { "no clip left", [] (juce::Graphics& g)
          { g.reduceClipRegion (500, 500, 10, 10); } },
    };
}
} // namespace

TEST (ParallaxFieldHazeFill, LaysThePixelsOfFillingEachEllipseInTurn)
{
    // Only ARGB is paired with a translucent ground, as the other two formats don't hold colour
    // together with alpha.
    const std::pair<juce::Image::PixelFormat, bool> grounds[] = { { juce::Image::ARGB, false }, { juce::Image::ARGB, true }, { juce::Image::RGB, false }, { juce::Image::SingleChannel, false } };
    for (const auto& [format, translucent] : grounds)
        for (const auto& stack : stacks())
            for (const auto& context : contexts())
            {
                auto expected = ground (format, translucent);
                {
                    juce::Graphics g (expected);
                    context.prepare (g);
                    for (const auto& e : stack.layers)
                    {
                        g.setColour (e.colour);
                        g.fillEllipse (e.area);
                    }
                }
                // Drawn afresh rather than copied from expected, since copies of a juce::Image
                // share their pixels.
                auto actual = ground (format, translucent);
                {
                    juce::Graphics g (actual);
                    context.prepare (g);
                    Vavavovuz::fillHazeEllipses (g, stack.layers.data(), (int) stack.layers.size());
                    // The context is left as the one-by-one fill leaves it: in the last layer's colour.
                    g.fillRect (0, 115, 173, 3);
                }
                {
                    // A new context starts without clip or transform, so prepare runs again to put
                    // the strip where the other image has it.
                    juce::Graphics g (expected);
                    context.prepare (g);
                    g.setColour (stack.layers.back().colour);
                    g.fillRect (0, 115, 173, 3);
                }
                const auto difference = OMBRIX::Testing::compareImages (expected, actual);
                // No tolerance is given, and EXPECT lets the remaining combinations run after a
                // mismatch.
                EXPECT_EQ (difference.differing, 0) << (int) format << (translucent ? " translucent" : "") << ", " << stack.name << ", " << context.name << ": "
                                                    << difference.describe();
            }
}
