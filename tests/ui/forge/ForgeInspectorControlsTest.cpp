// The Forge page's DNA inspector controls: where they sit, what they start
// with, the page's own readings of them (send target, target mask, finish,
// the sub-preset chosen per parent) and which action each one asks for.
#include "ui/forge/ForgePanel.h"

#include "support/GuiHarness.h"
#include "ui/common/ColourHelpers.h"
#include "support/ParameterHost.h"
#include "support/SteppedActivityClock.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A shown page whose actions do nothing but write their name to a list, so a test can compare
// which actions were asked for and in which order.
struct InspectorRig
{
    InspectorRig()
    {
        page.setSize (1000, 700);
        gui.show (page);
        auto& a = page.inspectorActions;
        // Builds one recorder per action. The captured pointer refers to a string literal, which
        // lives as long as the program, so keeping the pointer is enough.
        const auto note = [this] (const char* what)
        { return [this, what]
          { calls.add (what); }; };
        a.save = note ("save");
        a.load = note ("load");
        a.exportWavetable = note ("export");
        a.saveToLibrary = note ("library");
        a.send = note ("send");
        a.reset = note ("reset");
        a.finishChanged = note ("finish");
        a.targetToggled = [this] (int oscillator)
        { calls.add ("target " + juce::String (oscillator)); };
        a.autoSendToggled = [this] (const juce::String& key, bool on)
        { calls.add (key + (on ? " on" : " off")); };
        // The index logged here counts from 0 without the CUSTOM item, so box id 3 is written as
        // "sub-preset 1".
        a.subPresetChosen = [this] (int index)
        { calls.add ("sub-preset " + juce::String (index)); };
    }

    void clickCentre (juce::Component& c) { gui.click (c, c.getLocalBounds().getCentre().toFloat()); }

    GuiHarness gui;
    ParameterHost host;
    SteppedActivityClock activity;
    ForgePanel page { ForgePageSources { host.state, activity.clock } };
    juce::StringArray calls;
};

TEST (ForgeInspectorControls, TheControlsSitWhereTheLayoutPutsThemWithTheirStartingValues)
{
    InspectorRig rig;
    auto& page = rig.page;
    using R = juce::Rectangle<int>;
    // These are whole pixel bounds for a page of 1000 by 700, the size the rig sets; another size
    // would need another table.
    const std::pair<juce::Component*, R> placed[] = {
        { &page.getNameEditor(), { 761, 428, 89, 28 } },
        { &page.getSaveButton(), { 855, 428, 58, 28 } },
        { &page.getLoadButton(), { 917, 428, 58, 28 } },
        { &page.getSaveToLibraryButton(), { 760, 474, 125, 31 } },
        { &page.getExportButton(), { 891, 474, 84, 31 } },
        { &page.getTargetToggle (1), { 788, 524, 74, 21 } },
        { &page.getTargetToggle (2), { 872, 524, 74, 21 } },
        { &page.getFinishBox(), { 828, 563, 118, 22 } },
        { &page.getAutoSendPuckToggle(), { 852, 603, 58, 20 } },
        { &page.getAutoSendEditToggle(), { 914, 603, 59, 20 } },
        { &page.getStatusLabel(), { 762, 642, 72, 36 } },
        { &page.getResetButton(), { 840, 648, 42, 24 } },
        { &page.getSendButton(), { 888, 640, 87, 40 } },
    };
    for (const auto& [component, bounds] : placed)
    {
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();
        EXPECT_TRUE (component->isVisible());
    }

    EXPECT_FALSE (page.getSubPresetBox().isVisible()) << "until the inspected parent offers sub-presets";
    // The hidden box has no area at all, so it takes no room above the inspector's rows.
    EXPECT_TRUE (page.getSubPresetBox().getBounds().isEmpty());
    EXPECT_EQ (page.getSubPresetBox().getTextWhenNothingSelected(), "CUSTOM");
    EXPECT_EQ (page.getNameEditor().getText(), "MyForgeSound");
    EXPECT_EQ (page.getSendButton().getButtonText(), "SEND TO LIVE OSCILLATOR");
    EXPECT_EQ (page.getResetButton().getTooltip(), "Reset Forge Engine - clears pending Forge jobs and restarts the Forge worker.");
    EXPECT_EQ (page.getSaveButton().getTooltip(), "Save the current Forge state as a .ombrixforge preset.");

    auto& finish = page.getFinishBox();
    ASSERT_EQ (finish.getNumItems(), 3);
    EXPECT_EQ (finish.getItemText (0), "RAW");
    EXPECT_EQ (finish.getItemText (2), "STANDARD");
    // The box's ids start at 1 and the finish mode at 0, so id 3, STANDARD, reads as mode 2.
    EXPECT_EQ (finish.getSelectedId(), 3);
    EXPECT_EQ (page.getFinishMode(), 2);

    EXPECT_TRUE (page.getTargetToggle (1).getToggleState());
    EXPECT_TRUE (page.getTargetToggle (2).getToggleState());
    // Oscillator 1 adds 1 to the mask and oscillator 2 adds 2, so both together give 3.
    EXPECT_EQ (page.getTargetMask(), 3);
    EXPECT_EQ (page.getSendTarget(), 1) << "both on: the last target used";

    // The status line shows over the bottom row but leaves its clicks to what lies below.
    EXPECT_NE (page.getComponentAt (790, 660), &page.getStatusLabel());
    const auto& palette = page.getPagePalette();
    const auto resetText = page.getResetButton().findColour (juce::TextButton::textColourOffId);
    // Only the hue is compared, because the colour may be made lighter or darker than the
    // palette's entry to gain contrast.
    EXPECT_EQ (resetText.getHue(), palette.extra[20].getHue()) << "the palette's grey, made to read";
    // Rebuilds the ground of a pressed button: the text colour laid over the page background at 31
    // of 255, about 12 percent. The cast picks the JUCE overload that takes 0 to 255 instead of a
    // fraction.
    const auto pressed = palette.surface.background.overlaidWith (resetText.withAlpha ((juce::uint8) 31));
    // 4.5 to 1 is the WCAG minimum for text of normal size, and it must hold on the tinted ground
    // too.
    EXPECT_GE (contrastRatio (pressed.overlaidWith (resetText), pressed), 4.5f);
    EXPECT_EQ (page.getResetButton().findColour (juce::TextButton::buttonColourId), palette.extra[22]);
}

TEST (ForgeInspectorControls, TheTargetTogglesGiveTheSendTargetAndMask)
{
    InspectorRig rig;
    auto& page = rig.page;
    struct Case
    {
        bool one, two;
        int target, mask;
    };
    // The target is a single oscillator and the mask holds both, so they part when the toggles
    // agree: none on gives target 1 with mask 0, both on gives target 1 with mask 3. Target 2 was
    // read two rows earlier, yet both on gives 1: reading a target does not make it the last one
    // used.
    for (const auto& c : { Case { true, false, 1, 1 }, Case { false, true, 2, 2 }, Case { false, false, 1, 0 }, Case { true, true, 1, 3 } })
    {
        // Set without a notification, so the action list stays empty and the click below must
        // leave exactly one entry.
        page.getTargetToggle (1).setToggleState (c.one, juce::dontSendNotification);
        page.getTargetToggle (2).setToggleState (c.two, juce::dontSendNotification);
        EXPECT_EQ (page.getSendTarget(), c.target) << c.one << c.two;
        EXPECT_EQ (page.getTargetMask(), c.mask) << c.one << c.two;
    }

    // The last row of the table left both toggles on, so this click turns oscillator 2 off.
    rig.clickCentre (page.getTargetToggle (2));
    EXPECT_FALSE (page.getTargetToggle (2).getToggleState()) << "a click toggles it";
    EXPECT_EQ (rig.calls, juce::StringArray ({ "target 2" }));
}

TEST (ForgeInspectorControls, EachControlAsksForItsOwnAction)
{
    InspectorRig rig;
    auto& page = rig.page;
    for (auto* button : { &page.getSaveButton(), &page.getLoadButton(), &page.getExportButton(), &page.getSaveToLibraryButton(),
                          &page.getSendButton() })
        rig.clickCentre (*button);
    rig.clickCentre (page.getResetButton());
    rig.clickCentre (page.getAutoSendPuckToggle());
    // Two clicks on the same toggle show that the new state is passed along: on first, then off.
    rig.clickCentre (page.getAutoSendEditToggle());
    rig.clickCentre (page.getAutoSendEditToggle());
    // Comparing the whole list checks the order too, and that no control asked for a second action
    // on the side.
    EXPECT_EQ (rig.calls, juce::StringArray ({ "save", "load", "export", "library", "send", "reset", "forge.autoSendLastPuck.v1 on",
                                               "forge.autoSendLastEdit.v1 on", "forge.autoSendLastEdit.v1 off" }));

    // Without actions the controls do nothing (and nothing breaks).
    page.inspectorActions = {};
    // One plain button and one toggle cover both kinds of callback, the one without an argument
    // and the one that passes an oscillator number.
    rig.clickCentre (page.getSendButton());
    rig.clickCentre (page.getTargetToggle (1));
}

TEST (ForgeInspectorControls, AFinishChoiceReRendersThePreviewBeforeItAsks)
{
    InspectorRig rig;
    auto& page = rig.page;
    auto& puck = page.getXyPad().getPuck();
    // Waits for the first frame before counting, otherwise the page's opening render could pass
    // for the one the finish choice causes.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&puck]
                                        { return puck.hasFrameArrived(); }));
    const auto before = puck.getFramesReceived();

    page.getFinishBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (page.getFinishMode(), 0);
    // No messages have been pumped since the choice, so the action is called within the
    // notification, while the new frame may arrive later.
    EXPECT_EQ (rig.calls, juce::StringArray ({ "finish" }));
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return puck.getFramesReceived() > before; }))
        << "the blend is rendered in the new finish";
}

TEST (ForgeInspectorControls, ASubPresetChoiceIsKeptForTheInspectedParent)
{
    InspectorRig rig;
    auto& page = rig.page;
    auto& box = page.getSubPresetBox();
    page.getRecipeBox (2).setSelectedId (13, juce::sendNotificationSync); // "Aetheric Glass", with sub-presets
    // More than two items means CUSTOM and at least two sub-presets, so id 3 chosen below exists.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&box]
                                        { return box.getNumItems() > 2; }));

    page.selectCorner (2);
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (page.getSubPresetSelection (2), 3);
    EXPECT_EQ (page.getSubPresetSelection (0), 1) << "the other parents keep theirs";
    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (page.getSubPresetSelection (2), 1);
    // Going back to CUSTOM changes the stored selection but logs nothing, so the list still holds
    // just the entry from id 3.
    EXPECT_EQ (rig.calls, juce::StringArray ({ "sub-preset 1" })) << "choosing none applies nothing";
    // Corner 7 was given no choice in this test and reads as 1, the id of CUSTOM.
    EXPECT_EQ (page.getSubPresetSelection (7), 1);
}
} // namespace
