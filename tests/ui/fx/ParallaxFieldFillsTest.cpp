// The shared fills give exactly the renderer's pixels, whatever the image format, the clip and the
// transform. Gradient paths blended a run at a time: along either
// axis and across, with several stops, translucent ends and an opacity; radial ones, turned and not.
// Solid shapes, strokes, ellipses and lines through an edge table built around them; images laid
// at whole-pixel positions.
#include "support/DrawingContexts.h"
#include "support/ImageDifference.h"
#include "ui/rendering/GradientPathFill.h"
#include "ui/rendering/ImageBlit.h"
#include "ui/rendering/SolidPathFill.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The backdrop for both ways of drawing. Its colour changes from pixel to pixel, so a wrong blend
// has little chance of matching by accident, and each call builds a new image, so the two paints
// of a pair start from equal pixels.
juce::Image ground (juce::Image::PixelFormat format, bool translucent)
{
    juce::Image image (format, 173, 121, true);
    juce::Graphics g (image);
    const auto from = juce::Colour (0xff0a1520), to = juce::Colour (0xff7a4030);
    // The translucent ground runs from alpha 0.3 at the top left to 0.85 at the bottom right,
    // blended onto a cleared image, so the destination's own alpha varies under the shapes as well
    // as its colour.
    g.setGradientFill (juce::ColourGradient (translucent ? from.withAlpha (0.3f) : from, 0.0f, 0.0f, translucent ? to.withAlpha (0.85f) : to, 173.0f, 121.0f, false));
    g.fillAll();
    // A lighter band over columns 20 to 149 and rows 60 to 66 adds hard steps that the smooth
    // gradient lacks.
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.fillRect (20, 60, 130, 7);
    return image;
}

using Context = OMBRIX::Testing::DrawingContext;

std::vector<Context> contexts()
{
    return OMBRIX::Testing::drawingContexts();
}
/** The contexts above and turned ones, which take the renderer's transformed stepping through a
    radial gradient. */
std::vector<Context> turnedContexts()
{
    auto turned = contexts();
    // A turn of under one degree about the image's centre: a point 86.5 pixels out moves by only
    // about 1.3 pixels (86.5 x 0.015), so edges and gradients are almost, but not quite, along the
    // axes.
    turned.push_back ({ "rotated", [] (juce::Graphics& g)
                        { g.addTransform (juce::AffineTransform::rotation (0.015f, 86.5f, 60.5f)); } });
    turned.push_back ({ "rotated, scaled, under a shape", [] (juce::Graphics& g)
                        {
                            juce::Path p;
                            p.addStar ({ 86.0f, 60.0f }, 6, 25.0f, 58.0f, 0.1f);
                            // The clip comes before the transform, so the star stays upright in
                            // the picture while what is drawn through it turns; in the other order
                            // the star would be turned and stretched too.
                            g.reduceClipRegion (p);
                            // The turn about (80, 50) is applied first and the scaling about the
                            // origin second, so that point lands at (104, 45). The unequal factors
                            // turn the circles of a radial gradient into ellipses.
                            g.addTransform (juce::AffineTransform::rotation (-0.7f, 80.0f, 50.0f).scaled (1.3f, 0.9f));
                        } });
    return turned;
}
} // namespace

// Every ground, path, gradient and context is combined, and each combination is painted twice from
// the same start. The renderer's result is the reference, and no pixel may differ, not even by one
// level.
TEST (GradientPathFill, LaysThePixelsOfTheRenderersGradientFill)
{
    juce::Path rounded, ellipse, star;
    // The radius is half the height, so both ends are full half circles, and the fractional
    // position leaves partly covered pixels along the straight edges too.
    rounded.addRoundedRectangle (juce::Rectangle<float> (12.3f, 40.6f, 148.2f, 9.7f), 4.85f);
    ellipse.addEllipse (30.5f, 10.25f, 110.0f, 95.5f);
    star.addStar ({ 90.0f, 58.0f }, 5, 15.0f, 60.0f, 0.2f);
    const std::pair<const char*, juce::Path> paths[] = { { "rounded bar", rounded }, { "ellipse", ellipse }, { "star", star } };

    auto stops = juce::ColourGradient (juce::Colour (0xff20ff80), 20.0f, 0.0f, juce::Colour (0x80ff2020), 150.0f, 0.0f, false);
    // Positions are shares of the way from x = 20 to x = 150: this stop falls at x = 59 and the
    // next at x = 111, so the fill fades to clear inside the shapes and returns. The bar reaches
    // past both ends, where the end colours continue.
    stops.addColour (0.3, juce::Colours::transparentWhite);
    stops.addColour (0.7, juce::Colour (0xc03060ff));
    // The second point sets the radius, here 64 pixels. The stops at 0.4 and 0.9 fall 25.6 and
    // 57.6 pixels from the centre, and the outermost tenth is clear.
    auto glow = juce::ColourGradient (juce::Colour (0xcc20a0e0), 86.0f, 61.0f, juce::Colours::transparentBlack, 150.0f, 61.0f, true);
    glow.addColour (0.4, juce::Colour (0x3320a0e0));
    glow.addColour (0.9, juce::Colours::transparentBlack);
    const struct
    {
        const char* name;
        juce::ColourGradient gradient;
        // Multiplies the gradient's own alpha; below 1 only for the two fills with added stops.
        float opacity;
    } gradients[] = {
        { "horizontal from clear", juce::ColourGradient (juce::Colours::transparentWhite, 20.0f, 45.0f, juce::Colour (0xb060c0ff), 140.0f, 45.0f, false), 1.0f },
        { "vertical, faint", juce::ColourGradient (juce::Colour (0x2effffff), 0.0f, 20.0f, juce::Colour (0x9960c0ff), 0.0f, 100.0f, false), 1.0f },
        { "across, opaque", juce::ColourGradient (juce::Colour (0xffffffff), 10.0f, 10.0f, juce::Colour (0xff102040), 160.0f, 110.0f, false), 1.0f },
        { "several stops, with opacity", stops, 0.6f },
        { "radial", juce::ColourGradient (juce::Colour (0xc0ffffff), 85.0f, 60.0f, juce::Colours::transparentBlack, 140.0f, 60.0f, true), 1.0f },
        { "radial glow with stops and opacity", glow, 0.7f },
        { "radial, tiny", juce::ColourGradient (juce::Colour (0xffff8000), 90.0f, 58.0f, juce::Colour (0x40ffffff), 91.5f, 58.0f, true), 1.0f },
    };
    const auto turned = turnedContexts();
    // The translucent ground is tried in ARGB alone, since RGB pixels hold no alpha.
    const std::pair<juce::Image::PixelFormat, bool> grounds[] = { { juce::Image::ARGB, false }, { juce::Image::ARGB, true }, { juce::Image::RGB, false } };
    for (const auto& [format, translucent] : grounds)
        for (const auto& [pathName, path] : paths)
            for (const auto& fill : gradients)
                for (const auto& context : turned)
                {
                    const auto paint = [&] (bool own)
                    {
                        auto image = ground (format, translucent);
                        juce::Graphics g (image);
                        context.prepare (g);
                        g.setGradientFill (fill.gradient);
                        // Must follow the gradient: setting a new fill brings its own full opacity
                        // and would undo this.
                        g.setOpacity (fill.opacity);
                        if (own)
                            OMBRIX::UI::fillPathWithGradient (g, path);
                        else
                            g.fillPath (path);
                        return image;
                    };
                    const auto difference = OMBRIX::Testing::compareImages (paint (false), paint (true));
                    EXPECT_EQ (difference.differing, 0) << (int) format << (translucent ? " translucent" : "") << ", " << pathName << ", " << fill.name << ", "
                                                        << context.name << ": " << difference.describe();
                }
}

TEST (SolidPathFill, LaysThePixelsOfTheRenderersOwnDrawing)
{
    // Each drawn both ways, in a translucent colour: small shapes inside the clip, across its edge
    // and outside it, a circle's ring and an oval's stroke, a hairline, and a gradient (left to the
    // renderer).
    juce::Path glyph, bigStar;
    glyph.addTriangle (0.0f, -2.1f, 1.8f, 1.0f, -1.8f, 1.0f);
    bigStar.addStar ({ 90.0f, 58.0f }, 5, 15.0f, 70.0f, 0.2f);
    const struct
    {
        const char* name;
        // The flag picks the shared helper when true and the renderer's call when false; both must
        // get the same geometry, or the comparison means nothing.
        std::function<void (juce::Graphics&, bool)> draw;
    } drawings[] = {
        { "glyphs stroked everywhere", [&] (juce::Graphics& g, bool own)
          {
              for (int i = 0; i < 40; ++i)
              {
                  // The glyphs step from (-10, -8) to about (173.3, 120.7), so untransformed they
                  // start outside the top left and run out at the far corner. The fractional steps
                  // put the outlines at varying offsets within a pixel.
                  const auto at = juce::AffineTransform::translation (-10.0f + 4.7f * (float) i, -8.0f + 3.3f * (float) i);
                  own ? OMBRIX::UI::strokePathWithColour (g, glyph, juce::PathStrokeType (0.8f), at) : g.strokePath (glyph, juce::PathStrokeType (0.8f), at);
              }
          } },
        { "a large star filled", [&] (juce::Graphics& g, bool own)
          { own ? OMBRIX::UI::fillPathWithColour (g, bigStar) : g.fillPath (bigStar); } },
        { "dots", [] (juce::Graphics& g, bool own)
          {
              for (int i = 0; i < 12; ++i)
              {
                  // Untransformed, the first dot spans x = -3 to -1 and misses the image, while
                  // the last, 11.9 wide from y = 109.2, just crosses the bottom edge at 121.
                  const auto x = 14.3f * (float) i - 3.0f, y = 9.7f * (float) i + 2.5f, d = 2.0f + 0.9f * (float) i;
                  own ? OMBRIX::UI::fillEllipseWithColour (g, x, y, d, d) : g.fillEllipse (x, y, d, d);
              }
          } },
        { "circle and oval outlines", [] (juce::Graphics& g, bool own)
          {
              own ? OMBRIX::UI::drawEllipseWithColour (g, 30.5f, 12.25f, 95.0f, 95.0f, 1.4f) : g.drawEllipse (30.5f, 12.25f, 95.0f, 95.0f, 1.4f);
              own ? OMBRIX::UI::drawEllipseWithColour (g, 50.0f, 30.0f, 70.0f, 40.0f, 2.0f) : g.drawEllipse (50.0f, 30.0f, 70.0f, 40.0f, 2.0f);
          } },
        { "lines", [] (juce::Graphics& g, bool own)
          {
              for (int i = 0; i < 10; ++i)
              {
                  // Ten spokes in steps of 0.63 go almost once round, the first exactly level.
                  // Widths grow from 0.6 to 2.4, and the steepest spokes run off the top and
                  // bottom of the image.
                  const juce::Line<float> line (86.0f, 60.0f, 86.0f + 80.0f * std::cos ((float) i * 0.63f), 60.0f + 80.0f * std::sin ((float) i * 0.63f));
                  own ? OMBRIX::UI::drawLineWithColour (g, line, 0.6f + 0.2f * (float) i) : g.drawLine (line, 0.6f + 0.2f * (float) i);
              }
          } },
        { "a gradient", [&] (juce::Graphics& g, bool own)
          {
              // Replaces the solid colour that paint has set, so the helper meets a gradient as
              // the current fill.
              g.setGradientFill (juce::ColourGradient (juce::Colours::white, 20.0f, 20.0f, juce::Colours::transparentBlack, 150.0f, 100.0f, false));
              own ? OMBRIX::UI::fillEllipseWithColour (g, 20.0f, 15.0f, 120.0f, 80.0f) : g.fillEllipse (20.0f, 15.0f, 120.0f, 80.0f);
          } },
    };
    const std::pair<juce::Image::PixelFormat, bool> grounds[] = { { juce::Image::ARGB, false }, { juce::Image::ARGB, true }, { juce::Image::RGB, false } };
    for (const auto& [format, translucent] : grounds)
        for (const auto& drawing : drawings)
            for (const auto& context : turnedContexts())
            {
                const auto paint = [&] (bool own)
                {
                    auto image = ground (format, translucent);
                    juce::Graphics g (image);
                    context.prepare (g);
                    // The helpers are passed no colour, so it has to be current in the context
                    // before draw runs.
                    g.setColour (juce::Colour (0xb0ffc040));
                    drawing.draw (g, own);
                    return image;
                };
                const auto difference = OMBRIX::Testing::compareImages (paint (false), paint (true));
                EXPECT_EQ (difference.differing, 0) << (int) format << (translucent ? " translucent" : "") << ", " << drawing.name << ", " << context.name
                                                    << ": " << difference.describe();
            }
}

// The positions are whole pixels in the caller's coordinates; under the turned contexts they no
// longer fall on whole pixels of the picture, and the result must still match the renderer's.
TEST (ImageBlit, LaysThePixelsOfTheRenderersImageDrawing)
{
    // A layer with opaque, clear and translucent parts, in runs that start and end off groups of four,
    // laid at whole-pixel positions over each ground, through each context, and at half opacity.
    juce::Image layer (juce::Image::ARGB, 97, 61, true);
    {
        juce::Graphics g (layer);
        g.setColour (juce::Colour (0xff203040));
        // Covers columns 5 to 65, so the opaque run neither starts nor ends on a multiple of four.
        g.fillRect (5, 3, 61, 40);
        g.setColour (juce::Colour (0x80ff8020));
        // Over the rectangle the result stays opaque; to its right and below it, the ellipse
        // leaves translucent pixels with soft edges.
        g.fillEllipse (30.5f, 10.3f, 60.0f, 45.0f);
        g.setColour (juce::Colour (0x05ffffff));
        // An alpha of 5 in 255, halved again in the half opacity pass, so rounding decides much of
        // what these rows add.
        g.fillRect (0, 50, 97, 11);
    }
    // Without a transform, the second position fits whole, the third loses 13 columns and 7 rows
    // at the top left, and the last keeps only 53 columns and 31 rows.
    const juce::Point<int> positions[] = { { 0, 0 }, { 37, 29 }, { -13, -7 }, { 120, 90 } };
    const std::pair<juce::Image::PixelFormat, bool> grounds[] = { { juce::Image::ARGB, false }, { juce::Image::ARGB, true }, { juce::Image::RGB, false } };
    for (const auto& [format, translucent] : grounds)
        for (const auto& at : positions)
            for (const auto opacity : { 1.0f, 0.5f })
                for (const auto& context : turnedContexts())
                {
                    const auto paint = [&] (bool own)
                    {
                        auto image = ground (format, translucent);
                        juce::Graphics g (image);
                        context.prepare (g);
                        g.setOpacity (opacity);
                        if (own)
                            OMBRIX::UI::drawImageAtExactly (g, layer, at.x, at.y);
                        else
                            g.drawImageAt (layer, at.x, at.y);
                        return image;
                    };
                    const auto difference = OMBRIX::Testing::compareImages (paint (false), paint (true));
                    EXPECT_EQ (difference.differing, 0) << (int) format << (translucent ? " translucent" : "") << ", at " << at.toString() << ", opacity "
                                                        << opacity << ", " << context.name << ": " << difference.describe();
                }
}
