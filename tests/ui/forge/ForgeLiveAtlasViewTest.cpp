// The Diver Uror view's ATLAS view on a real processor and its preview
// service: the ATLAS button shows the slot's rendered table in the atlas,
// configured for the column, at the slot's position and on every newer
// preview; a result without a table leaves it and a slot without an
// engine empties it; it animates only while it is the view and shows,
// stands still at rest and wakes on the next activity, and a hidden page
// runs nothing, then picks up again when shown. Awake, both atlases build
// no stroke outline for slices that stand still and lay a stack whose
// colours stand still too from their kept stage; the outlines stay small
// and go when the atlas hides.
#include "ui/forge/ForgeLiveAtlasView.h"
#include "ui/forge/ForgeLivePanel.h"

#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <malloc.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** The Diver Uror view on a page of its own, with the processor's preview service, on a stepped clock. */
struct AtlasRig
{
    AtlasRig()
    {
        page.setSize (1072, 612);
        panel = std::make_unique<ForgeLivePanel> (ForgePageSources { processor.parameters, activity.clock, &processor.getDiverUrorCoordinator(),
                                                                     nullptr, [this]() -> obfl::RdnaPreviewService&
                                                                     { return processor.getOrCreateRdnaPreviewService(); } });
        panel->setBounds (page.getLocalBounds());
        page.addAndMakeVisible (*panel);
        gui.show (page);
    }
    ~AtlasRig() { panel.reset(); }

    void choose (int slot, const juce::String& engine)
    {
        processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, slot, engine);
        panel->refreshFromState();
    }

    /** Steps the awake clock and lets the preview thread answer until the condition holds. */
    bool awakeUntil (const std::function<bool()>& condition)
    {
        return GuiHarness::pumpUntil (
            [&]
            {
                activity.clock.noteActivity();
                activity.step();
                return condition();
            });
    }

    void awakeFor (double ms)
    {
        activity.run (ms, [this]
                      { activity.clock.noteActivity(); });
    }

    ForgeLiveSourceSection& source (int slot) { return panel->getSourceSection (slot); }
    ombrix::ui::WavetableAtlasVisualizer& atlasOf (int slot) { return source (slot).getAtlasView().getAtlas(); }

    GuiHarness gui;
    TarnwickAudioProcessor processor;
    SteppedActivityClock activity;
    juce::Component page;
    std::unique_ptr<ForgeLivePanel> panel;
};

obfl::RdnaPreviewResult rampTable (std::uint64_t version, float position)
{
    obfl::RdnaPreviewResult result;
    result.version = version;
    result.ok = true;
    result.position = position;
    result.frames.assign (32 * 256, 0.0f);
    for (int f = 0; f < 32; ++f)
        for (int j = 0; j < 256; ++j)
            result.frames[(size_t) (f * 256 + j)] = (float) f / 32.0f * std::sin ((float) j * 0.0245f);
    return result;
}

TEST (ForgeLiveAtlas, TheAtlasButtonShowsTheSlotsRenderedTableAtItsPosition)
{
    AtlasRig rig;
    rig.choose (0, "forge.classic_saw");
    auto& source = rig.source (0);
    auto& atlas = rig.atlasOf (0);
    auto& button = source.getViewButton (ForgeLiveSourceSection::atlas);
    EXPECT_EQ (button.getButtonText(), "ATLAS");
    EXPECT_FALSE (source.getAtlasView().isVisible()) << "the section opens on the terrain";
    EXPECT_FALSE (atlas.isAnimating());

    rig.gui.click (button, button.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (source.getView(), ForgeLiveSourceSection::atlas);
    EXPECT_TRUE (button.getToggleState());
    EXPECT_FALSE (source.getViewButton (ForgeLiveSourceSection::terrain).getToggleState());
    EXPECT_TRUE (source.getAtlasView().isShowing());
    EXPECT_FALSE (source.getTerrainView().isVisible());
    EXPECT_FALSE (source.getWaveView().isVisible());
    EXPECT_EQ (source.getAtlasView().getBounds(), source.getTerrainView().getBounds()) << "where the other views sit";
    EXPECT_EQ (atlas.getBounds(), source.getAtlasView().getLocalBounds());
    EXPECT_TRUE (atlas.isAnimating());
    EXPECT_EQ (atlas.getTimerPeriodMs(), 33) << "at 30 Hz";

    // The column's atlas: a plain rectangle seen isometrically, for a standard oscillator, without aids.
    EXPECT_EQ (atlas.getFrameShape(), 0);
    EXPECT_EQ (atlas.getProjectionMode(), 1);
    EXPECT_EQ (atlas.getCameraOverride(), 1);
    EXPECT_EQ (atlas.getHostKind(), 0);
    EXPECT_FALSE (atlas.areAnalyzerAidsEnabled());
    const auto centre = source.getAtlasView().getBounds().getCentre();
    EXPECT_EQ (source.getComponentAt (centre), &source.getAtlasView()) << "the atlas leaves the clicks to its view";

    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return atlas.getPreview().frameCount == 32; }))
        << "the engine's table reaches the atlas";
    const auto& result = source.getPreview();
    EXPECT_EQ (atlas.getPreview().revision, result.version);
    EXPECT_EQ (atlas.getPreview().sourceLabel, "Diver Uror");
    EXPECT_EQ (atlas.getPreview().activeFrameIndex, juce::jlimit (0, 31, (int) std::lround (result.position * 31.0f)));
    EXPECT_EQ (atlas.getPreview().samples, result.frames);

    // A newer render of the slot (after an edit of its first control) replaces what the atlas shows.
    auto* control = rig.processor.parameters.getParameter ("FL_A_P01");
    ASSERT_NE (control, nullptr);
    const auto shown = atlas.getPreview().revision;
    control->setValueNotifyingHost (control->getValue() < 0.5f ? 0.9f : 0.1f);
    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return atlas.getPreview().revision != shown; }));
    EXPECT_EQ (atlas.getPreview().revision, source.getPreview().version);
    GuiHarness::save (GuiHarness::snapshot (*rig.panel), "forge-du-atlas.png");
}

TEST (ForgeLiveAtlas, ARenderInAnotherViewWaitsUntilTheAtlasIsChosen)
{
    AtlasRig rig;
    rig.choose (1, "forge.classic_saw");
    auto& source = rig.source (1);
    auto& atlas = rig.atlasOf (1);
    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return source.getPreview().ok; }))
        << "the terrain view gets its render";
    EXPECT_EQ (atlas.getPreview().frameCount, 0) << "an atlas not shown builds nothing";

    source.setView (5);
    EXPECT_EQ (source.getView(), ForgeLiveSourceSection::atlas) << "clamped to the last view";
    EXPECT_EQ (atlas.getPreview().revision, source.getPreview().version) << "the newest render shows at once";

    source.setView (-1);
    EXPECT_EQ (source.getView(), ForgeLiveSourceSection::wave);
    EXPECT_FALSE (atlas.isAnimating()) << "the atlas stops when another view is chosen";

    rig.choose (1, "");
    EXPECT_EQ (atlas.getPreview().frameCount, 0) << "a slot without an engine empties the atlas";
}

TEST (ForgeLiveAtlas, ItStandsStillAtRestAndWakesOnTheNextActivity)
{
    AtlasRig rig;
    rig.choose (0, "forge.classic_saw");
    auto& atlas = rig.atlasOf (0);
    rig.source (0).setView (ForgeLiveSourceSection::atlas);
    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return atlas.getPreview().frameCount == 32; }));

    auto& activity = rig.activity;
    activity.settle();
    const auto atRest = activity.clock.getFramesRun();
    const auto ticks = rig.panel->getTickCount();
    activity.run (3000);
    EXPECT_EQ (activity.clock.getFramesRun(), atRest) << "no frames at rest";
    EXPECT_EQ (rig.panel->getTickCount(), ticks);
    EXPECT_TRUE (atlas.isAnimating()) << "still started: the clock holds it";

    activity.clock.noteActivity();
    activity.step();
    activity.step();
    EXPECT_GT (activity.clock.getFramesRun(), atRest) << "the next activity wakes it";
}

TEST (ForgeLiveAtlas, AHiddenPageRunsNothingAndTheAtlasPicksUpWhenShownAgain)
{
    AtlasRig rig;
    rig.choose (0, "forge.classic_saw");
    auto& source = rig.source (0);
    auto& atlas = rig.atlasOf (0);
    source.setView (ForgeLiveSourceSection::atlas);
    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return atlas.getPreview().frameCount == 32; }));

    struct Case
    {
        const char* what;
        std::function<void (bool)> show;
    };
    const Case cases[] = { { "the page", [&] (bool on)
                             { rig.page.setVisible (on); } },
                           { "the Diver Uror view", [&] (bool on)
                             { rig.panel->setVisible (on); } } };
    for (const auto& c : cases)
    {
        c.show (false);
        const auto frames = rig.activity.clock.getFramesRun();
        const auto ticks = rig.panel->getTickCount();
        rig.awakeFor (10000);
        EXPECT_EQ (rig.activity.clock.getFramesRun(), frames) << c.what << " hidden: no atlas frame, no panel tick in 10 s";
        EXPECT_EQ (rig.panel->getTickCount(), ticks) << c.what;

        // Chosen while hidden, it may not start; shown again, it does within a tick.
        source.setView (ForgeLiveSourceSection::terrain);
        source.setView (ForgeLiveSourceSection::atlas);
        EXPECT_FALSE (atlas.isAnimating()) << c.what;
        c.show (true);
        rig.awakeFor (100);
        EXPECT_TRUE (atlas.isAnimating()) << c.what << " shown again";
        EXPECT_GT (rig.activity.clock.getFramesRun(), frames) << c.what;
    }
}

TEST (ForgeLiveAtlas, AwakeAtlasesBuildNoOutlineAndLayTheirKeptStageWhileTheyStandStillAndFreeThemWhenHidden)
{
    AtlasRig rig;
    rig.choose (0, "forge.classic_saw");
    rig.choose (1, "hme");
    for (int slot = 0; slot < 2; ++slot)
        rig.source (slot).setView (ForgeLiveSourceSection::atlas);
    ASSERT_TRUE (rig.awakeUntil ([&]
                                 { return rig.atlasOf (0).getPreview().frameCount == 32 && rig.atlasOf (1).getPreview().frameCount == 32; }));
    rig.awakeFor (500);

    juce::Image canvas (juce::Image::ARGB, rig.panel->getWidth(), rig.panel->getHeight(), true);
    const auto paintFrame = [&]
    {
        juce::Graphics g (canvas);
        rig.panel->paintEntireComponent (g, false);
    };
    paintFrame();
    std::array<int, 2> cut {}, stages {};
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto& kept = rig.atlasOf (slot).getKeptStrokes();
        EXPECT_GT (kept.keptOutlines(), 0) << slot;
        cut[(size_t) slot] = kept.builds();
        stages[(size_t) slot] = rig.atlasOf (slot).getKeptStage().drawings();
        EXPECT_GT (stages[(size_t) slot], 0) << slot;
    }
    const auto rebuilds = rig.atlasOf (0).getSliceRebuildCount();
    for (int frame = 0; frame < 5; ++frame)
    {
        rig.activity.clock.noteActivity();
        rig.activity.step();
        paintFrame();
    }
    ASSERT_EQ (rig.atlasOf (0).getSliceRebuildCount(), rebuilds) << "the slices stood still";
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto& kept = rig.atlasOf (slot).getKeptStrokes();
        EXPECT_EQ (kept.builds(), cut[(size_t) slot]) << slot << ": awake frames over the same slices build no outline";
        EXPECT_EQ (rig.atlasOf (slot).getKeptStage().drawings(), stages[(size_t) slot])
            << slot << ": and, their colours standing still too, lay the stack from the kept stage";
    }

    // Hidden, an atlas frees its outlines: that is what they held. The heap is the whole process's, and
    // the preview's workers may free their own buffers meanwhile, so the smallest of three hidings counts.
    constexpr double kMost = 4.0 * 1024.0 * 1024.0;
    auto freed = std::numeric_limits<double>::max();
    for (int hiding = 0; hiding < 3 && freed >= kMost; ++hiding)
    {
        if (hiding > 0)
        {
            for (int slot = 0; slot < 2; ++slot)
                rig.atlasOf (slot).setVisible (true);
            paintFrame();
        }
        const auto before = mallinfo2().uordblks;
        for (int slot = 0; slot < 2; ++slot)
            rig.atlasOf (slot).setVisible (false);
        freed = std::min (freed, (double) before - (double) mallinfo2().uordblks);
        for (int slot = 0; slot < 2; ++slot)
            EXPECT_EQ (rig.atlasOf (slot).getKeptStrokes().keptOutlines(), 0) << slot;
    }
    std::cout << "[ kept     ] both atlases' outlines: " << freed / 1024.0 << " KiB\n";
    EXPECT_LT (freed, kMost) << "the two atlases of an instance keep a few MiB at most";
}

TEST (ForgeLiveAtlasView, AResultWithoutATableLeavesTheAtlasAndTheTableFollowsItsPosition)
{
    SteppedActivityClock activity;
    ForgeLiveAtlasView view { activity.clock };
    view.setSize (499, 190);
    auto& atlas = view.getAtlas();
    EXPECT_FALSE (atlas.isAnimating()) << "not allowed, not shown";

    struct Case
    {
        float position;
        int frame;
    };
    std::uint64_t version = 0;
    for (const auto c : { Case { 0.0f, 0 }, Case { 0.5f, 16 }, Case { 1.0f, 31 }, Case { -2.0f, 0 }, Case { 7.0f, 31 } })
    {
        view.showPreview (rampTable (++version, c.position));
        EXPECT_EQ (atlas.getPreview().revision, version) << c.position;
        EXPECT_EQ (atlas.getPreview().activeFrameIndex, c.frame) << c.position;
        // The atlas draws a thinned stack; the frame it lights stands at the position in that stack at once.
        atlas.tick();
        const auto drawn = atlas.getDisplayPreview().frameCount;
        ASSERT_GT (drawn, 1);
        EXPECT_EQ (atlas.activeFrameIndex(), (int) std::lround ((float) (drawn - 1) * (float) c.frame / 31.0f)) << c.position;
    }

    auto failed = rampTable (++version, 0.3f);
    failed.ok = false;
    view.showPreview (failed);
    auto empty = rampTable (++version, 0.3f);
    empty.frames.clear();
    view.showPreview (empty);
    EXPECT_EQ (atlas.getPreview().revision, 5u) << "what showed stays";

    view.clear();
    EXPECT_EQ (atlas.getPreview().frameCount, 0);
}
} // namespace
