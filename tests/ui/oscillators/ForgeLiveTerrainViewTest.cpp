// The Diver Uror terrain: the message without material, the cached rows
// that a position change or a near marker does not re-render, the markers
// it hides, the warped copy and its versions, the knob cache's absent
// value and the fresh voice markers it takes, and the LIVE toggle that a
// click does not flip.
#include "ui/oscillators/ForgeLiveTerrainView.h"

#include "ui/oscillators/ForgeLiveToggle.h"
#include "ui/oscillators/ForgeLiveWarpedPreview.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace obfl;
using namespace obfl::ui;

// Builds valid material without any engine: sine rows whose amplitude grows with the row number,
// from 0.5 in row 0 towards 1.0 in row 31, so that the rows differ. The samples do not depend on
// the version, so tests can change the version alone.
RdnaPreviewResult material (std::uint64_t version, float position = 0.25f)
{
    RdnaPreviewResult r;
    r.version = version;
    r.engineId = "forge.classic_saw";
    r.ok = true;
    r.position = position;
    // One flat buffer holds the rows end to end: sample i belongs to row i /
    // kRdnaPreviewFrameSamples, at offset i % kRdnaPreviewFrameSamples.
    r.frames.resize ((size_t) (kRdnaPreviewFrames * kRdnaPreviewFrameSamples));
    for (size_t i = 0; i < r.frames.size(); ++i)
        r.frames[i] = std::sin ((float) (i % kRdnaPreviewFrameSamples) * 0.0245f) * (0.5f + 0.5f * (float) (i / kRdnaPreviewFrameSamples) / 31.0f);
    r.current.assign ((size_t) kRdnaPreviewCycleSamples, 0.1f);
    return r;
}

// Paints into a throwaway image of the view's own size, without a window. Callers look at the
// view's render count afterwards, not at the pixels.
void paint (ForgeLiveTerrainView& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    juce::Graphics g (image);
    view.paint (g);
}

// The view holds a pointer to preview, so a test that edits preview changes what the next paint
// sees. Keep preview declared before view: members are destroyed in reverse order, so it outlives
// the pointer to it.
struct TerrainFixture : ::testing::Test
{
    TerrainFixture()
    {
        view.setSize (170, 170);
        view.hexMode = true;
        view.result = &preview;
    }
    RdnaPreviewResult preview = material (7);
    ForgeLiveTerrainView view;
};

TEST_F (TerrainFixture, WithoutValidMaterialTheMessageShowsAndNoTerrainIsRendered)
{
    // The frames are filled in as usual, so only the ok flag separates this result from a drawable
    // one.
    RdnaPreviewResult failed = material (8);
    failed.ok = false;
    for (const auto* result : { static_cast<const RdnaPreviewResult*> (nullptr), static_cast<const RdnaPreviewResult*> (&failed) })
    {
        view.result = result;
        paint (view);
        EXPECT_EQ (view.getTerrainRenderCount(), 0);
    }
}

TEST_F (TerrainFixture, TheHexFitCentresTheWholeTerrainInsideTheHexagon)
{
    // The image starts fully transparent, so a pixel with alpha above zero was painted by the
    // view.
    juce::Image image (juce::Image::ARGB, 170, 170, true);
    {
        // The inner block ends the Graphics context before the pixels are read.
        juce::Graphics g (image);
        view.paint (g);
    }
    // Grows into the bounding box of the painted pixels; the first one found has to replace the
    // empty rectangle.
    juce::Rectangle<int> drawn;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 170; ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({ x, y, 1, 1 });
    // The tolerance allows a centre from 79 to 91 in the 170 pixel wide view.
    EXPECT_NEAR (drawn.getCentreX(), 85, 6) << drawn.toString();
    EXPECT_GT (drawn.getWidth(), 100) << drawn.toString();
    EXPECT_GE (drawn.getX(), 0);
    // Within the hexagon: nothing in the corners outside its slanted edges.
    for (const auto corner : { juce::Point<int> (2, 2), juce::Point<int> (167, 2), juce::Point<int> (2, 167), juce::Point<int> (167, 167) })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
}

TEST_F (TerrainFixture, APositionOnlyChangeRendersNothingWhileMaterialColourAndSizeDo)
{
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 1);

    view.knobCache.value = 0.8f;
    paint (view);
    view.knobCache.value = std::numeric_limits<float>::infinity(); // back to the preview's own position
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 1);

    // The samples stay the same and the edit is made behind the same pointer, so the version alone
    // has to trigger the new rendering.
    preview.version = 9;
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 2);
    view.accentColour = juce::Colours::red;
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 3);
    // Only the width changes here, which must be enough to discard the cached rows.
    view.setSize (120, 170);
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 4);
}

TEST_F (TerrainFixture, MarkersWithinFourThousandthsOfThePositionAreHiddenAndKeepTheCachedRows)
{
    struct Case
    {
        float value, marker;
        int visible;
    };
    // 0.503 and 0.4965 lie 0.003 and 0.0035 from 0.5 and are hidden, while 0.505 lies 0.005 away
    // and shows. A value of 1.7 counts as 1.0, so a marker at 1.0 is hidden and one at 0.99 is
    // not. NAN falls back to the preview's position, 0.25.
    const Case cases[] = { { 0.5f, 0.503f, 0 }, { 0.5f, 0.4965f, 0 }, { 0.5f, 0.505f, 1 }, { 1.7f, 1.0f, 0 }, { 1.7f, 0.99f, 1 }, { NAN, 0.25f, 0 }, { NAN, 0.0f, 1 } };
    for (const auto& c : cases)
    {
        view.knobCache.value = c.value;
        view.knobCache.markers[0] = c.marker;
        view.knobCache.markerCount = 1;
        EXPECT_EQ (view.countVisibleMarkers(), c.visible) << c.value << " / " << c.marker;
    }

    view.knobCache.value = 0.5f;
    view.knobCache.markers[0] = 0.502f;
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 1);
    view.knobCache.markers[0] = 0.7f; // drawn directly, with the rows around it
    paint (view);
    EXPECT_EQ (view.getTerrainRenderCount(), 1);
}

TEST (ForgeLiveWarpedPreview, TheWarpedCopyHasItsTopBitSetAndIsRecomputedOnlyForANewKey)
{
    const auto source = material (5);
    ForgeLiveWarpedPreview warped;
    bool changed = false;

    const auto& a = warped.apply (source, 1, 0.5f, changed);
    EXPECT_TRUE (changed);
    EXPECT_NE (&a, &source);
    // The top bit keeps the copy's version apart from small source versions such as 5, so a cache
    // keyed on the version can tell the two apart.
    EXPECT_NE (a.version & (std::uint64_t { 1 } << 63), 0u);
    EXPECT_NE (a.frames, source.frames);
    EXPECT_EQ (a.frames.size(), source.frames.size());
    // Taken by value, because a refers to a result that later calls to apply may rewrite.
    const auto first = a.version;

    warped.apply (source, 1, 0.5f, changed);
    EXPECT_FALSE (changed);
    EXPECT_EQ (warped.apply (source, 1, 0.6f, changed).version, first + 1);
    EXPECT_TRUE (changed);

    // Off again: the source is shown, and the change is reported once.
    EXPECT_EQ (&warped.apply (source, 0, 0.6f, changed), &source);
    EXPECT_TRUE (changed);
    // A zero amount counts as off just like mode 0. The source was already showing, so no change
    // is reported.
    EXPECT_EQ (&warped.apply (source, 1, 0.0f, changed), &source);
    EXPECT_FALSE (changed);

    // Native voice material passes through untouched, even with a mode and amount that warped the
    // source above.
    auto native = source;
    native.nativeVoice = true;
    EXPECT_EQ (&warped.apply (native, 1, 0.5f, changed), &native);
}

TEST (ForgeLiveWarpedPreview, AFrameWithoutWarpIsCopiedUnchanged)
{
    std::vector<float> source (256), out (256);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (float) i / 256.0f;
    // Mode 0 must ignore the amount, here 0.7, and the copy has to match exactly.
    warpPreviewFrame (source.data(), out.data(), 256, 0, 0.7f);
    EXPECT_EQ (out, source);
}

TEST (ForgeLiveKnobCache, AnAbsentOrDisabledValueIsNotANumberAndReportsAChangeOnlyOnce)
{
    RdnaOscillatorEngines coordinator;
    ForgeLiveKnobCache cache;
    cache.value = 0.4f;
    EXPECT_TRUE (refreshForgeLiveKnobCache (cache, coordinator, 0, 0, false));
    EXPECT_TRUE (std::isnan (cache.value));
    // The cache already holds NaN from the call above. NaN never compares equal to itself, so a
    // plain comparison would report a change on each of these refreshes.
    for (const auto& [oscillator, index] : { std::pair { 0, 0 }, std::pair { 2, 0 }, std::pair { 1, -1 }, std::pair { 1, 30 } })
    {
        EXPECT_FALSE (refreshForgeLiveKnobCache (cache, coordinator, oscillator, index, true)) << oscillator << "/" << index;
        EXPECT_TRUE (std::isnan (cache.value));
    }
}

TEST (ForgeLiveKnobCache, TheMarkersAreTheVoicesOfTheLastThreeBlocksAscending)
{
    RdnaOscillatorEngines coordinator;
    auto& published = coordinator.voicePositionMarkers;
    ForgeLiveKnobCache cache;
    // Copies just the first markerCount entries; whatever lies beyond them in the array is not
    // part of the list.
    auto markers = [&cache]
    { return std::vector<float> (cache.markers.begin(), cache.markers.begin() + cache.markerCount); };

    // Voice 9 is stored before voice 2, yet the list must come out ascending.
    published.store (0, 9, 0.8f);
    published.store (0, 2, 0.3f);
    published.store (0, 4, std::numeric_limits<float>::quiet_NaN()); // never published
    published.store (1, 0, 0.5f);                                    // the other oscillator
    // Index -1 gives no knob value, so the changes reported by the later refreshes come from the
    // markers alone.
    EXPECT_TRUE (refreshForgeLiveKnobCache (cache, coordinator, 0, -1, true));
    EXPECT_EQ (markers(), (std::vector<float> { 0.3f, 0.8f }));
    EXPECT_FALSE (refreshForgeLiveKnobCache (cache, coordinator, 0, -1, true));

    struct Step
    {
        int blocks; ///< ticks advanced before the refresh
        int voice;  ///< voice that stores 0.6 after them, or -1
        float move; ///< voice 2 stores 0.3 + move, or nothing when 0
        bool changed;
        std::vector<float> expected;
    };
    // The steps share one coordinator and one cache, so ages and values carry over and the order
    // matters. Voice 2 is stored again in the second and third steps, which makes it fresh, while
    // voice 9 keeps ageing. In the last step voices 5 and 2 are four and five blocks old, so both
    // go.
    const Step steps[] = {
        { 3, -1, 0.0f, false, { 0.3f, 0.8f } },                // three blocks old: still sounding
        { 0, -1, 0.00005f, false, { 0.3f + 0.00005f, 0.8f } }, // within 1e-4: no repaint, but kept
        { 0, -1, 0.01f, true, { 0.3f + 0.01f, 0.8f } },
        { 1, 5, 0.0f, true, { 0.3f + 0.01f, 0.6f } }, // voice 9 is four blocks old, voice 2 one
        { 4, -1, 0.0f, true, {} },
    };
    for (const auto& step : steps)
    {
        // The ticks come before the stores, so a voice stored in this step has age zero at the
        // refresh.
        for (int b = 0; b < step.blocks; ++b)
            published.advanceTick();
        if (step.voice >= 0)
            published.store (0, step.voice, 0.6f);
        if (step.move != 0.0f)
            published.store (0, 2, 0.3f + step.move);
        // The flag and the list are checked separately because a tiny move updates the list
        // without reporting a change.
        EXPECT_EQ (refreshForgeLiveKnobCache (cache, coordinator, 0, -1, true), step.changed) << step.blocks << "/" << step.move;
        EXPECT_EQ (markers(), step.expected) << step.blocks << "/" << step.move;
    }

    // Stored again because the earlier value of this oscillator has aged out during the steps.
    published.store (1, 0, 0.5f);
    EXPECT_TRUE (refreshForgeLiveKnobCache (cache, coordinator, 1, -1, true));
    EXPECT_TRUE (refreshForgeLiveKnobCache (cache, coordinator, 1, -1, false)) << "switched off, the markers go";
    EXPECT_EQ (cache.markerCount, 0);
}

TEST (ForgeLiveToggle, AClickLeavesTheStateToTheOwner)
{
    OMBRIX::UI::ForgeLiveToggle toggle;
    int clicks = 0;
    toggle.onClick = [&]
    { ++clicks; };
    toggle.triggerClick();
    // triggerClick delivers the click through the message queue, so the loop must run before the
    // count is read.
    OMBRIX::Testing::GuiHarness::pump (20);
    EXPECT_EQ (clicks, 1);
    // The click was counted, yet the state stays off: the onClick handler has to set it if it
    // should change.
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (toggle.getButtonText(), "LIVE");
}
} // namespace
