// Blending through a coverage lays the pixels the software renderer lays
// when it fills the same coverage with the same brush: radial gradients of
// two and three colours, centred inside and outside the picture, solid
// colours, over opaque, clear and translucent grounds, with the coverage
// wholly inside the picture and hanging over its edges.
#include "ui/visualisers/CoverageBlend.h"

#include "ui/visualisers/ScanlineCoverageMask.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing::Visualisers;

/** 200 × 160, premultiplied; the translucent ground is noise of every alpha. */
juce::Image ground (int kind)
{
    juce::Image image (juce::Image::ARGB, 200, 160, true);
    if (kind == 0)
        image.clear (image.getBounds(), juce::Colour (0xff111213));
    if (kind == 2)
    {
        std::mt19937 random (5);
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                data.setPixelColour (x, y, juce::Colour ((juce::uint32) random()));
    }
    return image;
}

/** The coverage of a wave ring's stroke about (100, 80) plus a disc, over `area`: many partial levels and full runs. */
juce::Image coverage (juce::Rectangle<int> area)
{
    juce::Path shape;
    juce::PathStrokeType (1.5f).createStrokedPath (shape, ringPath (waveRadii (noiseFrame(), 1.0f, 70.0f), 0.3f));
    shape.applyTransform (juce::AffineTransform::translation (-50.0f, -70.0f));
    shape.addEllipse (60.0f, 40.0f, 50.0f, 50.0f);
    ScanlineCoverageMask mask;
    mask.render (shape, area);
    return mask.getImage().createCopy();
}

/** The largest difference of any channel, premultiplied, and the pixels off at all. */
std::pair<int, int> compare (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    int worst = 0, off = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth() * 4; ++x)
        {
            const auto d = std::abs ((int) p.getLinePointer (y)[x] - (int) q.getLinePointer (y)[x]);
            worst = juce::jmax (worst, d);
            off += d > 0 ? 1 : 0;
        }
    return { worst, off };
}

struct Case
{
    const char* name;
    std::function<void (juce::Graphics&)> brush;
    std::function<void (CoverageBlend&, const juce::Image::BitmapData&, const juce::Image&, juce::Point<int>)> blend;
    int tolerance; ///< levels
};

juce::ColourGradient twoColours()
{
    return { juce::Colour (0x5a9fe0ff), 100.0f, 80.0f, juce::Colour (0x30203040), 146.0f, 126.0f, true };
}

juce::ColourGradient threeColoursOutside()
{
    juce::ColourGradient g (juce::Colour (0xffffe000), -30.0f, 170.0f, juce::Colours::transparentBlack, 120.3f, 40.7f, true);
    g.addColour (0.4, juce::Colour (0x80c02060));
    return g;
}

TEST (CoverageBlend, LaysThePixelsOfTheRenderersFillThroughTheSameCoverage)
{
    const auto radial = [] (juce::ColourGradient gradient)
    {
        return Case { "radial", [gradient] (juce::Graphics& g)
                      { g.setGradientFill (gradient); },
                      [gradient] (CoverageBlend& b, const juce::Image::BitmapData& d, const juce::Image& c, juce::Point<int> o)
                      { b.radial (d, c, o, gradient); },
                      0 };
    };
    const auto solid = [] (juce::Colour colour)
    {
        // Along a run of one partial level the renderer scales the colour by
        // one more than the level, pixel by pixel by the level itself.
        return Case { "solid", [colour] (juce::Graphics& g)
                      { g.setColour (colour); },
                      [colour] (CoverageBlend&, const juce::Image::BitmapData& d, const juce::Image& c, juce::Point<int> o)
                      { CoverageBlend::solid (d, c, o, colour); },
                      1 };
    };
    const Case cases[] = { radial (twoColours()), radial (threeColoursOutside()), solid (juce::Colour (0x47ffffff)), solid (juce::Colour (0xff20a0e0)),
                           solid (juce::Colour (0x08ff0000)) };
    const juce::Rectangle<int> areas[] = { { 0, 0, 200, 160 }, { 13, 7, 150, 101 }, { -20, -9, 190, 150 }, { 60, 50, 170, 130 } };

    CoverageBlend blend;
    for (const auto& c : cases)
        for (int kind = 0; kind < 3; ++kind)
            for (const auto& area : areas)
            {
                const auto mask = coverage (area);
                auto expected = ground (kind), actual = ground (kind);
                {
                    juce::Graphics g (expected);
                    c.brush (g);
                    g.drawImageAt (mask, area.getX(), area.getY(), true);
                }
                {
                    const juce::Image::BitmapData data (actual, juce::Image::BitmapData::readWrite);
                    c.blend (blend, data, mask, area.getPosition());
                }
                const auto [worst, off] = compare (expected, actual);
                EXPECT_LE (worst, c.tolerance) << c.name << " on ground " << kind << " over " << area.toString() << ", " << off << " values off";
            }
}

TEST (CoverageBlend, LeavesPixelsWithoutCoverageAlone)
{
    // A coverage with one covered pixel on a translucent ground: every other
    // pixel keeps its value, including those in the same group of four.
    juce::Image mask (juce::Image::SingleChannel, 7, 3, true);
    mask.setPixelAt (5, 1, juce::Colour (0x80000000));
    auto picture = ground (2);
    const auto before = picture.createCopy();
    {
        const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);
        CoverageBlend::solid (data, mask, { 190, 150 }, juce::Colours::white);
        CoverageBlend().radial (data, mask, { 190, 150 }, twoColours());
    }
    int changed = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            changed += picture.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (changed, 1);
    EXPECT_NE (picture.getPixelAt (195, 151), before.getPixelAt (195, 151));
}
} // namespace
