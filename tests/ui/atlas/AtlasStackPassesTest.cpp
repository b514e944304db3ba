// The atlas's stack passes: the shell's tessellation, which slices the live
// stack draws, and where the plain body gradient lies.
#include <gtest/gtest.h>

#include "AtlasPassFixture.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/atlas/AtlasShellFacets.h"

#include <algorithm>

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;

// Drives the stack passes with a PassScene whose switches are set by hand. The shell test counts
// the triangles that buildShellFacets writes, the thinning test asks slice by slice what would be
// drawn, and the gradient test paints the stack into an image and reads its pixels. Passes read
// the slices stored in the scene, so these must match its display before anything is painted.
TEST (AtlasShellFacets, StridesTessellateTheStackFarToNear)
{
    PassScene scene (24, 128);
    scene.policy.shell = true;
    scene.showcase.active = scene.showcase.shellOn = true;
    scene.showcase.tier = 2;
    scene.showcase.shellOpacity = 0.8f;
    scene.showcase.shellLight = 0.9f;
    std::vector<ShellFacet> facets;
    buildShellFacets (scene.context, { &scene.display, 0, false }, facets);
    EXPECT_EQ (facets.size(), 504u) << "12 rows of 21 cells, two triangles each";
    // Facets must come in rising nearness, far ones first, so that nearer triangles are painted
    // over them.
    EXPECT_TRUE (std::is_sorted (facets.begin(), facets.end(), [] (const auto& a, const auto& b)
                                 { return a.nearness < b.nearness; }));

    buildShellFacets (scene.context, { &scene.display, 0, true }, facets);
    // Every third of 24 slices gives 0, 3, up to 21; the eighth row exists because the last slice,
    // 23, is joined on. Every tenth of 128 samples gives 0 to 120, which is 12 cells.
    EXPECT_EQ (facets.size(), (size_t) (8 * 12 * 2)) << "low cadence: every third slice, every tenth sample";

    scene.showcase.shellOn = false;
    // The vector still holds the facets of the call before, so an empty result also shows that the
    // function clears its output when there is no shell.
    buildShellFacets (scene.context, { &scene.display, 0, false }, facets);
    EXPECT_TRUE (facets.empty()) << "no shell without the showcase asking for one";

    PassScene tiny (2, 2);
    tiny.policy.shell = true;
    tiny.showcase.active = tiny.showcase.shellOn = true;
    buildShellFacets (tiny.context, { &tiny.display, 0, false }, facets);
    EXPECT_TRUE (facets.empty()) << "two samples leave no cell";
}

TEST (AtlasFrameStack, ThinningFollowsDensityShowcaseAndTruth)
{
    PassScene scene (44, 16);
    struct Case
    {
        const char* what;
        bool dense;
        int cls, truth, tier, active;
        std::vector<int> drawn;
    };
    // Distances count from the active slice. In the first row 8 to 12 are its neighbours, and 2,
    // 6, 14 and 18 lie whole steps of four from 10. In the last, 2.5 frames lets a distance of 2
    // through and stops 3.
    const Case cases[] = {
        { "dense class 2 keeps the active neighbourhood and every fourth", true, 2, 1, 0, 10, { 2, 6, 8, 9, 10, 11, 12, 14, 18 } },
        { "a restrained showcase keeps three frames", false, 1, 1, 1, 0, { 0, 1, 2, 3 } },
        { "estimated data keeps 2.5 frames", false, 1, 2, 0, 10, { 8, 9, 10, 11, 12 } },
    };
    for (const auto& c : cases)
    {
        scene.context.denseBacking = c.dense;
        scene.context.structureClass = c.cls;
        scene.context.truthKind = c.truth;
        scene.showcase.active = c.tier != 0;
        scene.showcase.tier = c.tier;
        std::vector<int> drawn;
        for (int i = 0; i < 20; ++i)
            if (atlasStackDrawsSlice (scene.context, i, c.active))
                drawn.push_back (i);
        EXPECT_EQ (drawn, c.drawn) << c.what;
    }
}

TEST (AtlasFrameStack, ThePlainBodyGradientSpansTheBody)
{
    // One slice of a frame whose body sits well below the component's top: a gradient laid over y 0..1 would
    // paint the body in its end colour alone.
    PassScene scene (1, 32);
    std::fill (scene.display.samples.begin(), scene.display.samples.end(), 0.8f); // a plateau: the body is a band
    // The constructor built the slices from the sine, so they have to be built again from the
    // plateau before painting.
    buildFrameSlices (scene.display, scene.context.camera, scene.plot, {}, scene.slices);
    // With a transparent stage colour and no glow, the red and blue set here can be told apart in
    // the pixels.
    scene.material.stageColour = juce::Colours::transparentBlack;
    scene.material.estimateColour = scene.material.traceColour = juce::Colour (0xffff0000u);
    scene.material.accentColour = juce::Colour (0xff0000ffu);
    scene.material.inkColour = juce::Colour (0xff00ff00u);
    scene.material.glowTarget = 0.0f;
    scene.plan.depthAmount = 1.0f;
    scene.context.surfaceGain = 10.0f; // saturate the gradient so its colours show in the body
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    {
        // The inner block ends the Graphics object before the image is read, so that its drawing
        // is finished by then.
        juce::Graphics g (image);
        paintAtlasFrameStack (g, scene.context);
    }
    const auto& body = scene.slices[0].body;
    const auto area = atlasSliceArea (scene.slices[0]);
    // If the body reached the top of the image, a gradient laid over the first pixel could not be
    // told from one that spans the body.
    ASSERT_GT (area.getY(), 10.0f);
    // Finds the first and last pixel of the body in one column and reads the colour halfway
    // between, away from the outlines. In a column that misses the body both stay at -1, the pixel
    // read lies outside the image and comes back transparent, and the colour checks below fail.
    const auto insideAt = [&] (float share)
    {
        const int x = (int) (area.getX() + area.getWidth() * share);
        int top = -1, bottom = -1;
        for (int y = 0; y < image.getHeight(); ++y)
            if (body.contains ((float) x + 0.5f, (float) y + 0.5f))
                bottom = (top < 0 ? (top = y) : y);
        return image.getPixelAt (x, (top + bottom) / 2);
    };
    const auto left = insideAt (0.1f), right = insideAt (0.75f);
    EXPECT_GT (left.getRed(), left.getBlue()) << "the start colour towards the body's left";
    EXPECT_GT (right.getBlue(), right.getRed()) << "the end colour towards its right";
}
