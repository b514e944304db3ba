// The Parallax trace through its kept stroke images: once the same trace holds, a paint from the images
// gives the pixels of the direct strokes over a ground that is not flat, at the owner's origin and
// inside a larger picture; a new colour renders them again; a new trace strokes directly unless the
// trace before it held; a pixel scale other than 1 strokes directly.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldLayers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using OMBRIX::Testing::compareImages;
using namespace Vavavovuz;

const juce::Rectangle<float> kField (6.0f, 5.0f, 230.0f, 112.0f);

VisualizerAudioFrame stereoBlock (float phase)
{
    VisualizerAudioFrame block;
    block.numChannels = 2;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        block.samples[0][i] = 0.7f * std::sin ((float) i * 0.05f + phase);
        block.samples[1][i] = 0.4f * std::sin ((float) i * 0.083f + 2.0f * phase);
    }
    return block;
}

ParallaxFieldLook lookOf (const VisualizerAudioFrame& block, bool expanded)
{
    ParallaxFieldLook look;
    look.expanded = expanded;
    look.values[(size_t) fieldWidth] = 0.8f;
    look.values[(size_t) fieldDepth] = 0.6f;
    look.values[(size_t) fieldBloom] = 0.5f;
    look.values[(size_t) fieldCenterLock] = 0.4f;
    look.values[(size_t) fieldPrecedence] = 0.8f;
    look.values[(size_t) fieldSkew] = -0.4f;
    look.values[(size_t) fieldAir] = 0.5f;
    look.values[(size_t) fieldMix] = 0.7f;
    look.block = &block;
    return look;
}

/** The trace over a ground of two colours, the field's origin at origin within a picture of size. */
juce::Image paintOver (const ParallaxFieldLook& look, ParallaxFieldTraceStrokes* strokes, juce::Point<int> origin = {}, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((250.0f + (float) origin.x) * scale), juce::roundToInt ((130.0f + (float) origin.y) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a1520), 0.0f, 0.0f, juce::Colour (0xff7a4030), 250.0f, 130.0f, false));
    g.fillAll();
    g.setOrigin (origin);
    paintTrace (g, kField, look, strokes);
    return image;
}
} // namespace

TEST (ParallaxFieldTraceStrokes, AHeldTracePaintsFromImagesTheDirectStrokesPixels)
{
    const auto block = stereoBlock (0.0f);
    for (const bool expanded : { false, true })
        for (const auto origin : { juce::Point { 0, 0 }, juce::Point { 37, 21 } })
        {
            const auto look = lookOf (block, expanded);
            ParallaxFieldTraceStrokes strokes;
            const auto direct = paintOver (look, nullptr, origin);
            EXPECT_EQ (compareImages (direct, paintOver (look, &strokes, origin)).largest, 0) << "a new trace is stroked as a paint without kept strokes strokes it";
            EXPECT_EQ (strokes.getMaskRenderCount(), 0) << "a new trace keeps no image";
            const auto fromMasks = paintOver (look, &strokes, origin);
            EXPECT_EQ (strokes.getMaskRenderCount(), 6) << "five glow strokes and the line";
            // At the owner's origin the pixels are the same; inside a larger picture the offset's
            // rounding moves a few edge pixels of the outline by a level.
            const auto matches = [&] (const juce::Image& a, const juce::Image& b, const char* what)
            {
                const auto difference = compareImages (a, b);
                if (origin.isOrigin())
                    EXPECT_EQ (difference.differing, 0) << what << ", " << expanded << ": " << difference.describe();
                else
                    EXPECT_LE (difference.largest, 1) << what << ", " << expanded << ": " << difference.describe();
            };
            matches (direct, fromMasks, "first laid");
            matches (direct, paintOver (look, &strokes, origin), "laid again");
            EXPECT_EQ (strokes.getMaskRenderCount(), 6) << "laid from the kept images";
            // The mix changes the colours but not the trace: the images are rendered again.
            auto fainter = look;
            fainter.values[(size_t) fieldMix] = 0.2f;
            matches (paintOver (fainter, nullptr, origin), paintOver (fainter, &strokes, origin), "new colours");
            EXPECT_EQ (strokes.getMaskRenderCount(), 12);
        }
}

TEST (ParallaxFieldTraceStrokes, ANewTraceAfterOneThatHeldGoesToTheImagesAtOnceAndOtherwiseStrokesDirectly)
{
    const auto first = stereoBlock (0.0f), second = stereoBlock (0.7f);
    ParallaxFieldTraceStrokes strokes;
    const auto look = lookOf (first, false);
    paintOver (look, &strokes);
    paintOver (look, &strokes);
    ASSERT_EQ (strokes.getMaskRenderCount(), 6);

    // The module's blocks come every other frame: a trace after one that held two paints is rendered
    // into the images at its first paint.
    const auto moved = lookOf (second, false);
    EXPECT_EQ (compareImages (paintOver (moved, nullptr), paintOver (moved, &strokes)).largest, 0) << "the old images are not laid for a new trace";
    EXPECT_EQ (strokes.getMaskRenderCount(), 12) << "every stroke of it is rendered at once";

    // After a trace that showed in one paint, a new one is stroked directly.
    auto wider = moved;
    wider.values[(size_t) fieldWidth] = 1.0f;
    EXPECT_EQ (compareImages (paintOver (wider, nullptr), paintOver (wider, &strokes)).largest, 0) << "a value that moves the trace is a new trace";
    EXPECT_EQ (strokes.getMaskRenderCount(), 12) << "no image is rendered for it";

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (compareImages (paintOver (wider, nullptr, {}, 2.0f), paintOver (wider, &strokes, {}, 2.0f)).largest, 0) << "pixel scale 2, paint " << i;
    EXPECT_EQ (strokes.getMaskRenderCount(), 12) << "no images at a pixel scale other than 1";
}
