// The Forge page's DNA inspector: the rows each recipe's parameters give,
// the sub-preset box of the inspected parent, what a row edit or a
// sub-preset does to the generator and the previews, and the heavy
// recipes' refresh pacing.
#include "ui/forge/ForgePanel.h"

#include "support/GuiHarness.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"
#include "ui/forge/ForgeDialogSpy.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A shown page whose dialogs are a spy and whose edit callbacks are written to a list. The tests
// read that list to learn how often the page reported an edit and with which delay.
struct InspectorRig
{
    InspectorRig()
    {
        // The page takes ownership of the spy, while the rig keeps the shared state, so the
        // recorded messages can be read without reaching into the page.
        page.setFileDialogs (std::make_unique<ForgeDialogSpy> (dialogs));
        page.setSize (1000, 700);
        gui.show (page);
        page.inspectorActions.editStarted = [this]
        { edits.add ("started"); };
        page.inspectorActions.edited = [this] (int delay)
        { edits.add ("edited " + juce::String (delay)); };
    }

    /** The recipe's Book id (1-based), 0 when missing. */
    int idOf (const juce::String& recipe) const
    {
        // The Book is searched by name, so tests do not depend on its order; the first match wins,
        // and index 0 becomes id 1 because JUCE combo boxes reserve 0 for no selection.
        const auto& book = page.getRecipeBook();
        for (size_t i = 0; i < book.size(); ++i)
            if (book[i].name == recipe)
                return (int) i + 1;
        return 0;
    }

    /** Puts the recipe on the parent and waits for the rebuild. */
    void choose (int corner, int id)
    {
        // A new generator pointer is the sign that the rebuild is done. The id must differ from
        // the one already selected: JUCE reports no change for the same id, and the wait would run
        // out.
        auto* before = page.getParentGenerator (corner);
        page.getRecipeBox (corner).setSelectedId (id, juce::sendNotificationSync);
        // The assertion leaves this helper but not the test that called it, so the test goes on
        // after a failure here.
        ASSERT_TRUE (GuiHarness::pumpUntil ([this, corner, before]
                                            { return page.getParentGenerator (corner) != before; }));
        GuiHarness::pump (60); // the previews it asked for
    }

    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    std::shared_ptr<ForgeDialogSpy::State> dialogs = std::make_shared<ForgeDialogSpy::State>();
    // Declared after the host and the clock because it is built from both, and members are
    // constructed in order of declaration.
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    juce::StringArray edits;
};

TEST (ForgeDnaInspector, EachParameterOfTheInspectedParentGetsOneRowAtAThirtyFivePixelPitch)
{
    InspectorRig rig;
    auto& inspector = rig.page.getInspector();
    EXPECT_EQ (inspector.getViewport().getBounds(), juce::Rectangle<int> (760, 207, 215, 220));

    rig.page.selectCorner (0); // Classic Saw
    ASSERT_EQ (inspector.getNumRows(), 1);
    EXPECT_EQ (inspector.getRowLabel (0).getText(), "Ratio");
    EXPECT_NEAR (inspector.getRowSlider (0).getMinimum(), 0.1, 1.0e-6);
    EXPECT_NEAR (inspector.getRowSlider (0).getMaximum(), 8.0, 1.0e-6);
    // The text is checked through the slider's own formatting, which must give three decimals.
    EXPECT_EQ (inspector.getRowSlider (0).getTextFromValue (inspector.getRowSlider (0).getValue()), "1.000");

    rig.page.selectCorner (1); // Gritty PWM
    const char* const labels[] = { "Saw Ratio", "PWM Ratio", "PWM Width" };
    ASSERT_EQ (inspector.getNumRows(), 3);
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ (inspector.getRowLabel (row).getText(), labels[row]);
        // The label beside the slider is no caption of it: the slider carries the name itself.
        EXPECT_EQ (inspector.getRowSlider (row).getName(), labels[row]);
        EXPECT_EQ (inspector.getRowSlider (row).getTitle(), labels[row]) << "what a screen reader announces";
        // Rows are 30 pixels high at a pitch of 35, so row 2 starts at 70. The slider begins where
        // the label ends, at 80, and ends at 203, inside the 215 pixel viewport.
        EXPECT_EQ (inspector.getRowLabel (row).getBounds(), juce::Rectangle<int> (0, 35 * row, 80, 30)) << row;
        EXPECT_EQ (inspector.getRowSlider (row).getBounds(), juce::Rectangle<int> (80, 35 * row, 123, 30)) << row;
    }
    // Three rows and a 20 pixel margin make 125, which is less than the viewport's 220.
    EXPECT_EQ (inspector.getContent().getHeight(), 35 * 3 + 20);
    GuiHarness::save (GuiHarness::snapshot (rig.page), "forge-inspector.png");
}

TEST (ForgeDnaInspector, TheSubPresetBoxOffersTheRecipesSubPresetsAndReadsCustomForAChoiceItLacks)
{
    InspectorRig rig;
    auto& page = rig.page;
    auto& box = page.getSubPresetBox();
    EXPECT_FALSE (box.isVisible()); // Classic Saw has none

    // A recipe with twelve sub-presets, and one with three.
    int many = 0, few = 0;
    // Takes the first recipe with exactly twelve sub-presets and the first with three, and leaves
    // both ids at 0 if there is none, which the assertions below catch.
    for (const auto& entry : page.getRecipeBook())
    {
        many = many == 0 && entry.subPresets.size() == 12 ? rig.idOf (entry.name) : many;
        few = few == 0 && entry.subPresets.size() == 3 ? rig.idOf (entry.name) : few;
    }
    ASSERT_NE (many, 0);
    ASSERT_NE (few, 0);

    rig.choose (0, many);
    ASSERT_TRUE (box.isVisible());
    // CUSTOM takes the first item and id 1, so twelve sub-presets make thirteen items and
    // sub-preset index n has id n + 2.
    EXPECT_EQ (box.getNumItems(), 13);
    EXPECT_EQ (box.getItemText (0), "CUSTOM");
    EXPECT_EQ (page.getInspector().getViewport().getY(), 207 + 26 + 15); // the box takes its row above the rows
    // Id 7 is sub-preset index 5: the larger recipe has it, the one with three sub-presets, whose
    // ids end at 4, does not.
    box.setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (page.getSubPresetSelection (0), 7);

    rig.choose (0, few);
    EXPECT_EQ (box.getNumItems(), 4);
    // What the box shows and what the page remembers part here: the box falls back to CUSTOM while
    // the stored selection stays 7.
    EXPECT_EQ (box.getText(), "CUSTOM");
    EXPECT_EQ (page.getSubPresetSelection (0), 7) << "kept for a recipe that has it";

    // A recipe without sub-presets does clear the stored selection to 1, hides the box and gives
    // its space back to the rows.
    rig.choose (0, 1);
    EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (page.getSubPresetSelection (0), 1);
    EXPECT_EQ (page.getInspector().getViewport().getY(), 207);
}

TEST (ForgeDnaInspector, ASubPresetSetsTheGeneratorAndItsRowsAndRendersOnce)
{
    InspectorRig rig;
    auto& page = rig.page;
    int id = 0;
    for (const auto& entry : page.getRecipeBook())
        if (id == 0 && ! entry.subPresets.empty())
            id = rig.idOf (entry.name);
    // The recipe goes on before the count below is taken, and choose() pumps its previews out, so
    // the one extra blend belongs to the sub-preset.
    rig.choose (1, id);
    page.selectCorner (1);
    const auto& preset = page.getRecipeBook()[(size_t) id - 1].subPresets[1];
    ASSERT_FALSE (preset.values.empty());
    const auto blends = page.getBlendCount();

    page.getSubPresetBox().setSelectedId (3, juce::sendNotificationSync); // sub-preset index 1
    auto* generator = page.getParentGenerator (1);
    // The generator is read without pumping messages first: the values must be in place when the
    // synchronous notification returns.
    for (const auto& value : preset.values)
        EXPECT_FLOAT_EQ (generator->getParameter (value.id), value.value) << value.id;
    auto& inspector = page.getInspector();
    for (int row = 0; row < inspector.getNumRows(); ++row)
    {
        auto& slider = inspector.getRowSlider (row);
        // A row carries either a text key or a numeric id for its parameter, and the generator is
        // asked by whichever is set.
        const auto key = slider.getProperties()["paramKey"].toString();
        const auto expected = key.isNotEmpty() ? generator->getParameter (key) : generator->getParameter ((int) slider.getProperties()["paramId"]);
        EXPECT_NEAR (slider.getValue(), expected, 0.0005) << row;
    }
    ASSERT_TRUE (GuiHarness::pumpUntil ([&rig]
                                        { return ! rig.edits.isEmpty(); }));
    // Waits a little longer after the first report, so that a second report or render would be
    // counted.
    GuiHarness::pump (30);
    // A sub-preset is no gesture, so no "started" comes first, and all its values together make
    // one report with a delay of 140.
    EXPECT_EQ (rig.edits, juce::StringArray ({ "edited 140" }));
    EXPECT_EQ (page.getBlendCount(), blends + 1);
}

TEST (ForgeDnaInspector, ARowWritesItsParameterAndABurstRendersOnceWhileADragWaitsForItsRelease)
{
    InspectorRig rig;
    auto& page = rig.page;
    page.selectCorner (1); // Gritty PWM
    auto& inspector = page.getInspector();
    auto& slider = inspector.getRowSlider (2);
    const auto key = slider.getProperties()["paramKey"].toString();
    ASSERT_TRUE (key.isNotEmpty());
    // Lets the previews caused by the selection finish, so they do not count towards the burst.
    GuiHarness::pump (60);
    const auto blends = page.getBlendCount();

    // Three changes without the message loop running in between: the parameter follows each at
    // once, 0.4 being the last, but the render and the report wait and are merged into one.
    for (const auto value : { 0.3, 0.35, 0.4 })
        slider.setValue (value, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (page.getParentGenerator (1)->getParameter (key), 0.4f);
    GuiHarness::pump (30);
    EXPECT_EQ (page.getBlendCount(), blends + 1);
    EXPECT_EQ (rig.edits, juce::StringArray ({ "edited 220" }));

    rig.edits.clear();
    const juce::Point<float> from { 20.0f, slider.getHeight() / 2.0f }, to { 50.0f, slider.getHeight() / 2.0f };
    rig.gui.mouseDown (slider, from);
    rig.gui.mouseDrag (slider, to);
    GuiHarness::pump (30);
    rig.gui.mouseUp (slider, to);
    GuiHarness::pump (30);
    // The press and the drag push without an Auto-Send; the release asks for it.
    ASSERT_GE (rig.edits.size(), 3) << rig.edits.joinIntoString (",");
    EXPECT_EQ (rig.edits[0], "started");
    for (int i = 1; i < rig.edits.size() - 1; ++i)
        EXPECT_EQ (rig.edits[i], "edited 0") << rig.edits.joinIntoString (",");
    EXPECT_EQ (rig.edits[rig.edits.size() - 1], "edited 110");

    // A release that moved nothing sends nothing.
    rig.edits.clear();
    // The click lands where the drag ended, so the value stays the same and the press is all that
    // gets reported.
    rig.gui.click (slider, to);
    GuiHarness::pump (30);
    EXPECT_EQ (rig.edits, juce::StringArray ({ "started" }));
}

TEST (ForgeDnaInspector, AHeavyParentsRefreshesArePacedButTheLastOneOfABurstIsRendered)
{
    InspectorRig rig;
    auto& page = rig.page;
    rig.choose (3, rig.idOf ("Spectral Lattice Resonator"));
    // Pumps well past the 40 ms window, so that the first request below is not held back by the
    // recipe change.
    GuiHarness::pump (100);
    const auto blends = page.getBlendCount();

    page.requestPreviewRefresh();
    GuiHarness::pump (10);
    page.requestPreviewRefresh(); // inside the 40 ms window: it waits for its end
    page.requestPreviewRefresh(); // and this one shares it
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return page.getBlendCount() >= blends + 2; },
                                        2000));
    // Gives a third render time to appear: three requests must end as two blends, the immediate
    // one and the shared late one.
    GuiHarness::pump (100);
    EXPECT_EQ (page.getBlendCount(), blends + 2);
}

TEST (ForgeDnaInspector, AHeavyDensityPushedIntoItsTopFifthWarnsOncePerProcess)
{
    InspectorRig rig;
    auto& page = rig.page;
    rig.choose (0, rig.idOf ("Spectral Lattice Resonator"));
    page.selectCorner (0);
    auto& inspector = page.getInspector();
    juce::Slider* density = nullptr;
    for (int row = 0; row < inspector.getNumRows(); ++row)
        if (inspector.getRowLabel (row).getText().containsIgnoreCase ("density"))
            density = &inspector.getRowSlider (row);
    ASSERT_NE (density, nullptr);
    // The flag lasts for the whole process, so a test that ran earlier may have used up the
    // warning; the expected count depends on it.
    const auto shownBefore = ForgeDnaInspector::densityWarningShown();

    const auto at = [density] (double fraction)
    { density->setValue (density->getMinimum() + (density->getMaximum() - density->getMinimum()) * fraction, juce::sendNotificationSync); };
    at (0.79);
    EXPECT_TRUE (rig.dialogs->messages.empty());
    // Entering the range at 0.8, leaving it at 0.5 and entering again at 0.95 must give a single
    // message, while 0.79 gave none.
    at (0.8);
    at (0.5);
    at (0.95);
    ASSERT_EQ (rig.dialogs->messages.size(), shownBefore ? 0u : 1u);
    EXPECT_TRUE (ForgeDnaInspector::densityWarningShown());
    if (! shownBefore)
    {
        EXPECT_EQ (rig.dialogs->messages[0].title, "Extreme Spectral Lattice Density");
    }
}
} // namespace
