// The atlas's kept stage: a stage and plain stack copied from the kept
// image over any picture give the pixels of drawing them straight, on
// either camera and stage, frame after frame: exactly where the image's
// pixels lie as the canvas's, within one level on a few pixels where the
// renderer rounds a moved curve's edges otherwise, and under a repaint of
// a part the pixels a whole repaint shows there (a straight repaint of a
// part rounds the fills' edges at the part's border otherwise). An
// unchanged key draws nothing, a changed one draws afresh. Only a stage that hides what lies under it, at whole
// pixels and one pixel a unit, is kept. In the view, every input the stage
// and stack read reaches the key: after each change the view shows what a
// view given the same inputs from the start shows.
#include "AtlasPassFixture.h"
#include "AtlasPreviewFixtures.h"
#include "support/ImageDifference.h"
#include "ui/atlas/AtlasFrameStack.h"
#include "ui/atlas/AtlasKeptStage.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;
using namespace OMBRIX::Processor;
using OMBRIX::Testing::compareImages;
using OMBRIX::Testing::noisyPicture;

namespace
{
AtlasLayout rectangularStage()
{
    AtlasLayout layout;
    layout.bounds = { 12.0f, 12.0f, 456.0f, 276.0f };
    layout.plot = { 40.0f, 30.0f, 400.0f, 240.0f };
    layout.kind = 0;
    return layout;
}

/** This frame's pulse and glow: the colours and alphas change, the geometry does not. */
void setFrame (PassScene& scene, int frame)
{
    scene.telemetry.level = 0.2f + 0.3f * (float) frame;
    scene.motion.energy = 0.25f * (float) frame;
    scene.material.glowTarget = 0.6f + 0.2f * (float) frame;
}

struct Lay
{
    juce::Point<int> origin;
    juce::Rectangle<int> part; ///< what the window repaints; empty for all of it
};

/** The canvas with the stage and the stack drawn over a picture, laid from kept under the repaint of the
    part, or straight over the whole canvas and then only the part's pixels of it. */
juce::Image drawOverPicture (const PassScene& scene, const AtlasRectStageLook& look, const Lay& lay, AtlasKeptStage* kept)
{
    auto canvas = noisyPicture (juce::Image::ARGB, 500, 320, 7);
    if (kept == nullptr && ! lay.part.isEmpty())
    {
        const auto whole = drawOverPicture (scene, look, { lay.origin, {} }, nullptr);
        juce::Graphics g (canvas);
        g.reduceClipRegion (lay.part + lay.origin);
        g.drawImageAt (whole, 0, 0); // opaque: a copy
        return canvas;
    }
    juce::Graphics g (canvas);
    g.setOrigin (lay.origin);
    if (kept != nullptr && ! lay.part.isEmpty())
        g.reduceClipRegion (lay.part);
    const auto layout = rectangularStage();
    std::vector<AtlasPlainSliceLook> looks;
    EXPECT_TRUE (planAtlasPlainStack (scene.context, looks));
    if (kept != nullptr)
    {
        EXPECT_TRUE (AtlasKeptStage::canKeep (g, layout, look));
        kept->lay (g, layout, look, atlasRectStageKey (look) ^ atlasPlainStackKey (looks), [&] (juce::Graphics& k)
                   { drawAtlasPlainStack (k, scene.context, looks); });
    }
    else
    {
        drawAtlasRectStage (g, layout, look);
        g.reduceClipRegion (layout.bounds.toNearestInt());
        drawAtlasPlainStack (g, scene.context, looks);
    }
    return canvas;
}
} // namespace

TEST (AtlasKeptStage, LaidFromTheKeptImageItGivesTheStraightPixelsFrameAfterFrame)
{
    struct Stack
    {
        const char* what;
        bool isometric, rounded;
    };
    const Stack stacks[] = { { "the plain isometric stack on a rounded stage", true, true },
                             { "the plain front stack on a square stage", false, false } };
    const Lay lays[] = { { {}, {} }, { { 9, 4 }, {} }, { {}, { 150, 100, 101, 94 } }, { {}, { 0, 0, 40, 320 } }, { { 3, 2 }, { 150, 100, 101, 94 } } };
    for (const auto& s : stacks)
        for (const auto& lay : lays)
        {
            PassScene scene (16, 96);
            scene.context.cameraOverride = s.isometric ? 1 : 0;
            scene.context.activeFrame = 5;
            scene.policy.realDetail = true;
            scene.plan.depthAmount = 1.0f;
            scene.material.edgeTarget = 1.0f;
            AtlasKeptStrokes strokes;
            scene.context.keptStrokes = &strokes;
            AtlasStageInputs inputs;
            inputs.roundedStage = s.rounded;
            inputs.roundedFrameColour = juce::Colour (0xffd86a00u);
            AtlasKeptStage kept;
            for (const int frame : { 0, 0, 1 })
            {
                setFrame (scene, frame);
                const auto look = atlasRectStageLook (scene.context, inputs);
                const auto straight = drawOverPicture (scene, look, lay, nullptr);
                const auto laid = drawOverPicture (scene, look, lay, &kept);
                const auto difference = compareImages (straight, laid);
                const bool moved = lay.origin != juce::Point<int>();
                const auto where = juce::String (s.what) + ", origin " + lay.origin.toString() + ", part " + lay.part.toString()
                                   + ", frame " + juce::String (frame) + ": " + difference.describe();
                EXPECT_LE (difference.largest, moved ? 1 : 0) << where;
                EXPECT_LE (difference.differing, moved ? 4 : 0) << where;
            }
            EXPECT_EQ (kept.drawings(), 2) << s.what << ": the repeated frame copies the kept image, the changed one draws afresh";
        }
}

TEST (AtlasKeptStage, OnlyAnOpaqueWholePixelStageAtOnePixelAUnitIsKept)
{
    PassScene scene (4, 32);
    const auto opaque = atlasRectStageLook (scene.context, {});
    auto translucent = opaque;
    translucent.stage = translucent.stage.withAlpha ((juce::uint8) 200);
    auto hexagon = rectangularStage();
    hexagon.kind = 1;
    auto fractional = rectangularStage();
    fractional.bounds = fractional.bounds.translated (0.5f, 0.0f);
    struct Case
    {
        const char* what;
        AtlasLayout layout;
        AtlasRectStageLook look;
        float scale;
        bool kept;
    };
    const Case cases[] = {
        { "an opaque stage at whole pixels", rectangularStage(), opaque, 1.0f, true },
        { "a stage the picture under it shows through", rectangularStage(), translucent, 1.0f, false },
        { "the hexagon", hexagon, opaque, 1.0f, false },
        { "a stage between pixels", fractional, opaque, 1.0f, false },
        { "two device pixels a unit", rectangularStage(), opaque, 2.0f, false },
    };
    juce::Image canvas (juce::Image::ARGB, 64, 64, true);
    for (const auto& c : cases)
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (c.scale));
        EXPECT_EQ (AtlasKeptStage::canKeep (g, c.layout, c.look), c.kept) << c.what;
    }
}

namespace
{
/** A real table of frames that morph from a sine to a saw; another shape for another revision. */
WavetablePreview morphPreview (std::uint64_t revision, float shape)
{
    auto p = analysedPreview (1, 0.6f, 0.5f, 16, 96);
    p.structure.continuity = 0.5f; // no showcase: the plain stack
    p.revision = revision;
    for (int f = 0; f < 16; ++f)
        for (int s = 0; s < 96; ++s)
        {
            const float t = (float) f / 15.0f, x = (float) s / 96.0f;
            p.samples[(size_t) (f * 96 + s)] = 0.8f * ((1.0f - t) * std::sin (6.2831853f * x * shape) + t * (2.0f * x - 1.0f));
        }
    p.frameRmsLevels.assign (16, 0.5f);
    return p;
}

/** A view on a clock the test moves; every step is a change of what it shows followed by a number of frames. */
struct ViewRig
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view { activity };
    double now = 10.0;

    ViewRig()
    {
        view.setSize (300, 180);
        view.setClock ([this]
                       { return now; });
    }

    void step (const std::function<void (WavetableAtlasVisualizer&)>& change, int frames)
    {
        change (view);
        for (int i = 0; i < frames; ++i)
        {
            now += 1.0 / 30.0;
            view.tick();
        }
    }

    juce::Image picture()
    {
        auto canvas = noisyPicture (juce::Image::ARGB, 300, 180, 3);
        juce::Graphics g (canvas);
        view.paint (g);
        return canvas;
    }
};
} // namespace

TEST (AtlasKeptStage, AfterEveryChangeTheViewShowsWhatAFreshViewShows)
{
    const auto telemetry = [] (float level, float position)
    {
        AtlasTelemetryFrame t;
        t.level = level;
        t.activity = level;
        t.position = position;
        return t;
    };
    struct Step
    {
        const char* what;
        std::function<void (WavetableAtlasVisualizer&)> change;
        int frames = 0; ///< after the change; none where the change alone must show
    };
    const std::vector<Step> steps = {
        { "a table", [] (WavetableAtlasVisualizer& v)
          { v.setPreview (morphPreview (1, 1.0f)); },
          3 },
        { "a louder note (the pulse)", [&] (WavetableAtlasVisualizer& v)
          { v.setTelemetry (telemetry (0.9f, 0.0f)); },
          3 },
        { "another place in the table (the active frame)", [&] (WavetableAtlasVisualizer& v)
          { v.setTelemetry (telemetry (0.9f, 0.8f)); },
          20 },
        { "other colours", [] (WavetableAtlasVisualizer& v)
          { v.setColours (juce::Colour (0xff40e070u), juce::Colour (0xffe04090u)); } },
        { "a square stage", [] (WavetableAtlasVisualizer& v)
          { v.setRoundedStage (false); } },
        { "the other camera", [] (WavetableAtlasVisualizer& v)
          { v.setCameraOverride (1); } },
        { "another table (the slices' curves)", [] (WavetableAtlasVisualizer& v)
          { v.setPreview (morphPreview (2, 2.0f)); },
          0 },
        { "another size", [] (WavetableAtlasVisualizer& v)
          { v.setBounds (0, 0, 280, 180); } },
    };
    ViewRig watched;
    juce::Image before;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        watched.step (steps[i].change, steps[i].frames);
        const auto shown = watched.picture();
        ViewRig fresh;
        for (size_t j = 0; j <= i; ++j)
            fresh.step (steps[j].change, steps[j].frames);
        const auto expected = fresh.picture();
        const auto difference = compareImages (expected, shown);
        EXPECT_EQ (difference.differing, 0) << steps[i].what << ": " << difference.describe();
        if (before.isValid() && i + 1 < steps.size())
        {
            EXPECT_GT (compareImages (before, shown).differing, 0) << steps[i].what << " shows";
        }
        before = shown;
    }
    EXPECT_GE (watched.view.getKeptStage().drawings(), (int) steps.size() - 1) << "the stage was kept and drawn afresh on each change";
}
