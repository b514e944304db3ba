// The atlas slices' kept stroke outlines: a stack stroked from the outlines
// kept over paints gives exactly the pixels of a stack stroked afresh,
// frame after frame while the pulse and glow change its colours, on either
// camera and material, moved on the canvas, under a clip that cuts through
// it or has a hole, with a frame that repaints only a small part of it, and
// at two device pixels a unit; the later frames build no outline. A slot
// builds its outline again for another curve, width or pixel scale, and
// forgets and releases on request.
#include "AtlasPassFixture.h"
#include "support/ImageDifference.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/atlas/AtlasKeptStrokes.h"

#include <gtest/gtest.h>

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;
using OMBRIX::Testing::compareImages;

namespace
{
struct StackCase
{
    const char* what;
    bool isometric, materialV2;
    int truth;
    bool sculpted;
};

constexpr StackCase kStacks[] = {
    { "the column's isometric material", true, true, 1, false },
    { "the front material", false, true, 1, false },
    { "estimated data with ribs", false, true, 2, true },
    { "the plain isometric stack", true, false, 1, false },
    { "the plain front stack", false, false, 1, false },
};

/** Where the stack lands on the canvas, what clips it and at what pixel scale. */
struct Placement
{
    const char* what;
    juce::Point<int> origin;
    juce::Rectangle<int> clip; ///< in the context's coordinates; empty for the whole canvas
    juce::Rectangle<int> hole;
    juce::Point<int> shift;             ///< the second frame's move, clip and all, as a window's paint of another part moves it
    juce::Rectangle<int> partRepainted; ///< what the second frame alone repaints, as a small repaint crossing the stack
    float scale = 1.0f;
};

const Placement kPlacements[] = {
    { "the whole canvas", {}, {}, {}, {}, {} },
    { "moved, under a clip that cuts it", { 7, 5 }, { 60, 40, 300, 170 }, {}, { 3, -2 }, {} },
    { "under a clip with a hole", { 0, 0 }, {}, { 180, 90, 60, 50 }, {}, {} },
    { "the whole canvas, then a small part of it, then the whole again", {}, {}, {}, {}, { 150, 120, 101, 94 } },
    { "two device pixels a unit", {}, {}, {}, {}, {}, 2.0f },
};

void setUp (PassScene& scene, const StackCase& c)
{
    scene.context.cameraOverride = c.isometric ? 1 : 0;
    scene.context.flags.materialV2 = c.materialV2;
    scene.context.flags.sculptedFallback = c.sculpted;
    scene.context.truthKind = c.truth;
    scene.context.activeFrame = 5;
    scene.policy.realDetail = true; // the isometric bodies too
    scene.plan.depthAmount = 1.0f;
    scene.material.estimateColour = juce::Colour (0xff7fd0a0u);
    scene.material.edgeTarget = 1.0f;
}

/** This frame's pulse and glow: the colours and alphas change, the geometry does not. */
void setFrame (PassScene& scene, int frame)
{
    scene.telemetry.level = 0.2f + 0.3f * (float) frame;
    scene.telemetry.activity = 0.5f * (float) frame;
    scene.motion.energy = 0.25f * (float) frame;
    scene.material.glowTarget = 0.6f + 0.2f * (float) frame;
}

juce::Image paintStack (const PassScene& scene, const Placement& p, juce::Point<int> shift, juce::Rectangle<int> part)
{
    juce::Image image (juce::Image::ARGB, (int) (480 * p.scale), (int) (300 * p.scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0e12u));
    g.addTransform (juce::AffineTransform::scale (p.scale));
    g.setOrigin (p.origin + shift);
    if (! p.clip.isEmpty())
        g.reduceClipRegion (p.clip);
    if (! part.isEmpty())
        g.reduceClipRegion (part);
    if (! p.hole.isEmpty())
        g.excludeClipRegion (p.hole);
    paintAtlasFrameStack (g, scene.context);
    return image;
}
} // namespace

TEST (AtlasKeptStrokes, AStackStrokedFromKeptOutlinesGivesTheFreshStacksPixelsFrameAfterFrame)
{
    for (const auto& c : kStacks)
        for (const auto& p : kPlacements)
        {
            PassScene scene (16, 96);
            setUp (scene, c);
            AtlasKeptStrokes kept;
            int built = 0;
            for (int frame = 0; frame < 3; ++frame)
            {
                setFrame (scene, frame);
                const auto shift = frame == 1 ? p.shift : juce::Point<int>();
                const auto part = frame == 1 ? p.partRepainted : juce::Rectangle<int>();
                scene.context.keptStrokes = nullptr;
                const auto fresh = paintStack (scene, p, shift, part);
                scene.context.keptStrokes = &kept;
                const auto laid = paintStack (scene, p, shift, part);
                const auto difference = compareImages (fresh, laid);
                EXPECT_EQ (difference.differing, 0) << c.what << ", " << p.what << ", frame " << frame << ": " << difference.describe();
                if (frame == 0)
                    built = kept.builds();
            }
            EXPECT_GT (built, 0) << c.what << ", " << p.what;
            EXPECT_EQ (kept.builds(), built) << c.what << ", " << p.what << ": the later frames build nothing";
            EXPECT_GE (kept.reuses(), 2 * built) << c.what << ", " << p.what;
        }
}

TEST (AtlasKeptStrokes, ASlotIsBuiltAgainForAnotherCurveWidthOrScaleAndForgetsOnRequest)
{
    juce::Path line, other;
    line.startNewSubPath (10.0f, 20.0f);
    line.quadraticTo (40.0f, 75.0f, 90.0f, 60.0f);
    other.startNewSubPath (20.0f, 70.0f);
    other.quadraticTo (50.0f, 5.0f, 80.0f, 10.0f);
    struct Step
    {
        const char* what;
        const juce::Path* path;
        float width, scale;
        int builds;
    };
    const Step steps[] = {
        { "first", &line, 2.0f, 1.0f, 1 },
        { "the same again", &line, 2.0f, 1.0f, 1 },
        { "another width", &line, 3.5f, 1.0f, 2 },
        { "another curve", &other, 3.5f, 1.0f, 3 },
        { "another pixel scale", &other, 3.5f, 2.0f, 4 },
        { "the same again", &other, 3.5f, 2.0f, 4 },
    };
    AtlasKeptStrokes kept;
    for (const auto& s : steps)
    {
        juce::Image fresh (juce::Image::ARGB, 200, 160, true), laid (juce::Image::ARGB, 200, 160, true);
        const auto colour = juce::Colours::orange.withAlpha (0.7f);
        {
            juce::Graphics g (fresh);
            g.addTransform (juce::AffineTransform::scale (s.scale));
            strokeAtlasPath (g, *s.path, colour, s.width);
        }
        {
            juce::Graphics g (laid);
            g.addTransform (juce::AffineTransform::scale (s.scale));
            g.setColour (colour);
            g.fillPath (kept.outline (0, *s.path, s.width, g.getInternalContext().getPhysicalPixelScaleFactor()));
        }
        EXPECT_EQ (kept.builds(), s.builds) << s.what;
        EXPECT_EQ (compareImages (fresh, laid).differing, 0) << s.what;
    }
    EXPECT_EQ (kept.keptOutlines(), 1);
    kept.outline (3, line, 1.0f, 1.0f);
    EXPECT_EQ (kept.keptOutlines(), 2);
    kept.forget();
    EXPECT_EQ (kept.keptOutlines(), 0);
    kept.outline (0, other, 3.5f, 2.0f);
    EXPECT_EQ (kept.builds(), 6) << "a forgotten slot builds again";
    kept.release();
    EXPECT_EQ (kept.builds(), 0);
    EXPECT_EQ (kept.keptOutlines(), 0);
}
