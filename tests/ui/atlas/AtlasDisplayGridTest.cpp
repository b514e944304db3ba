// The atlas's display grid and frame slices: the grid's size by host,
// cadence and camera, bilinear resampling of frames and measures, and the
// slices projected from it.
#include <gtest/gtest.h>

#include "ui/atlas/AtlasDisplayGrid.h"
#include "ui/atlas/AtlasFrameSlices.h"

using namespace OMBRIX::Processor;

using namespace ombrix::ui;

namespace
{
// Flattens the frames one after another, so sample s of frame f lands at f x samplesPerFrame + s.
// It needs at least one frame, and all of them as long as the first, whose length is taken for the
// whole table. The per-frame measures are left unset.
WavetablePreview previewOf (const std::vector<std::vector<float>>& frames)
{
    WavetablePreview p;
    p.frameCount = (int) frames.size();
    p.samplesPerFrame = p.sourceFrameSize = (int) frames[0].size();

    for (const auto& f : frames)
        p.samples.insert (p.samples.end(), f.begin(), f.end());

    // Recognisable values, so a test can tell that they were carried over. The active frame lies
    // beyond the small tables used here on purpose of no frame lookup: the tests only compare the
    // number.
    p.revision = 4;
    p.sourceKind = 1;
    p.sourceConfidence = 1.0f;
    p.activeFrameIndex = 7;
    return p;
}

/** The points a path passes through, in order. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    // Closing a path adds no point, so a closed body gives each corner once. Curve elements would
    // be skipped, so this suits paths made of straight lines.
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);

    return points;
}
} // namespace

TEST (AtlasDisplayGrid, TheGridSizeFollowsBudgetHostCadenceAndCamera)
{
    struct Case
    {
        const char* what;
        AtlasGridInputs in;
        int frames, samples;
    };

    // The budgets are not plain upper limits: the isometric prism takes 34 frames on a budget of
    // 24 but 208 samples on a budget of 256. Only the analytic case below, truth kind 2, gets
    // exactly 24 x 256.
    AtlasGridInputs isoPrism;
    isoPrism.frameBudget = 24;
    isoPrism.sampleBudget = 256;
    isoPrism.hostKind = 1;
    isoPrism.cameraOverride = 1;
    isoPrism.truthKind = 1;
    auto isoAnalytic = isoPrism;
    isoAnalytic.truthKind = 2;
    auto isoHexagon = isoPrism;
    isoHexagon.frameShape = 1;
    auto isoStandard = isoPrism;
    isoStandard.hostKind = 0;
    AtlasGridInputs prism, lowCadence;
    prism.hostKind = 1;
    lowCadence.lowCadence = true;
    // The prism host is set here too, so the expected 16 x 96 shows that low cadence wins over the
    // prism's 48 x 192.
    lowCadence.hostKind = 1;

    for (const auto& c : { Case { "standard", {}, 24, 128 }, Case { "prism", prism, 48, 192 }, Case { "low cadence", lowCadence, 16, 96 },
                           Case { "isometric prism", isoPrism, 34, 208 }, Case { "isometric analytic", isoAnalytic, 24, 256 },
                           Case { "isometric hexagon", isoHexagon, 28, 176 }, Case { "isometric standard", isoStandard, 34, 160 } })
    {
        const auto [frames, samples] = atlasDisplayGridSize (c.in);
        EXPECT_EQ (frames, c.frames) << c.what;
        EXPECT_EQ (samples, c.samples) << c.what;
    }
}

TEST (AtlasDisplayGrid, ResamplingBlendsFramesSamplesAndMeasures)
{
    // First and last frames and samples keep their places when the grid grows. Going from 2 to 3,
    // the middle falls at 1 x (2 - 1) / (3 - 1) = 0.5, so the middle row is the mean of both
    // frames and the middle level is (0.2 + 0.6) / 2 = 0.4.
    auto source = previewOf ({ { 0.0f, 1.0f }, { 1.0f, 0.0f } });
    source.frameRmsLevels = { 0.2f, 0.6f };
    WavetablePreview display;
    ASSERT_TRUE (resampleDisplayGrid (source, 3, 3, display));
    EXPECT_EQ (display.frameCount, 3);
    EXPECT_EQ (display.samplesPerFrame, 3);
    EXPECT_EQ (display.sourceFrameSize, 2);
    EXPECT_EQ (display.activeFrameIndex, 7) << "the source's numbering, even outside the grid";
    EXPECT_EQ (display.revision, 4u);
    EXPECT_EQ (display.samples, (std::vector<float> { 0.0f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f, 0.0f }));
    EXPECT_FLOAT_EQ (display.frameRmsLevels[1], 0.4f);
    EXPECT_EQ (display.frameDeltas, (std::vector<float> (3, 0.0f))) << "an empty measure resamples to zeros";
    EXPECT_TRUE (display.validate());

    ASSERT_TRUE (resampleDisplayGrid (previewOf ({ { 0.25f, 0.75f } }), 4, 2, display));
    EXPECT_EQ (display.samples, (std::vector<float> { 0.25f, 0.75f, 0.25f, 0.75f, 0.25f, 0.75f, 0.25f, 0.75f })) << "one frame, repeated";

    ASSERT_TRUE (resampleDisplayGrid (previewOf ({ { 0.5f }, { 0.5f } }), 1, 3, display));
    EXPECT_EQ (display.samples, (std::vector<float> (3, 0.5f))) << "one sample, repeated; one frame divides by 1";

    // The display still holds the grid from the call before; a source without frames must empty it
    // as well as return false, or the old table would stay on show.
    EXPECT_FALSE (resampleDisplayGrid (WavetablePreview(), 24, 128, display));
    EXPECT_EQ (display.frameCount, 0);
}

TEST (AtlasDisplayGrid, SlicesStandInDepthOnTheirOwnBaseLine)
{
    WavetablePreview display;
    // Both source frames are equal and already four samples long, so the three slices share one
    // curve and differ only in where they stand, at positions 0, 0.5 and 1.
    ASSERT_TRUE (resampleDisplayGrid (previewOf ({ { 0.0f, 0.5f, -0.5f, 0.0f }, { 0.0f, 0.5f, -0.5f, 0.0f } }), 3, 4, display));
    AtlasCamera camera;
    camera.pitch = -20.0f;
    const juce::Rectangle<float> plot { 0.0f, 0.0f, 300.0f, 200.0f };
    AtlasSliceMotion motion;
    motion.mutate = 1.0f; // drifts the slices in depth
    motion.mutatePhase = 0.7f;
    std::vector<FrameSlice> slices;
    buildFrameSlices (display, camera, plot, motion, slices);

    ASSERT_EQ (slices.size(), 3u);
    EXPECT_EQ (slices[0].position, 0.0f);
    EXPECT_EQ (slices[2].position, 1.0f);
    EXPECT_LT (slices[0].meanNearness, slices[2].meanNearness) << "the first frame is at the back";

    for (const auto& slice : slices)
    {
        ASSERT_EQ (slice.points.size(), 4u);
        EXPECT_LE (slice.minNearness, slice.meanNearness);
        EXPECT_LE (slice.meanNearness, slice.maxNearness);

        // Four curve points are followed by two base corners, right then left, so the outline runs
        // round without crossing itself. Both corners are projected at the slice's own position,
        // while the curve may have drifted from it.
        const auto body = pointsOf (slice.body);
        ASSERT_EQ (body.size(), 6u);
        const auto b1 = camera.project (1.0f, 0.0f, slice.position, plot);
        const auto b0 = camera.project (0.0f, 0.0f, slice.position, plot);
        EXPECT_NEAR (body[4].x, b1.x, 1.0e-3f) << "the base line keeps the undrifted depth";
        EXPECT_NEAR (body[4].y, b1.y, 1.0e-3f);
        EXPECT_NEAR (body[5].x, b0.x, 1.0e-3f);
        EXPECT_NEAR (body[5].y, b0.y, 1.0e-3f);
        EXPECT_EQ (pointsOf (slice.curve).front(), juce::Point<float> (slice.points[0].x, slice.points[0].y));
    }

    // The vector still holds three slices from the call above, so this shows that building
    // replaces them rather than adding to them.
    buildFrameSlices (WavetablePreview(), camera, plot, motion, slices);
    EXPECT_TRUE (slices.empty());
}
