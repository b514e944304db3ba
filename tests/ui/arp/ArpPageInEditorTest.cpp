// The arpeggiator page inside the real editor, used as a player does: open
// it from the strip's OPEN button, turn a step off on the grid, undo it from
// the header, and leave the page with Escape for the Synth page.
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

TEST (ArpPageInEditor, OpenTurnAStepOffUndoItAndLeaveWithEscape)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false); // no welcome card over the page
    {
        TarnwickAudioProcessor processor;
        TarnwickAudioProcessorEditor editor (processor);
        GuiHarness gui;
        gui.show (editor);

        auto* strip = editor.getRiredaMiniPanel();
        ASSERT_NE (strip, nullptr);
        ASSERT_TRUE (strip->isShowing());
        gui.click (*strip, strip->getOpenButton().getBounds().getCentre().toFloat());
        ASSERT_EQ (editor.getCurrentPage(), 2);
        auto* page = dynamic_cast<ArpPanel*> (editor.getPages()[2]);
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (page->getStepGrid().isShowing());
        EXPECT_TRUE (page->getStepGrid().isFollowing());

        auto* step = processor.parameters.getParameter ("ARP_STEP_5");
        ASSERT_GE (step->getValue(), 0.5f);
        gui.click (page->getStepGrid(), { 16 + 62 * 4 + 31, 60 });
        EXPECT_LT (step->getValue(), 0.5f) << "the pad turned the step off";
        auto& undo = editor.getHeader()->getUndoButton();
        ASSERT_TRUE (undo.isEnabled());
        gui.click (undo, undo.getLocalBounds().getCentre().toFloat());
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return step->getValue() >= 0.5f; }))
            << "undo turned it back on";

        gui.click (page->getStepGrid(), { 1015, 100 }); // nothing selected: the inspector goes
        EXPECT_TRUE (gui.keyPress (page->getStepGrid(), juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_EQ (editor.getCurrentPage(), 0) << "Escape leaves for the Synth page";
        EXPECT_FALSE (page->getStepGrid().isFollowing()) << "hidden, the grid's timer stops";
    }
    getUiSettingsFile().clear();
}
} // namespace
