// The surface's rest rule on the editor's activity clock, and its software
// backdrop: an idle page draws nothing, the next hover or note draws at once.
#include "GenomeRenderHarness.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Testing;
using namespace OMBRIX::UI::Genome;

namespace
{
/** Steps the clock while letting the render thread draw what each tick asked for. */
void runClock (GenomeRenderHarness& harness, double ms)
{
    harness.clock.run (ms, []
                       { GuiHarness::pump (2); });
}
} // namespace

TEST (GenomeRenderSurface, FramesStopOnceTheSceneSettlesAndTheClockRestsAndResumeOnTheNextActivity)
{
    GenomeRenderHarness harness (320, 200);
    harness.renderer.active.store (true);
    ASSERT_TRUE (harness.renderOnce()); // the driver compiles its shaders on the first draw
    harness.clock.sounding.store (true);
    runClock (harness, 300);
    EXPECT_GT (harness.surface.getFramesRequested(), 5u) << "a sounding editor draws every tick";

    harness.clock.sounding.store (false);
    runClock (harness, SteppedActivityClock::kUntilRestMs);
    ASSERT_TRUE (harness.clock.clock.isAtRest());
    // The scene without telemetry comes to rest on its own; give it the ticks it needs.
    GuiHarness::pumpUntil ([&]
                           {
                               harness.clock.step();
                               GuiHarness::pump (2);
                               return ! harness.renderer.wantsFrame (true); });
    GuiHarness::pump (500); // the frame the last busy tick asked for
    const auto requested = harness.surface.getFramesRequested();
    const auto rendered = harness.renderer.getFramesRendered();
    runClock (harness, 2000);
    GuiHarness::pump (100);
    EXPECT_EQ (harness.surface.getFramesRequested(), requested) << "no frames at rest";
    EXPECT_EQ (harness.renderer.getFramesRendered(), rendered);

    // The page ticks every 33 ms: a hover draws within one of its ticks (two of the clock's).
    harness.clock.clock.noteActivity();
    harness.clock.step();
    harness.clock.step();
    EXPECT_GT (harness.surface.getFramesRequested(), requested) << "the next tick draws";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return harness.renderer.getFramesRendered() > rendered; }));

    runClock (harness, SteppedActivityClock::kUntilRestMs);
    GuiHarness::pumpUntil ([&]
                           {
                               harness.clock.step();
                               GuiHarness::pump (2);
                               return ! harness.renderer.wantsFrame (true); });
    const auto restingAgain = harness.surface.getFramesRequested();
    harness.clock.sounding.store (true); // a note-on
    harness.clock.step();
    harness.clock.step();
    EXPECT_GT (harness.surface.getFramesRequested(), restingAgain);
}

TEST (GenomeRenderSurface, TheSoftwareBackdropClosesTheContextAndItsOwnControlBringsItBack)
{
    GenomeRenderHarness harness (320, 200);
    ASSERT_TRUE (harness.surface.isContextAttached());
    harness.surface.setSoftwareBackdrop (true);
    EXPECT_FALSE (harness.surface.isContextAttached());
    EXPECT_FALSE (harness.renderer.isContextLive());
    EXPECT_TRUE (harness.surface.showsSoftwareBackdrop());
    EXPECT_EQ (harness.surface.statusText(), "Software backdrop");

    juce::Image backdrop (juce::Image::ARGB, 320, 200, true);
    juce::Graphics g (backdrop);
    GenomeRenderSurface::paintSoftwareBackdrop (g, backdrop.getBounds().toFloat());
    EXPECT_GT (countPixels (backdrop, backdrop.getBounds(), [] (juce::Colour c)
                            { return c.getPerceivedBrightness() > 0.3f; }),
               100)
        << "the backdrop still shows the strand";

    harness.surface.setSoftwareBackdrop (false);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return harness.renderer.isContextLive(); }));
}

TEST (GenomeRenderSurface, ThePagesChildrenShowOverTheGLFrame)
{
    GenomeRenderHarness harness (320, 200, false);
    struct Patch : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::magenta); }
    } patch;
    patch.setBounds (260, 10, 40, 30);
    harness.page.addAndMakeVisible (patch);
    harness.attachAndWait();
    harness.renderer.active.store (true);
    harness.renderer.requestBloomEnabled (false);
    ASSERT_TRUE (harness.renderOnce());
    ASSERT_TRUE (harness.renderOnce());
    GuiHarness::pump (200);
    const auto shown = harness.gui.captureWindow (harness.page);
    ASSERT_TRUE (shown.isValid());
    GuiHarness::save (shown, "genome-children.png");
    const auto c = shown.getPixelAt (280, 25);
    EXPECT_GT (c.getRed(), 200) << c.toDisplayString (true);
    EXPECT_LT (c.getGreen(), 60);
    EXPECT_GT (c.getBlue(), 200);
    EXPECT_GT (countPixels (shown, { 100, 60, 120, 80 }, [] (juce::Colour p)
                            { return p.getBrightness() > 0.1f; }),
               0)
        << "the GL frame shows around it";
}

TEST (GenomeRenderSurface, TheFrameFillsThePageAtTheEditorsScale)
{
    // The page lies under the editor's UI scale: its pixels are its size times that scale, and the frame,
    // its targets and its composite take all of them (they filled the size at scale 1, in one corner).
    for (const auto scale : { 1.5f, 2.0f })
    {
        GenomeRenderHarness harness (320, 200, true, scale);
        harness.renderer.active.store (true);
        harness.renderer.renderMode.store (0); // the classic strand, which crosses the whole width
        const auto frame = harness.readBack();
        ASSERT_TRUE (frame.isValid());
        EXPECT_EQ (frame.getWidth(), juce::roundToInt (320 * scale));
        EXPECT_EQ (frame.getHeight(), juce::roundToInt (200 * scale));
        EXPECT_EQ (harness.renderer.getTargetSizesForTesting().scene, (GenomeTargetSize { frame.getWidth(), frame.getHeight() }));

        GuiHarness::pump (200);
        const auto shown = harness.gui.captureWindow (harness.host);
        ASSERT_TRUE (shown.isValid());
        GuiHarness::save (shown, "genome-scaled-" + juce::String (scale, 1) + ".png");
        // The strand's brightest point in columns across the window: it reaches the right edge, which a
        // frame drawn in the lower-left corner at the unscaled size leaves black.
        const auto brightestIn = [&shown] (int x)
        {
            float best = 0.0f;
            for (int y = 0; y < shown.getHeight(); ++y)
                best = juce::jmax (best, shown.getPixelAt (x, y).getPerceivedBrightness());
            return best;
        };
        for (const auto x : { shown.getWidth() / 8, shown.getWidth() / 2, shown.getWidth() * 15 / 16 })
            EXPECT_GT (brightestIn (x), 0.4f) << "column " << x << " at scale " << scale;
        EXPECT_EQ (harness.renderer.getGlErrorCount(), 0u);
    }
}
