// The wide glow strokes rendered from the trace's distances against the renderer's own stroke of the same
// path, each laid over a ground that is not flat, at the widths and alphas the trace's glow uses: inside
// the stroke the pixels are the same and at its edge they move by a level or two. Where a Lissajous
// figure turns back on itself in many short segments the stroker's outline swells by up to a pixel
// past the true one, and there up to a hundred and fifty pixels of a trace move by up to six levels.
// Paths with curves, or an area without pixels, measure nothing.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldTraceDistances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OMBRIX::Testing::compareImages;
using Vavavovuz::ParallaxFieldTraceDistances;

/** A Lissajous figure of n points through the centre of size, as the trace lays one. */
juce::Path lissajous (juce::Rectangle<int> size, int n, float xScale, float yScale)
{
    juce::Path p;
    const int step = 1024 / n;
    for (int i = 0; i < n; ++i)
    {
        const float l = 0.7f * std::sin ((float) (i * step) * 0.05f), r = 0.4f * std::sin ((float) (i * step) * 0.083f);
        const float x = size.toFloat().getCentreX() + (l - r) * 0.5f * xScale, y = size.toFloat().getCentreY() - (l + r) * 0.5f * yScale;
        if (i == 0)
            p.startNewSubPath (x, y);
        else
            p.lineTo (x, y);
    }
    return p;
}

juce::Image ground (juce::Rectangle<int> size)
{
    juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a1520), 0.0f, 0.0f, juce::Colour (0xffa06040), (float) size.getWidth(), (float) size.getHeight(), false));
    g.fillAll();
    return image;
}

TEST (ParallaxFieldTraceDistances, WideFaintStrokesMatchTheStrokersWithinAFewLevelsAtTheirEdge)
{
    const juce::Rectangle<int> compact (0, 0, 250, 130), expanded (0, 0, 1012, 280);
    juce::Path vertical, corner, single;
    vertical.startNewSubPath (125.0f, 20.0f);
    vertical.lineTo (125.0f, 110.0f);
    corner.startNewSubPath (40.0f, 100.0f); // a sharp turn and a loop back over itself
    corner.lineTo (120.3f, 30.6f);
    corner.lineTo (200.0f, 101.0f);
    corner.lineTo (60.0f, 60.0f);
    single.startNewSubPath (30.0f, 30.0f);
    single.lineTo (31.5f, 30.5f);
    struct Case
    {
        const char* what;
        juce::Path path;
        juce::Rectangle<int> size;
    };
    const Case cases[] = {
        { "compact trace", lissajous (compact, 190, 180.0f, 44.0f), compact },
        { "expanded trace", lissajous (expanded, 320, 720.0f, 110.0f), expanded },
        { "mono line", vertical, compact },
        { "corner and loop", corner, compact },
        { "one short segment", single, compact },
    };
    const auto colour = juce::Colour (0xffb8c6ff);
    for (const auto& k : cases)
        for (const float thickness : { 4.63f, 6.1f, 8.32f, 9.0f })
            for (const float alpha : { 0.02f, 0.04f })
            {
                const auto c = colour.withAlpha (alpha);
                auto stroked = ground (k.size);
                {
                    juce::Graphics g (stroked);
                    g.setColour (c);
                    g.strokePath (k.path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                }
                ParallaxFieldTraceDistances distances;
                ASSERT_TRUE (distances.measure (k.path, k.size));
                juce::Image mask (juce::Image::ARGB, k.size.getWidth(), k.size.getHeight(), true);
                distances.renderStroke (mask, {}, c, thickness);
                auto laid = ground (k.size);
                {
                    juce::Graphics g (laid);
                    g.drawImageAt (mask, 0, 0);
                }
                const auto difference = compareImages (stroked, laid);
                const auto what = juce::String (k.what) + ", " + juce::String (thickness) + " px at " + juce::String (alpha) + ": ";
                EXPECT_LE (difference.largest, 6) << what << difference.describe();
                EXPECT_LE (difference.beyondTwoLevels, 150) << what << difference.describe() << ", " << difference.beyondTwoLevels << " by more than 2";
            }
}

TEST (ParallaxFieldTraceDistances, CurvesOrNoPixelsMeasureNothing)
{
    juce::Path curve;
    curve.startNewSubPath (10.0f, 10.0f);
    curve.quadraticTo (40.0f, 0.0f, 60.0f, 30.0f);
    ParallaxFieldTraceDistances distances;
    EXPECT_FALSE (distances.measure (curve, { 0, 0, 100, 100 }));
    EXPECT_TRUE (distances.getArea().isEmpty());

    juce::Path line;
    line.startNewSubPath (10.0f, 10.0f);
    line.lineTo (60.0f, 10.0f);
    EXPECT_FALSE (distances.measure (line, {}));
    ASSERT_TRUE (distances.measure (line, { 0, 0, 40, 100 }));
    EXPECT_EQ (distances.getArea(), juce::Rectangle<int> (5, 5, 35, 10)) << "the pixels within reach, inside the area";

    juce::Path still; // one point repeated strokes nothing, as the stroker strokes nothing for it
    still.startNewSubPath (20.0f, 20.0f);
    still.lineTo (20.0f, 20.0f);
    ASSERT_TRUE (distances.measure (still, { 0, 0, 100, 100 }));
    EXPECT_TRUE (distances.getArea().isEmpty());
}
} // namespace
