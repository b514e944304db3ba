// The atlas view end to end: what a paint shows, what an unchanged tick
// costs, and the cost guard's drop to 30 Hz.
#include <gtest/gtest.h>

#include "AtlasPreviewFixtures.h"
#include "support/GuiHarness.h"
#include "ui/atlas/AtlasOverlays.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include <cmath>
#include <functional>

using namespace OMBRIX::Processor;

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;
using OMBRIX::Testing::GuiHarness;

namespace
{
/** A real table of frames that morph from a sine to a saw. */
WavetablePreview morphPreview (int frames = 24, int samples = 128)
{
    // Frames are stored one after another, samples values each. At least two frames are needed,
    // because the morph divides by frames - 1.
    auto p = analysedPreview (1, 0.6f, 0.5f, frames, samples);
    p.structure.continuity = 0.5f; // no showcase: the plain stack
    for (int f = 0; f < frames; ++f)
        for (int s = 0; s < samples; ++s)
        {
            const float t = (float) f / (float) (frames - 1), x = (float) s / (float) samples;
            // Peak 0.8 at both ends of the morph. In the first frame (t = 0) sample 32 of 128
            // gives x = 0.25 and 0.8 * sin = 0.8; in the last (t = 1) sample 0 gives 0.8 * -1 =
            // -0.8 and sample 64 gives 0.
            p.samples[(size_t) (f * samples + s)] = 0.8f * ((1.0f - t) * std::sin (6.2831853f * x) + t * (2.0f * x - 1.0f));
        }
    // One level for each frame, all equal and not measured from the samples, so no frame stands
    // out by loudness.
    p.frameRmsLevels.assign ((size_t) frames, 0.5f);
    return p;
}
} // namespace

// No presentation level is set here, so the picture and the layer plan are those of the view's
// default level.
TEST (WavetableAtlasVisualizer, LevelFourDrawsTheMorphOnARectangularStage)
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    view.setAnalyzerAidsEnabled (true);
    view.setPreview (morphPreview());
    const auto image = GuiHarness::snapshot (view);
    GuiHarness::save (image, "atlas-level4.png");

    const auto& slices = view.getFrameSlices();
    ASSERT_EQ (slices.size(), 24u);
    EXPECT_LT (slices.front().meanNearness, slices.back().meanNearness) << "the first frame stands at the back";
    EXPECT_EQ (view.getMaterial().badgeWord, "WT REAL");
    EXPECT_TRUE (view.getLayerPlan().paneLayer && view.getLayerPlan().ribbonLayer);

    // Every second pixel of every second row is looked at, 240 by 150 or 36 000 points, so 200 lit
    // ones are about 0.6 percent. Untouched pixels are clear black and read as brightness 0.
    int lit = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            lit += image.getPixelAt (x, y).getBrightness() > 0.3f;
    EXPECT_GT (lit, 200) << "the stack is visible";
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << "outside the inset stage nothing is drawn";
}

TEST (WavetableAtlasVisualizer, UnchangedTicksResolveOnceAndAPassComputesOneCamera)
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    view.setPreview (morphPreview());
    // Nothing changes between these ticks, so the policy resolved for the first must serve the
    // other 99.
    for (int i = 0; i < 100; ++i)
        view.tick();
    EXPECT_EQ (view.getPolicyResolveCount(), 1u);

    // The first paint stays outside the camera count, so work that only a first paint needs cannot
    // disturb the figure taken from the second.
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    const auto before = view.getCameraComputeCount();
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    EXPECT_EQ (view.getCameraComputeCount() - before, 1u) << "one camera for every pass of a paint";
}

TEST (WavetableAtlasVisualizer, OnlyANewIdentityRebuildsTheStack)
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    auto preview = morphPreview();
    view.setPreview (preview);
    view.tick();
    const auto built = view.getSliceRebuildCount();
    // Without at least one build so far, the cases that expect no rebuild could pass on a view
    // that never built its stack.
    ASSERT_GE (built, 1u);

    struct Case
    {
        const char* what;
        std::function<void (WavetablePreview&)> change;
        bool rebuilds;
    };
    // The cases build on each other: the new revision arrives with frame 3 current and the
    // confidence already lowered. For a float between 0.5 and 1 the step of 1e-6 is some sixteen
    // times the spacing of its values, so the field really differs and the view has to tolerate
    // it.
    const Case cases[] = {
        { "the same preview again", [] (WavetablePreview&) {}, false },
        { "another current frame", [] (WavetablePreview& p)
          { p.activeFrameIndex = 3; },
          false },
        { "a confidence 1e-6 away", [] (WavetablePreview& p)
          { p.sourceConfidence -= 1.0e-6f; },
          false },
        { "a new revision", [] (WavetablePreview& p)
          { p.revision += 1; },
          true },
        { "another status", [] (WavetablePreview& p)
          { p.statusReason = "stalePreview"; },
          true },
    };
    for (const auto& c : cases)
    {
        auto next = preview;
        c.change (next);
        const auto before = view.getSliceRebuildCount();
        view.setPreview (next);
        view.tick();
        EXPECT_EQ (view.getSliceRebuildCount() > before, c.rebuilds) << c.what;
        // The next case must differ from what the view now holds. Starting again from the first
        // preview would undo the new revision, and the status case would then rebuild for that
        // reason instead of its own.
        preview = next;
    }
}

TEST (WavetableAtlasVisualizer, WithoutAPreviewItAwaitsOne)
{
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    juce::Graphics g (image);
    // The paint comes first because the material read below is to be what a paint without a
    // preview leaves behind; it must also get through with no slices.
    view.paint (g);
    // The dash is written as its UTF-8 bytes, which need fromUTF8, since juce::String's plain
    // constructor expects ASCII.
    EXPECT_EQ (atlasAwaitingText (view.getMaterial()), juce::String::fromUTF8 ("WT NO DATA \xe2\x80\x94 awaiting atlas preview"));
    EXPECT_TRUE (view.getFrameSlices().empty());
}

TEST (WavetableAtlasVisualizer, SlowPaintsDropTheViewToThirtyHertz)
{
    GuiHarness harness;
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    double now = 1000.0;
    // Time moves only when it is read: two readings in a row give 1030 and 1060, so the result
    // does not depend on the speed of the machine.
    view.setClock ([&now]
                   { return now += 30.0; }); // every reading is 30 ms on: a paint costs 30 ms
    view.setPreview (morphPreview());
    harness.show (view);
    ASSERT_TRUE (view.isAnimating());
    EXPECT_EQ (view.getTimerPeriodMs(), 16);

    juce::Image image (juce::Image::ARGB, 480, 300, true);
    // The view is painted by hand, so the guard gets its twelve paints without waiting for the
    // window to repaint.
    for (int paint = 0; paint < 12; ++paint)
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    EXPECT_GE (view.getPaintGuard().slowPaintCount(), 4);
    // The guard has its slow paints by now; the flag and the timer period, from 16 ms to 33 ms,
    // are checked after a tick, and the policy only after one more paint.
    view.tick();
    EXPECT_TRUE (view.isLowCadence());
    EXPECT_EQ (view.getTimerPeriodMs(), 33);
    {
        juce::Graphics g (image);
        view.paint (g);
    }
    EXPECT_EQ (view.getPolicy().family, (int) AtlasPresentationFamily::GuardMinimal) << "low cadence sheds detail at the next paint";
    harness.hide (view);
}
