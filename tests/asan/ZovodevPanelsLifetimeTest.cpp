// The Zovodev panes under AddressSanitizer: a hundred cycles of opening,
// closing and switching between the mini panel and the medium pane with
// the feedback popover open, its controls lent back and forth, and now and
// then the editor going with a card menu still open and a preview in force,
// which the panel takes back as it goes. Nothing may be used after it is
// freed or stay on the screen.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/intent/IntentTransactions.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (ZovodevPanelsLifetime, AHundredSwitchesWithThePopoverOpen)
{
    auto& settings = getUiSettingsFile();
    settings.setValue ("onboarding.enabled.v1", false);
    settings.setValue ("genesisWelcomeSeen", true);
    settings.setValue ("genesisParticipationEnabled", true);
    settings.setValue ("genesisMediumPanelEnabled", false);

    TarnwickAudioProcessor processor;
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();
    auto editor = std::make_unique<TarnwickAudioProcessorEditor> (processor);
    gui.show (*editor, { 20, 20 });
    editor->openGenesisPanel();
    auto* mini = editor->getGenesisPanel();
    ASSERT_NE (mini, nullptr);
    mini->getPromptEditor().setText ("dark evolving pad", true);
    mini->runGeneration();
    ASSERT_TRUE (GuiHarness::pumpUntil ([mini]
                                        { return ! mini->isGenerating(); },
                                        60000));
    // Accepted, so that closing the panel, which takes a preview back, leaves it open for feedback.
    mini->acceptPreview();
    ASSERT_TRUE (mini->getFeedbackButton().isEnabled()) << "an accepted candidate is open for feedback";

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        if (! (mini->isVisible() || editor->getCompactGenesisPanel()->isVisible()))
            editor->openGenesisPanel();
        mini->setFeedbackPopoverOpen (true);
        ASSERT_TRUE (mini->feedbackPopoverOpen) << cycle;
        if (cycle % 2 == 0)
            mini->getFeedbackPopover().chooseSentiment (cycle % 3);
        GuiHarness::pump (5);

        editor->setCompactGenesisEnabled (! editor->isCompactGenesisEnabled());
        GuiHarness::pump (5);
        EXPECT_EQ (mini->getFeedbackHost(),
                   editor->isCompactGenesisEnabled() ? (juce::Component*) editor->getCompactGenesisPanel() : (juce::Component*) mini);
        if (cycle % 3 == 0)
            editor->closeGenesisPanel();
        GuiHarness::pump (5);
    }

    // The editor goes with the popover open in the medium pane and a card menu open on the mini panel.
    editor->setCompactGenesisEnabled (false);
    editor->openGenesisPanel();
    mini->setFeedbackPopoverOpen (true);
    editor->setCompactGenesisEnabled (true);
    GuiHarness::pump (20);
    editor->setCompactGenesisEnabled (false);
    GuiHarness::pump (20);
    // The editor goes on a preview, too: the panel takes it back as it goes.
    mini->previewCandidate (1);
    ASSERT_TRUE (processor.getIntentTransactions().isIntentPreviewActive());
    gui.mouseDown (*mini, mini->getCardBounds (0).getCentre(), juce::ModifierKeys::rightButtonModifier);
    GuiHarness::pump (50);
    editor.reset();
    EXPECT_FALSE (processor.getIntentTransactions().isIntentPreviewActive());
    GuiHarness::pump (100);
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false) << "no menu outlives the panel";
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);

    settings.removeValue ("genesisWelcomeSeen");
    settings.removeValue ("genesisParticipationEnabled");
    settings.removeValue ("genesisMediumPanelEnabled");
    settings.removeValue ("onboarding.enabled.v1");
}
} // namespace
