// The one-pass blend of the envelope curve's area, glow and line against
// the renderer's own gradient fill and two solid fills of the same paths,
// over a picture with a grid in it, for the colours, layers and clips the
// editor draws with.
#include "ui/envelopes/CurveLayerBlend.h"

#include "platform/SimdKernels.h"
#include "support/ImageDifference.h"
#include "ui/visualisers/ScanlineCoverageMask.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

namespace
{
constexpr int kWidth = 203, kHeight = 90; // not a whole number of sixteen-pixel runs

/** A dense zigzag of straight and sampled stretches, with a flat run and a near-vertical drop. */
juce::Path zigzagCurve()
{
    juce::Path curve;
    curve.startNewSubPath (-4.0f, 70.0f);

    for (int i = 0; i < 15; ++i)
    {
        const auto x = 6.0f + 13.0f * (float) i;
        curve.lineTo (x, (i % 2) == 0 ? 12.5f : 78.3f);
        for (int j = 1; j <= 5; ++j)
            curve.lineTo (x + 1.7f * (float) j, 45.0f + 30.0f * std::sin ((float) (i + j)));
    }

    curve.lineTo ((float) kWidth + 5.0f, 40.0f);
    return curve;
}

juce::Image backdrop()
{
    juce::Image picture (juce::Image::RGB, kWidth, kHeight, false);
    juce::Graphics g (picture);
    g.fillAll (juce::Colour (0xff15171d));
    g.setColour (juce::Colours::white.withAlpha (0.08f));

    for (int x = 3; x < kWidth; x += 17)
        g.fillRect (x, 0, 1, kHeight);

    g.setColour (juce::Colour (0xff8899aa).withAlpha (0.16f));
    g.fillRect (0, 40, kWidth, 1);
    return picture;
}

struct BlendCase
{
    const char* name;
    juce::Colour accent;
    float lineAlpha, lineWidth;
    bool area, glow;
    juce::Rectangle<int> clip;
};
} // namespace

TEST (CurveLayerBlend, LaysThePixelsOfTheRenderersFillsOfTheSamePaths)
{
    const juce::Rectangle<int> whole (0, 0, kWidth, kHeight);
    const std::vector<BlendCase> cases {
        { "opaque line over glow and area", juce::Colour (0xff4fc3f7), 1.0f, 2.6f, true, true, whole },
        { "a light accent", juce::Colour (0xfff2e6c9), 1.0f, 2.6f, true, true, whole },
        { "a step line without glow", juce::Colour (0xffe0457b), 0.7f, 1.7f, true, false, whole },
        { "a step grid: line only", juce::Colour (0xff7cff6b), 0.7f, 1.7f, false, false, whole },
        { "a clip starting mid-run", juce::Colour (0xff4fc3f7), 1.0f, 2.6f, true, true, { 37, 0, 129, kHeight } },
        { "a clip cut at top and bottom", juce::Colour (0xffff9f1c), 1.0f, 2.6f, true, true, { 5, 9, 190, 70 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto curve = zigzagCurve();
        auto area = curve;
        area.lineTo (curve.getBounds().getRight(), (float) kHeight - 2.0f);
        area.lineTo (curve.getBounds().getX(), (float) kHeight - 2.0f);
        area.closeSubPath();
        juce::Path glowOutline, lineOutline;
        juce::PathStrokeType (6.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt).createStrokedPath (glowOutline, curve);
        juce::PathStrokeType (c.lineWidth, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded).createStrokedPath (lineOutline, curve);
        const juce::ColourGradient gradient (c.accent.withAlpha (0.55f), 0.0f, 6.0f, c.accent.withAlpha (0.04f), 0.0f, (float) kHeight - 2.0f, false);
        const auto glowColour = c.accent.withAlpha (0.15f), lineColour = c.accent.withAlpha (c.lineAlpha);

        auto expected = backdrop();
        {
            juce::Graphics g (expected);
            g.reduceClipRegion (c.clip);
            if (c.area)
            {
                g.setGradientFill (gradient);
                g.fillPath (area);
            }
            if (c.glow)
            {
                g.setColour (glowColour);
                g.fillPath (glowOutline);
            }
            g.setColour (lineColour);
            g.fillPath (lineOutline);
        }

        auto blended = backdrop();
        OMBRIX::UI::ScanlineCoverageMask areaMask, glowMask, lineMask;
        const auto coverage = [&c] (OMBRIX::UI::ScanlineCoverageMask& mask, const juce::Path& path, bool shown)
        {
            if (! shown)
                return LayerCoverage {};
            mask.render (path, c.clip);
            const juce::Image::BitmapData data (mask.getImage(), juce::Image::BitmapData::readOnly);
            return LayerCoverage { data.getLinePointer (0), data.lineStride };
        };
        blendCurveLayers (blended, c.clip,
                          { gradient, coverage (areaMask, area, c.area), glowColour, coverage (glowMask, glowOutline, c.glow), lineColour, coverage (lineMask, lineOutline, true) });

        const auto difference = OMBRIX::Testing::compareImages (blended, expected);
        EXPECT_LE (difference.largest, 1) << difference.describe();
        EXPECT_GT (OMBRIX::Testing::compareImages (blended, backdrop()).differing, 1000) << "the layers were laid";

        // Nothing outside the clip is touched.
        for (const auto& at : { juce::Point<int> (c.clip.getX() - 1, 20), juce::Point<int> (c.clip.getRight(), 60), juce::Point<int> (100, c.clip.getY() - 1) })
        {
            if (whole.contains (at))
            {
                EXPECT_EQ (blended.getPixelAt (at.x, at.y), backdrop().getPixelAt (at.x, at.y)) << at.toString();
            }
        }
    }
}

TEST (CurveLayerBlend, EachPixelIsTheRenderersBlendOfEachLayerInTurn)
{
    // Coverages of every kind of run: clear, full, uniform and mixed stretches of sixteen, a last
    // stretch of sixteen a pixel short of the row's end and an odd tail, each pixel checked against
    // the renderer's own pixel blends of the three layers in turn.
    constexpr int width = 81, height = 6;
    juce::Random random (64);
    std::vector<juce::uint8> levels[3];

    for (int k = 0; k < 3; ++k)
    {
        levels[k].resize ((size_t) (width * height));

        for (int i = 0; i < width * height; ++i)
        {
            const auto run = (i % width) / 16;
            const auto row = i / width;
            const auto kind = (row + run + k) % 4;
            levels[k][(size_t) i] = (juce::uint8) (kind == 0 ? 0 : kind == 1 ? 255
                                                               : kind == 2   ? random.nextInt (256)
                                                                             : (row * 37 + k * 11) % 256);
        }
    }

    // Layers left out or clear over whole rows take the sixteen-pixel runs.
    std::fill (levels[1].begin(), levels[1].begin() + width, (juce::uint8) 0);
    std::fill (levels[2].begin(), levels[2].begin() + 2 * width, (juce::uint8) 0);
    std::fill (levels[0].begin() + width, levels[0].begin() + 2 * width, (juce::uint8) 255);

    const juce::ColourGradient gradient (juce::Colour (0x8c4fc3f7), 0.0f, 1.0f, juce::Colour (0x0a4fc3f7), 0.0f, 5.0f, false);
    const juce::Colour glow (0x26ffaa33), line (0xb3e0457b);
    juce::Image picture (juce::Image::RGB, width, height, false);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 3), (juce::uint8) (255 - x * 2), (juce::uint8) (y * 40 + x)));

    auto expected = picture.createCopy();
    {
        // The renderer's lookup of the gradient's colour per row.
        auto shifted = gradient;
        shifted.point1 -= { 0.5f, 0.5f };
        shifted.point2 -= { 0.5f, 0.5f };
        juce::HeapBlock<juce::PixelARGB> lookup;
        const auto entries = shifted.createLookupTable ({}, lookup);
        juce::RenderingHelpers::GradientPixelIterators::Linear rows (shifted, {}, lookup, entries - 1);
        const juce::Image::BitmapData data (expected, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < height; ++y)
        {
            rows.setY (y);
            const juce::PixelARGB sources[3] = { rows.getPixel (0), glow.getPixelARGB(), line.getPixelARGB() };

            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 3; ++k)
                {
                    auto* pixel = reinterpret_cast<juce::PixelRGB*> (data.getPixelPointer (x, y));
                    const auto level = levels[k][(size_t) (y * width + x)];
                    if (level == 255)
                        pixel->blend (sources[k]);
                    else if (level > 0)
                        pixel->blend (sources[k], level);
                }
        }
    }

    // The baseline and the wide form, the wide one where the processor has it.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        SCOPED_TRACE (kernels == OMBRIX::Simd::KernelSet::avx2 ? "wide" : "baseline");
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        auto blended = picture.createCopy();
        blendCurveLayers (blended, { 0, 0, width, height },
                          { gradient, { levels[0].data(), width }, glow, { levels[1].data(), width }, line, { levels[2].data(), width } });
        const auto difference = OMBRIX::Testing::compareImages (blended, expected);
        EXPECT_EQ (difference.largest, 0) << difference.describe();
    }
}

TEST (CurveLayerBlend, AnOpaqueGroundIsTheRenderersFillOfTheRectangle)
{
    // An odd rectangle off the picture's origin: its pixels are those of the renderer's fill, and the
    // pixels around it are left as they were.
    const juce::Rectangle<int> rect (7, 3, 151, 61);
    const juce::Colour ground (0xff1b1e27);
    auto expected = backdrop();
    {
        juce::Graphics g (expected);
        g.reduceClipRegion (rect);
        g.fillAll (ground);
    }

    auto filled = backdrop();
    fillOpaqueRect (filled, rect, ground);
    const auto difference = OMBRIX::Testing::compareImages (filled, expected);
    EXPECT_EQ (difference.largest, 0) << difference.describe();
    EXPECT_EQ (filled.getPixelAt (rect.getX() + 3, rect.getY() + 5), ground);
}
