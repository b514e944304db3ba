// The editor's route index as a player meets it: a macro orb of the macro
// column dragged onto a knob of the Synth page rings that knob at once, and
// the knob's menu lists the route and removes it again.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// True only when one item carries both the id and the exact text, so a right label under a wrong
// id fails. The iterator is not asked to recurse, so entries inside submenus are not seen.
bool menuHas (const juce::PopupMenu& menu, int id, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == id && it.getItem().text == text)
            return true;
    return false;
}

class EditorModulation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings are emptied and onboarding is switched off before the editor exists, so no
        // welcome card comes up over the knob and the orb that the test drags between.
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
    }

    void TearDown() override
    {
        GuiHarness::dismissAlerts();
        // The editor was built on a reference to the processor, so it has to go first.
        editor.reset();
        processor.reset();
        getUiSettingsFile().clear();
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

TEST_F (EditorModulation, AMacroOrbDroppedOnASynthPageKnobRingsItAndItsMenuRemovesTheRoute)
{
    auto& knob = editor->getSynthPanel()->getMixKnob();
    ASSERT_TRUE (knob.isShowing());
    EXPECT_EQ (knob.getModulationManager(), &editor->getModulationManager()) << "the knob reads the editor's index";
    ASSERT_NE (editor->getMacroOverlay(), nullptr);
    ASSERT_TRUE (editor->getMacroOverlay()->isShowing());

    // Drag Macro 1's handle onto the knob, as a player would.
    auto& orb = editor->getMacroOverlay()->getOrb (0);
    const auto handle = orb.handleArea().getCentre();
    // The component where a drag starts keeps receiving its mouse events, so the knob's centre is
    // converted into the orb's coordinates and each event below is sent to the orb.
    const auto onKnob = orb.getLocalPoint (&knob, knob.getLocalBounds().toFloat().getCentre());
    gui.mouseMove (orb, handle);
    gui.mouseDown (orb, handle);
    // A short move of 10 px each way starts the drag, which is confirmed before the pointer
    // travels to the knob.
    gui.mouseDrag (orb, handle + juce::Point<float> (10.0f, 10.0f));
    ASSERT_TRUE (editor->isDragAndDropActive());
    gui.mouseDrag (orb, onKnob);
    EXPECT_TRUE (knob.isDragHovering());
    gui.mouseUp (orb, onKnob);

    ASSERT_EQ (knob.getRoutes().size(), 1u);
    EXPECT_EQ (knob.getRoutes()[0].source, 16);
    EXPECT_EQ (knob.getRoutes()[0].destination, 15);
    const auto withRing = GuiHarness::snapshot (knob);
    GuiHarness::save (withRing.rescaled (withRing.getWidth() * 3, withRing.getHeight() * 3), "synth-mix-knob-macro1.png");
    // One pixel close enough to the ring colour is enough; both loop conditions test the flag, so
    // the scan stops at the first match.
    bool ringSeen = false;
    for (int y = 0; y < withRing.getHeight() && ! ringSeen; ++y)
        for (int x = 0; x < withRing.getWidth() && ! ringSeen; ++x)
            ringSeen = coloursMatch (withRing.getPixelAt (x, y), juce::Colour (0xff00e0ff), 60);
    EXPECT_TRUE (ringSeen) << "Macro 1's ring";
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! editor->isDragAndDropActive(); },
                                        10000));

    // The menu is never opened: its result is handed straight to the knob, together with the
    // routes the menu was built from.
    auto menu = knob.makeRouteMenu();
    EXPECT_TRUE (menuHas (menu.menu, 2000, "Remove 'Macro 1'"));
    knob.handleRouteMenuResult (2000, menu.routes);
    EXPECT_TRUE (knob.getRoutes().empty());
    // The removal must also reach the processor's parameter, not just the knob's list of routes.
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_SRC")->load()), 0);
    GuiHarness::pump (100);
}
} // namespace
