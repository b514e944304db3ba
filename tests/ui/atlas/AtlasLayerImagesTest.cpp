// The atlas's cached layers and small pieces: density grid, scan plate,
// LED visibility, the front-lite cache's gate and rate, the paint guard,
// the ribbon and micro images.
#include <gtest/gtest.h>

#include "AtlasPassFixture.h"
#include "ui/atlas/AtlasActiveSlice.h"
#include "ui/atlas/AtlasDensityField.h"
#include "ui/atlas/AtlasFrontLiteCache.h"
#include "ui/atlas/AtlasPaintGuard.h"
#include "ui/atlas/AtlasRibbonLayers.h"
#include "ui/atlas/AtlasScanPlates.h"

using namespace OMBRIX::Processor;

using namespace ombrix::ui;
using namespace ombrix::ui::fixtures;

// These tests run each cached layer or small helper on synthetic input and check the returned
// sizes, values or pixels. Image tests build a preview with analysedPreview, overwrite the levels
// that matter and then sample pixels of the rendered result. The LED test goes through a
// PassScene, whose policy, plan and showcase it changes between calls. The front-lite cache and
// the paint guard keep state from call to call, so the order of the calls and the times passed in
// are part of what is tested.
TEST (AtlasDensityField, GridSizeAndASilentTable)
{
    // The grid doesn't grow in proportion to the area: from 100 to 1000 pixels a side, the columns
    // go only from 72 to 200 and the rows from 32 to 96.
    EXPECT_EQ (atlasDensityGridSize ({ 0, 0, 1000, 1000 }, false), juce::Point<int> (200, 96));
    EXPECT_EQ (atlasDensityGridSize ({ 0, 0, 100, 100 }, false), juce::Point<int> (72, 32));
    EXPECT_EQ (atlasDensityGridSize ({ 0, 0, 400, 300 }, true), juce::Point<int> (121, 52));

    // Only the samples are zeroed, after the preview is built, so the frame counts, the validity
    // flags and the structure profile still describe a usable table.
    auto silent = analysedPreview (0, 0.9f, 0.9f, 4, 64);
    std::fill (silent.samples.begin(), silent.samples.end(), 0.0f);
    // The odd height of 33 gives the grid one exact middle row, (33 - 1) / 2 = 16, which is where
    // a zero sample has to land.
    const auto image = renderAtlasDensityImage (silent, { 72, 33 }, { juce::Colours::blue, juce::Colours::orange, 1.0f, 1.0f, 0 });
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool lit = false;
        for (int x = 0; x < image.getWidth(); ++x)
            lit = lit || image.getPixelAt (x, y).getAlpha() > 0;
        // The comparison works both ways: row 16 needs at least one visible pixel, and one visible
        // pixel in another row fails the test.
        EXPECT_EQ (lit, y == 16) << "row " << y;
    }

    // Only the fourth style value differs from the call above, 0.0 instead of 1.0, so row 16, lit
    // before, must go dark because of it.
    const auto dark = renderAtlasDensityImage (silent, { 72, 33 }, { juce::Colours::blue, juce::Colours::orange, 1.0f, 0.0f, 0 });
    EXPECT_EQ (dark.getPixelAt (10, 16).getAlpha(), 0) << "no weight leaves the image transparent";
}

TEST (AtlasScanPlates, ThePlateAtRest)
{
    // Two of the expected numbers follow from the 0.74 passed in: 0.34 x 0.74 = 0.2516 and 0.44 x
    // 0.74 = 0.3256.
    const auto shape = atlasScanPlateShape ({}, 0.74f);
    EXPECT_NEAR (shape.b, 0.2516f, 1.0e-6f);
    EXPECT_NEAR (shape.c, 0.0352f, 1.0e-4f);
    EXPECT_NEAR (shape.postMain, 0.3256f, 1.0e-6f);
    EXPECT_NEAR (shape.postTrail, 0.2516f, 1.0e-6f);
}

TEST (AtlasActiveSlice, LedVisibility)
{
    PassScene scene (8, 16);
    scene.context.canShowLed = true;
    scene.policy.profile = 1;
    struct Case
    {
        int truth;
        bool guard, suppressed, showcase;
        float visibility;
    };
    // The rows also fix which condition wins. Truth 2 with an active showcase gives 0.32, not the
    // 0.78 that truth 1 gets with the same showcase, and the analytic guard brings truth 1 down to
    // the same 0.32.
    const Case cases[] = {
        { 2, false, false, true, 0.32f },
        { 1, true, false, false, 0.32f },
        { 0, false, false, false, 0.0f },
        { 1, false, false, false, 1.0f },
        { 1, false, true, false, 0.56f },
        { 1, false, false, true, 0.78f },
    };
    for (const auto& c : cases)
    {
        // One scene serves all rows, so each pass writes every field the table varies; a value
        // left from the row before would change the result.
        scene.context.truthKind = c.truth;
        scene.policy.analyticGuard = c.guard;
        scene.plan.ledSuppressed = c.suppressed;
        scene.showcase.active = c.showcase;
        // The tier stays 2 even where the showcase is inactive. The fourth row still expects 1.0,
        // so the tier alone must not dim the LED.
        scene.showcase.tier = 2;
        EXPECT_FLOAT_EQ (atlasLedVisibility (scene.context), c.visibility) << "truth " << c.truth;
    }
}

TEST (AtlasFrontLiteCache, OnlyTheHighestLevelAndAtMost18RendersASecond)
{
    for (int level = 0; level <= 8; ++level)
        EXPECT_EQ (canUseAtlasFrontLite (atlasPresentationFlags (level), 0, 0, true, true), level == 8) << "level " << level;
    // Level 8 passed in the loop with zeros here; each of these two calls turns one zero into a 1,
    // so that argument alone causes the refusal.
    EXPECT_FALSE (canUseAtlasFrontLite (atlasPresentationFlags (8), 1, 0, true, true)) << "the depth profile";
    EXPECT_FALSE (canUseAtlasFrontLite (atlasPresentationFlags (8), 0, 1, true, true)) << "the isometric camera";

    AtlasFrontLiteCache cache;
    int renders = 0;
    // The clock is passed in, so the test needs no waiting: 200 ticks of 5 ms run from 1.0 to
    // 1.995 s, and the key, tick + 1, is new at each one.
    for (int tick = 0; tick < 200; ++tick)
        renders += cache.beginRender (480, 300, (std::uint64_t) tick + 1, 1.0 + tick * 0.005) ? 1 : 0;
    EXPECT_LE (renders, 18) << "a key that changes every 5 ms for a second";
    // The lower bound keeps the cache from passing by hardly rendering. A gap of 1/18 s is about
    // 55.6 ms, which 5 ms ticks stretch to 60 ms, and 17 renders spaced that way fit into the 995
    // ms.
    EXPECT_GE (renders, 17);

    // Key 200 is the one the last tick passed, and this call comes 1 ms after that tick.
    EXPECT_FALSE (cache.beginRender (480, 300, 200, 1.0 + 199 * 0.005 + 0.001)) << "an unchanged key keeps the image";
    // The key is still 200 and only 1 ms more has gone by, so the new width of 500 has to override
    // both the key check and the rate limit.
    EXPECT_TRUE (cache.beginRender (500, 300, 200, 1.0 + 199 * 0.005 + 0.002)) << "a resize renders at once";
}

TEST (AtlasPaintGuard, ThirtyMillisecondPaintsDropToLowCadenceAtTheNinth)
{
    AtlasPaintGuard guard;
    int firstAbove = 0, fourthSlow = 0;
    // The loop stops at the first request for low cadence, which leaves the guard in exactly that
    // state for the check with true further down.
    for (int paint = 1; paint <= 12 && fourthSlow == 0; ++paint)
    {
        guard.recordPaint (30.0, false);
        // Testing for 0 keeps the first crossing; later paints stay above 14 ms and would
        // overwrite it.
        if (firstAbove == 0 && guard.averagePaintMs() > 14.0)
            firstAbove = paint;
        if (guard.wantsLowCadence (false))
            fourthSlow = paint;
    }
    // The numbers fit an average that starts at 0 and moves a tenth of the way to each paint: 30 x
    // (1 - 0.9^5) is about 12.3 and 30 x (1 - 0.9^6) about 14.1. Paints six to nine are then the
    // four slow ones.
    EXPECT_EQ (firstAbove, 6);
    EXPECT_EQ (fourthSlow, 9);
    EXPECT_FALSE (guard.wantsLowCadence (true)) << "already at 30 Hz";

    AtlasPaintGuard exact;
    // 400 paints give the average time to settle at the limit itself, so a comparison that
    // accepted equality would start to count.
    for (int i = 0; i < 400; ++i)
        exact.recordPaint (14.0, false);
    EXPECT_EQ (exact.slowPaintCount(), 0) << "14.0 ms is not slow";

    AtlasPaintGuard slow;
    // 40 ms is far above the limit, so only the second argument, true, can keep the count at 0.
    for (int i = 0; i < 50; ++i)
        slow.recordPaint (40.0, true);
    EXPECT_EQ (slow.slowPaintCount(), 0) << "at 30 Hz nothing counts";
}

TEST (AtlasRibbonLayers, RibbonColumnsAndMicroSlots)
{
    auto one = analysedPreview (0, 0.9f, 0.9f, 1, 8);
    one.frameRmsLevels = { 1.0f };
    one.frameDeltas = { 1.0f };
    std::vector<RibbonFrame> frames;
    fillRibbonFrames (one, frames);
    const auto tiny = renderRibbonImage (frames, { 0, 0, 3, 2 }, juce::Colours::blue, juce::Colours::orange);
    EXPECT_EQ (tiny.getBounds(), juce::Rectangle<int> (0, 0, 8, 4)) << "a strip smaller than 8 x 4 still gets 8 x 4";
    // The one frame has to stretch over all 8 columns, and y = 3 is the bottom row of the 4-pixel
    // minimum height.
    for (int x = 0; x < 8; ++x)
        EXPECT_GT (tiny.getPixelAt (x, 3).getAlpha(), 0) << "a loud, steep single frame fills every column to the bottom";

    auto bars = analysedPreview (0, 0.9f, 0.9f, 2, 8);
    bars.frameRmsLevels = { 1.0f, 1.0f };
    bars.frameDeltas = { 1.0f, 1.0f };
    bars.frameCentroids = { 1.0f, 1.0f };
    // At 120 pixels wide the parts are 40, 60 and 20 pixels: x = 20 and x = 70 are the middles of
    // the first two, and x = 112 lies inside the last, which starts at 100.
    const auto micro = renderMicroImage (bars, 0, { 0, 0, 120, 6 }, juce::Colours::blue, juce::Colours::orange, 1.0f);
    const auto colourAt = [&micro] (int x)
    { return micro.getPixelAt (x, 3); };
    EXPECT_GT (colourAt (20).getBlue(), colourAt (20).getRed()) << "the first third in the first colour";
    EXPECT_GT (colourAt (70).getRed(), colourAt (70).getBlue()) << "the next half in the second";
    EXPECT_GT (colourAt (112).getGreen(), 150) << "the last sixth in white";
}
