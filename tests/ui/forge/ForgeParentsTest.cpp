// The Forge page's four parents: the Recipe Book in every box, the defaults,
// a recipe change rebuilding its parent on the next loop turn and pacing a
// heavy recipe's mandala down, MUTATE ALL, the selection outline, and the
// previews reaching the mandalas and the pad's puck.
#include "ui/forge/ForgePanel.h"

#include "engine/generators/RecipeFactory.h"
#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** The name a generator of the recipe carries (graph recipes name their graph, "Saw + Square"). */
juce::String generatorNameOf (const char* recipe)
{
    // The result is dereferenced unchecked, so the recipe must be one the factory recognises. The
    // generator lives for this expression alone; the caller gets the name as its own string.
    return OMBRIX::Generators::makeRecognisedRecipe (recipe)->getName();
}

// The page takes references to the host's state and the clock, so both are declared before it and
// outlive it.
struct ParentsRig
{
    ParentsRig()
    {
        page.setSize (1000, 700);
        gui.show (page);
        // Frames reach the mandalas through the message loop, so the rig pumps until the last
        // parent has one. The result is not checked here; a test that depends on frames asks
        // hasFrameArrived itself.
        GuiHarness::pumpUntil ([this]
                               { return page.getParentView (3).hasFrameArrived(); });
    }

    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
};

TEST (ForgeParents, EveryBoxListsTheBookAndStartsOnItsCornersDefault)
{
    ParentsRig rig;
    const auto& book = rig.page.getRecipeBook();
    // An assertion, because the fixed indices 18 and 19 below would run past the end of a shorter
    // book.
    ASSERT_EQ (book.size(), 23u);
    EXPECT_EQ (book.front().name, "Classic Saw");
    EXPECT_EQ (book[19].name, "Spectral Lattice Resonator");
    EXPECT_EQ (book.back().name, "Bioformant Tensor Organism");

    std::vector<int> heavy;
    for (size_t i = 0; i < book.size(); ++i)
        if (isHeavyForgeRecipe (book[i]))
            heavy.push_back ((int) i + 1);
    EXPECT_EQ (heavy, (std::vector<int> { 7, 20, 21, 22, 23 }));
    // A lower-case spelling of the name at index 19, with nothing else filled in, is not
    // recognised as heavy.
    EXPECT_FALSE (isHeavyForgeRecipe ({ "spectral lattice resonator", {}, {} }));

    std::vector<size_t> subPresetCounts;
    for (const auto& entry : book)
        if (! entry.subPresets.empty())
            subPresetCounts.push_back (entry.subPresets.size());
    // Ten of the 23 recipes have sub-presets. Recipes without them are skipped, so positions in
    // this list are not book indices.
    EXPECT_EQ (subPresetCounts, (std::vector<size_t> { 3, 3, 3, 3, 3, 3, 3, 3, 10, 12 })) << "in book order";
    EXPECT_EQ (book[18].subPresets.front().name, "Lorenz Attractor");

    const char* const defaults[] = { "Classic Saw", "Gritty PWM", "Vowel Morph", "FM Growl" };
    // The ids of the names above, by position in the book: the third recipe, Gritty PWM, has id 3.
    const int defaultIds[] = { 1, 3, 4, 6 };
    for (int i = 0; i < 4; ++i)
    {
        auto& box = rig.page.getRecipeBox (i);
        ASSERT_EQ (box.getNumItems(), 23);
        EXPECT_EQ (box.getItemId (0), 1);
        EXPECT_EQ (box.getItemId (22), 23);
        EXPECT_EQ (box.getSelectedId(), defaultIds[i]);
        EXPECT_EQ (rig.page.getParentGenerator (i)->getName(), generatorNameOf (defaults[i])) << i;
        EXPECT_EQ (rig.page.getParentView (i).getFrameInterval(), 16);
        EXPECT_TRUE (rig.page.getParentView (i).hasFrameArrived()) << "each parent's frame reached its mandala";
    }
    // The mandala ends at x 25 + 127 = 152 and the box starts 5 px further on, inset by 5 at top
    // and bottom: 85 + 5 = 90 and 90 + 117 = 207 against 212.
    EXPECT_EQ (rig.page.getParentView (0).getBounds(), juce::Rectangle<int> (25, 85, 127, 127));
    EXPECT_EQ (rig.page.getRecipeBox (0).getBounds(), juce::Rectangle<int> (157, 90, 78, 117));
    EXPECT_EQ (rig.page.getMutateAllButton().getBounds(), juce::Rectangle<int> (25, 640, 215, 40));
    EXPECT_TRUE (rig.page.getXyPad().getPuck().hasFrameArrived()) << "the blend reached the puck";
}

TEST (ForgeParents, ARecipeChoiceRebuildsOnTheNextLoopTurnAndPacesHeavyRecipes)
{
    ParentsRig rig;
    auto& box = rig.page.getRecipeBox (1);
    auto& view = rig.page.getParentView (1);
    // Kept for comparing addresses. It is not dereferenced after the rebuild, when the old
    // generator may be gone.
    auto* before = rig.page.getParentGenerator (1);

    // The synchronous notification runs the box's handler inside this call, so the next two checks
    // see what the handler does at once and what it leaves for the message loop.
    box.setSelectedId (20, juce::sendNotificationSync);
    EXPECT_EQ (rig.page.getSelectedCorner(), 1) << "choosing in a box inspects that parent";
    EXPECT_EQ (rig.page.getParentGenerator (1), before) << "not inside the box's notification";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.page.getParentGenerator (1) != before; }));
    EXPECT_EQ (rig.page.getParentGenerator (1)->getName(), generatorNameOf ("Spectral Lattice Resonator"));
    EXPECT_EQ (view.getFrameInterval(), 33);
    EXPECT_TRUE (view.liveMode.load());

    before = rig.page.getParentGenerator (1);
    // Back to a light recipe: both the interval and liveMode have to be reset, or the mandala
    // would stay at the slow pace.
    box.setSelectedId (1, juce::sendNotificationSync);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return rig.page.getParentGenerator (1) != before; }));
    EXPECT_EQ (view.getFrameInterval(), 16);
    EXPECT_FALSE (view.liveMode.load());

    // The recipe the parent already has: it is inspected, not rebuilt.
    rig.page.selectCorner (3);
    // Corner 3 was selected first so that the return to corner 1 can be seen.
    before = rig.page.getParentGenerator (1);
    // A ComboBox sends no change for the id it already shows, so the handler is called by hand to
    // stand for choosing the same entry again.
    box.setSelectedId (1, juce::dontSendNotification);
    box.onChange();
    // Gives a rebuild queued by mistake time to run before the pointers are compared.
    GuiHarness::pump (60);
    EXPECT_EQ (rig.page.getSelectedCorner(), 1);
    EXPECT_EQ (rig.page.getParentGenerator (1), before);

    box.setSelectedId (0, juce::dontSendNotification);
    // Called directly and checked without pumping: this path rebuilds before it returns, unlike a
    // choice in the box.
    rig.page.rebuildCornerGenerator (1, false);
    EXPECT_EQ (rig.page.getParentGenerator (1)->getName(), generatorNameOf ("Classic Saw")) << "no choice breeds from the first recipe";
}

TEST (ForgeParents, MutateAllRebuildsEveryParentFromItsRecipe)
{
    ParentsRig rig;
    // Even at an amount of 0 the click has to replace all four generators.
    rig.page.getMutationAmountSlider().setValue (0.0);
    std::vector<OMBRIX::Generators::IGenerator*> before;
    for (int i = 0; i < 4; ++i)
        before.push_back (rig.page.getParentGenerator (i));

    rig.page.getRecipeBox (2).setSelectedId (15, juce::dontSendNotification); // chosen, not yet rebuilt
    rig.gui.click (rig.page.getMutateAllButton(), { 100.0f, 20.0f });
    // Corner 2 was changed without a notification, so finding Fractal FM there shows that MUTATE
    // ALL reads the boxes' present choice and not the recipe last built.
    const char* const recipes[] = { "Classic Saw", "Gritty PWM", "Fractal FM", "FM Growl" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NE (rig.page.getParentGenerator (i), before[(size_t) i]) << i;
        EXPECT_EQ (rig.page.getParentGenerator (i)->getName(), generatorNameOf (recipes[i])) << i;
    }
}

TEST (ForgeParents, TheOutlineFollowsTheSelectedParentAndHidesInTheLiveView)
{
    ParentsRig rig;
    const auto background = rig.page.getPagePalette().surface.background;
    // Takes a new snapshot on each call, so it sees the current selection. Alpha 0xcc is 204 of
    // 255, an outline of 80 percent over the ground.
    const auto outlined = [&rig, background] (juce::Point<int> at, juce::Colour corner)
    {
        const auto image = GuiHarness::snapshot (rig.page);
        return coloursMatch (image.getPixelAt (at.x, at.y), background.overlaidWith (corner.withAlpha ((juce::uint8) 0xcc)), 3);
    };
    // The rows are 127 apart, so the third starts at 85 + 2 * 127 = 339. At x 200 the point is
    // right of the mandala, which ends at 152, and above the recipe box, which starts 5 px lower,
    // so neither child covers the outline there.
    const juce::Point<int> row0Top { 200, 85 }, row2Top { 200, 339 };
    EXPECT_TRUE (outlined (row0Top, juce::Colour (0xff20a0e0)));
    EXPECT_TRUE (outlined (row0Top.translated (0, 1), juce::Colour (0xff20a0e0))) << "2 px thick";
    EXPECT_FALSE (outlined (row2Top, juce::Colour (0xff20e0a0)));

    rig.gui.click (rig.page.getParentView (2), { 60.0f, 60.0f });
    EXPECT_EQ (rig.page.getSelectedCorner(), 2);
    EXPECT_TRUE (outlined (row2Top, juce::Colour (0xff20e0a0)));
    // The earlier parent's outline must be gone, which leaves the bare ground.
    EXPECT_TRUE (pixelIs (GuiHarness::snapshot (rig.page), row0Top.x, row0Top.y, background));

    rig.page.setForgeLiveView (true);
    rig.page.getForgeLivePanel()->setVisible (false); // look under the panel
    EXPECT_FALSE (outlined (row2Top, juce::Colour (0xff20e0a0))) << "no outline in the Diver Uror view";
}

TEST (ForgeParents, AHiddenPageRunsNoFramesAndAShownOneSettles)
{
    ParentsRig rig;
    auto& stepped = rig.activity;
    // The frame counter keeps running, so the difference is what counts. The callback reports
    // activity during the run, which keeps the clock from coming to rest by itself.
    const auto framesAfter = [&stepped] (double ms)
    {
        const auto before = stepped.clock.getFramesRun();
        stepped.run (ms, [&stepped]
                     { stepped.clock.noteActivity(); });
        return stepped.clock.getFramesRun() - before;
    };
    EXPECT_GT (framesAfter (500.0), 0u) << "the mandalas and the puck turn while the editor is awake";

    rig.page.setVisible (false);
    // Activity is reported here too, so the zero comes from the hidden page and not from an idle
    // clock.
    EXPECT_EQ (framesAfter (10000.0), 0u) << "a hidden page runs no mandala frame";

    rig.page.setVisible (true);
    // Showing the page again may need some frames. They run out here, before the count is taken,
    // and the run after it reports no activity.
    stepped.settle();
    const auto atRest = stepped.clock.getFramesRun();
    stepped.run (3000.0);
    EXPECT_EQ (stepped.clock.getFramesRun(), atRest) << "at rest the page runs no frames";
}
} // namespace
