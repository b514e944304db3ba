// Our solid fills and the coverage we lay give exactly the renderer's pixels: a path and rectangles
// filled in an opaque, a translucent and a faint colour, and a coverage image laid in a colour (as the renderer
// lays an image's alpha) or filled with a gradient (as the renderer fills the shape whose levels it
// holds), under each kind of clip and origin, and past the clip's and the image's sides.
#include "support/DrawingContexts.h"
#include "support/ImageDifference.h"
#include "ui/rendering/GradientPathFill.h"
#include "ui/rendering/SolidPathFill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
juce::Image ground (bool translucent)
{
    juce::Image image (juce::Image::ARGB, 181, 127, true);
    juce::Graphics g (image);
    const auto from = juce::Colour (0xff0a1520), to = juce::Colour (0xff7a4030);
    g.setGradientFill (juce::ColourGradient (translucent ? from.withAlpha (0.3f) : from, 0.0f, 0.0f, translucent ? to.withAlpha (0.85f) : to, 181.0f, 127.0f, false));
    g.fillAll();
    return image;
}

using Context = OMBRIX::Testing::DrawingContext;

std::vector<Context> contexts()
{
    return OMBRIX::Testing::drawingContexts();
}

/** A ring of petals with a hole, on a 1/64 pixel grid so that it moves by whole pixels exactly. */
juce::Path petals()
{
    juce::Path p;
    for (int i = 0; i <= 96; ++i)
    {
        const auto a = (float) i / 96.0f * juce::MathConstants<float>::twoPi;
        const auto r = 48.0f + 14.0f * std::sin (6.0f * a);
        const juce::Point<float> v (std::round ((86.0f + r * std::cos (a)) * 64.0f) / 64.0f, std::round ((58.0f + r * std::sin (a)) * 64.0f) / 64.0f);
        i == 0 ? p.startNewSubPath (v) : p.lineTo (v);
    }
    p.closeSubPath();
    for (int i = 0; i < 6; ++i)
    {
        const auto a = (float) i / 6.0f * juce::MathConstants<float>::twoPi + 0.2f;
        const juce::Point<float> v (std::round ((86.0f + 17.0f * std::cos (a)) * 64.0f) / 64.0f, std::round ((58.0f + 17.0f * std::sin (a)) * 64.0f) / 64.0f);
        i == 0 ? p.startNewSubPath (v) : p.lineTo (v);
    }
    p.closeSubPath();
    p.setUsingNonZeroWinding (false);
    return p;
}

/** The path's edge-table levels over the area, as a coverage image. */
juce::Image coverageOf (const juce::Path& path, juce::Rectangle<int> area)
{
    struct Collector
    {
        juce::Image::BitmapData& data;
        juce::uint8* row = nullptr;
        void setEdgeTableYPos (int y) noexcept { row = data.getLinePointer (y); }
        void handleEdgeTablePixel (int x, int level) noexcept { row[x] = (juce::uint8) level; }
        void handleEdgeTablePixelFull (int x) noexcept { row[x] = 255; }
        void handleEdgeTableLine (int x, int width, int level) noexcept { std::memset (row + x, level, (size_t) width); }
        void handleEdgeTableLineFull (int x, int width) noexcept { std::memset (row + x, 255, (size_t) width); }
    };
    juce::Image image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const juce::EdgeTable table (area.withZeroOrigin(), path, juce::AffineTransform::translation (area.getPosition().toFloat() * -1.0f));
    Collector collector { data };
    table.iterate (collector);
    return image;
}

/** Draws both ways in every context, or only in those that move by whole pixels and clip to
    rectangles, where a shape's coverage in its own coordinates is its coverage on the device. */
void expectSamePictures (const std::function<void (juce::Graphics&, bool own)>& draw, const juce::String& what, bool wholePixelsOnly = false)
{
    for (const auto translucent : { false, true })
        for (const auto& context : contexts())
        {
            if (wholePixelsOnly && (juce::String (context.name) == "scaled" || juce::String (context.name) == "clip of a shape"))
                continue;
            const auto paint = [&] (bool own)
            {
                auto image = ground (translucent);
                juce::Graphics g (image);
                context.prepare (g);
                draw (g, own);
                return image;
            };
            const auto difference = OMBRIX::Testing::compareImages (paint (false), paint (true));
            EXPECT_EQ (difference.differing, 0) << what << (translucent ? ", translucent ground, " : ", ") << context.name << ": " << difference.describe();
        }
}

const juce::Colour colours[] = { juce::Colour (0xff20a0e0), juce::Colour (0x47ffffff), juce::Colour (0x08ff0000) };
} // namespace

TEST (SolidFiller, FillsLayThePixelsOfTheRenderersInEveryAlpha)
{
    // Opaque runs are replaced, translucent ones blended four at a time: a large shape, a thin
    // ring and dots, each across the clip's sides.
    for (const auto colour : colours)
        expectSamePictures (
            [colour] (juce::Graphics& g, bool own)
            {
                g.setColour (colour);
                const auto shape = petals();
                own ? OMBRIX::UI::fillPathWithColour (g, shape) : g.fillPath (shape);
                own ? OMBRIX::UI::drawEllipseWithColour (g, 20.5f, 9.25f, 120.0f, 120.0f, 1.25f) : g.drawEllipse (20.5f, 9.25f, 120.0f, 120.0f, 1.25f);
                for (int i = 0; i < 14; ++i)
                {
                    const auto x = 13.3f * (float) i - 3.0f, y = 8.7f * (float) i + 2.5f, d = 2.0f + 0.9f * (float) i;
                    own ? OMBRIX::UI::fillEllipseWithColour (g, x, y, d, d) : g.fillEllipse (x, y, d, d);
                }
                for (const auto r : { juce::Rectangle<int> (-3, 50, 190, 21), juce::Rectangle<int> (57, -4, 9, 140), juce::Rectangle<int> (120, 90, 1, 1) })
                    own ? OMBRIX::UI::fillRectangleWithColour (g, r) : g.fillRect (r);
            },
            colour.toDisplayString (true));
}

TEST (CoverageFills, ACoverageLaidInAColourIsTheRenderersImageAlphaFill)
{
    // Areas inside the image, across its top-left corner and across its bottom-right one.
    const juce::Rectangle<int> areas[] = { { 20, 10, 140, 100 }, { -15, -12, 120, 90 }, { 60, 40, 150, 110 } };
    for (const auto colour : colours)
        for (const auto& area : areas)
        {
            const auto coverage = coverageOf (petals(), area);
            expectSamePictures (
                [&] (juce::Graphics& g, bool own)
                {
                    g.setColour (colour);
                    own ? OMBRIX::UI::drawCoverageWithColour (g, coverage, area.getPosition()) : g.drawImageAt (coverage, area.getX(), area.getY(), true);
                },
                colour.toDisplayString (true) + " over " + area.toString());
        }
}

TEST (CoverageFills, ACoverageFilledWithAGradientIsTheRenderersFillOfItsShape)
{
    juce::ColourGradient radial (juce::Colour (0xd0ffe080), 86.0f, 58.0f, juce::Colour (0x30204060), 122.0f, 94.0f, true);
    radial.addColour (0.4, juce::Colour (0x90c02060));
    const juce::ColourGradient linear (juce::Colour (0xff60c0ff), 20.0f, 10.0f, juce::Colours::transparentBlack, 150.0f, 110.0f, false);
    const auto shape = petals();
    for (const auto& gradient : { radial, linear })
        expectSamePictures (
            [&] (juce::Graphics& g, bool own)
            {
                g.setGradientFill (gradient);
                // The renderer builds the shape's table over the clip, and a shape past the clip's
                // right side is cut there within its last pixel: the coverage covers the same area.
                const auto area = g.getClipBounds();
                if (! own)
                    g.fillPath (shape);
                else if (! area.isEmpty())
                    OMBRIX::UI::fillCoverageWithGradient (g, coverageOf (shape, area), area.getPosition());
            },
            gradient.isRadial ? "radial" : "linear", true);
}
