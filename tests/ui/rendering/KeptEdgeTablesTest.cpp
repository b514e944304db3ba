// Kept edge tables, through the atlas's slices and stage: a stack laid
// from the tables kept over paints gives the pixels a stack drawn afresh gives, frame after frame while the
// pulse and glow change its colours, on either camera and material, moved
// on the canvas, under a clip that cuts through it and one with a hole, and
// with a frame that repaints only a small part of it between whole ones; a
// kept frame cuts no table, not even moved on the canvas with its clip,
// and allocates less than a fresh one; a slot given another shape or
// width is cut again, one painted elsewhere on the canvas moves; the
// stage's rectangles, in a colour or a gradient, keep the renderer's
// pixels too.
#include <gtest/gtest.h>

#include "../atlas/AtlasPassFixture.h"
#include "support/AllocationGuard.h"
#include "support/ImageDifference.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/rendering/KeptEdgeTables.h"

#include <iostream>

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

/** Where the stack lands on the canvas and what clips it. */
struct Placement
{
    const char* what;
    juce::Point<int> origin;
    juce::Rectangle<int> clip; ///< in the context's coordinates; empty for the whole canvas
    juce::Rectangle<int> hole;
    bool keeps;                         ///< a hole inside a shape's bounds would enter its table: that shape is filled plainly
    juce::Point<int> shift;             ///< the second frame's move, clip and all, as a window's paint of another part moves it
    juce::Rectangle<int> partRepainted; ///< what the second frame alone repaints, as a small repaint crossing the stack
};

const Placement kPlacements[] = {
    { "the whole canvas", {}, {}, {}, true, {}, {} },
    { "moved, under a clip that cuts it", { 7, 5 }, { 60, 40, 300, 170 }, {}, true, { 3, -2 }, {} },
    { "under a clip with a hole", { 0, 0 }, {}, { 180, 90, 60, 50 }, false, {}, {} },
    { "the whole canvas, then a small part of it, then the whole again", {}, {}, {}, true, {}, { 150, 120, 101, 94 } },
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

/** The stack at the placement, moved by shift as a window's paint of another part moves it. */
juce::Image paintStack (const PassScene& scene, const Placement& p, juce::Point<int> shift, juce::Rectangle<int> part)
{
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0e12u));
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
/** What a paint of only part should show: the whole stack's pixels there. (A stack cut afresh under
    that clip differs in the clip's last column, where the renderer stops the edges it cuts.) */
juce::Image wholeStackSeenThrough (const PassScene& scene, const Placement& p, juce::Rectangle<int> part)
{
    const auto whole = paintStack (scene, p, {}, {});
    auto seen = paintStack (scene, p, {}, { -1, -1, 1, 1 }); // the background alone
    const auto inImage = part + p.origin;
    juce::Graphics g (seen);
    g.drawImageAt (whole.getClippedImage (inImage), inImage.getX(), inImage.getY());
    return seen;
}
} // namespace

TEST (KeptEdgeTables, AKeptStackGivesTheFreshStacksPixelsFrameAfterFrame)
{
    for (const auto& c : kStacks)
        for (const auto& p : kPlacements)
        {
            PassScene scene (16, 96);
            setUp (scene, c);
            OMBRIX::UI::KeptEdgeTables kept;
            int cut = 0;
            for (int frame = 0; frame < 3; ++frame)
            {
                setFrame (scene, frame);
                scene.context.keptOutlines = nullptr;
                const auto shift = frame == 1 ? p.shift : juce::Point<int>();
                const auto part = frame == 1 ? p.partRepainted : juce::Rectangle<int>();
                const auto fresh = part.isEmpty() ? paintStack (scene, p, shift, part) : wholeStackSeenThrough (scene, p, part);
                scene.context.keptOutlines = &kept;
                const auto laid = paintStack (scene, p, shift, part);
                const auto difference = compareImages (fresh, laid);
                EXPECT_LE (difference.largest, 2) << c.what << ", " << p.what << ", frame " << frame << ": " << difference.describe();
                if (frame == 0)
                    cut = kept.builds();
            }
            if (! p.keeps)
            {
                EXPECT_EQ (kept.keptTables(), 0) << c.what << ", " << p.what;
                continue;
            }
            EXPECT_GT (cut, 0) << c.what << ", " << p.what;
            EXPECT_EQ (kept.builds(), cut) << c.what << ", " << p.what << ": the later frames cut nothing";
            // A frame of a part lays only the shapes it crosses.
            EXPECT_GE (kept.reuses(), p.partRepainted.isEmpty() ? 2 * cut : cut + 1) << c.what << ", " << p.what;
        }
}

TEST (KeptEdgeTables, AKeptFrameAllocatesLessThanAFreshOne)
{
    PassScene scene (16, 96);
    setUp (scene, kStacks[0]);
    OMBRIX::UI::KeptEdgeTables kept;
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    const auto allocationsOfAFrame = [&] (OMBRIX::UI::KeptEdgeTables* outlines)
    {
        scene.context.keptOutlines = outlines;
        juce::Graphics g (image);
        paintAtlasFrameStack (g, scene.context); // warms what a first frame builds
        OMBRIX::Testing::ScopedAllocationCounter counter;
        paintAtlasFrameStack (g, scene.context);
        return counter.count();
    };
    const int fresh = allocationsOfAFrame (nullptr);
    const int laid = allocationsOfAFrame (&kept);
    std::cout << "[ allocs   ] a frame of the stack: " << laid << " kept, " << fresh << " fresh\n";
    EXPECT_LT (laid * 4, fresh) << "kept " << laid << ", fresh " << fresh;
}

TEST (KeptEdgeTables, ASlotIsCutAgainForAnotherShapeWidthOrPlaceAndForgetsOnRequest)
{
    juce::Path line, other;
    line.startNewSubPath (10.0f, 20.0f);
    line.lineTo (90.0f, 60.0f);
    other.startNewSubPath (20.0f, 70.0f);
    other.lineTo (80.0f, 10.0f);
    struct Step
    {
        const char* what;
        const juce::Path* path;
        float width;
        juce::Point<int> origin;
        int builds;
    };
    const Step steps[] = {
        { "first", &line, 2.0f, {}, 1 },
        { "the same again", &line, 2.0f, {}, 1 },
        { "another width", &line, 3.5f, {}, 2 },
        { "another shape", &other, 3.5f, {}, 3 },
        { "another place on the canvas: the table moves with it", &other, 3.5f, { 3, 4 }, 3 },
        { "back again", &other, 3.5f, {}, 3 },
    };
    OMBRIX::UI::KeptEdgeTables kept;
    for (const auto& s : steps)
    {
        juce::Image fresh (juce::Image::ARGB, 100, 80, true), laid (juce::Image::ARGB, 100, 80, true);
        {
            juce::Graphics g (fresh);
            g.setOrigin (s.origin);
            g.setColour (juce::Colours::orange.withAlpha (0.7f));
            strokeAtlasPath (g, *s.path, juce::Colours::orange.withAlpha (0.7f), s.width);
        }
        {
            juce::Graphics g (laid);
            g.setOrigin (s.origin);
            g.setColour (juce::Colours::orange.withAlpha (0.7f));
            kept.stroke (g, 0, *s.path, s.width);
        }
        EXPECT_EQ (kept.builds(), s.builds) << s.what;
        EXPECT_LE (compareImages (fresh, laid).largest, 2) << s.what;
    }
    EXPECT_EQ (kept.keptTables(), 1);
    kept.forget();
    EXPECT_EQ (kept.keptTables(), 0);
    kept.release();
    EXPECT_EQ (kept.builds(), 0);
}

TEST (KeptEdgeTables, KeptStageRectanglesGiveTheRenderersPixels)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<float> area;
        bool gradient;
        juce::Point<int> origin;
        int builds; ///< the renderer covers part pixels by its own rule: such a rectangle is filled plainly
    };
    const Case cases[] = {
        { "a whole-pixel rectangle in a colour", { 2.0f, 2.0f, 90.0f, 60.0f }, false, {}, 1 },
        { "a whole-pixel rectangle in a gradient, moved", { 2.0f, 2.0f, 90.0f, 60.0f }, true, { 5, 3 }, 1 },
        { "a rectangle between pixels in a gradient", { 4.3f, 3.6f, 80.25f, 50.5f }, true, {}, 0 },
        { "a rectangle between pixels in a colour", { 4.3f, 3.6f, 80.25f, 50.5f }, false, {}, 0 },
    };
    for (const auto& c : cases)
    {
        OMBRIX::UI::KeptEdgeTables kept;
        for (int frame = 0; frame < 2; ++frame)
        {
            const auto fill = [&] (juce::Graphics& g)
            {
                g.setOrigin (c.origin);
                const auto from = juce::Colour (0xff2fc8e2u).withAlpha (0.2f + 0.3f * (float) frame);
                if (c.gradient)
                    g.setGradientFill (juce::ColourGradient (from, 0.0f, 30.0f, juce::Colour (0x80e8963au), 100.0f, 30.0f, false));
                else
                    g.setColour (from);
            };
            juce::Image fresh (juce::Image::ARGB, 110, 80, true), laid (juce::Image::ARGB, 110, 80, true);
            {
                juce::Graphics g (fresh);
                fill (g);
                g.fillRect (c.area);
            }
            {
                juce::Graphics g (laid);
                fill (g);
                kept.fillRectangle (g, 0, c.area);
            }
            EXPECT_LE (compareImages (fresh, laid).largest, 2) << c.what << ", frame " << frame << ": " << compareImages (fresh, laid).describe();
        }
        EXPECT_EQ (kept.builds(), c.builds) << c.what;
        EXPECT_EQ (kept.reuses(), c.builds) << c.what;
    }
}
