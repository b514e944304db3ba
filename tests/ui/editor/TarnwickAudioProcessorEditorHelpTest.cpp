// The editor as the help host, driven through the window's peer: help mode
// shows the Synth page's four help buttons, a click opens the record's
// callout in the content component, Escape fades it out and leaves help
// mode (as Escape does with no callout open), one callout at a time,
// unknown keys are logged, and closing the editor leaves nothing.
#include "ui/editor/EditorTestFixture.h"

#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/help/FeatureHelpCallout.h"
#include "ui/help/FeatureHelpHotspot.h"

using namespace OMBRIX::UI;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::FeatureHelpCallout;

class EditorHelp : public EditorTest
{
protected:
    TarnwickAudioProcessorEditor& openInHelpMode()
    {
        auto& e = openEditor();
        gui.show (e);
        auto& help = e.getHeader()->getHelpButton();
        gui.click (help, help.getLocalBounds().getCentre().toFloat());
        EXPECT_TRUE (e.isHelpModeActive());
        EXPECT_EQ (help.getTooltip(), "Exit Help Mode");
        return e;
    }
};

TEST_F (EditorHelp, TheSynthHelpButtonOpensItsRecordOnTheEnginesTab)
{
    auto& e = openInHelpMode();
    auto& synth = *e.getSynthPanel();
    int shown = 0;
    for (int i = 0; i < 4; ++i)
        shown += synth.getHelpButton (i).isShowing() ? 1 : 0;
    EXPECT_EQ (shown, 4);

    auto& hotspot = synth.getHelpButton (0);
    ASSERT_EQ (hotspot.getHelpKey(), "help.synth");
    gui.click (hotspot, { 12.0f, 12.0f });
    auto* callout = e.getHelpCallout();
    ASSERT_NE (callout, nullptr);
    EXPECT_EQ (callout->getParentComponent(), &e.getContentComponent());
    EXPECT_EQ (callout->getWidth(), 440);
    EXPECT_EQ (callout->getCurrentTabIndex(), 1);
    EXPECT_STREQ (callout->getRecord().key, "help.synth");
    EXPECT_FALSE (callout->isClosing()); // the click that opened it does not close it
    ASSERT_TRUE (GuiHarness::pumpUntil ([callout]
                                        { return callout->getAlpha() == 1.0f; }));
    EXPECT_FALSE (callout->isClosing());
    GuiHarness::save (GuiHarness::snapshot (e), "help-synth-callout.png");

    EXPECT_FALSE (gui.keyPress (*callout, juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (callout->isClosing());
    EXPECT_TRUE (gui.keyPress (*callout, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (callout->isClosing());
    EXPECT_FALSE (e.isHelpModeActive()) << "Escape leaves help mode with its card";
    EXPECT_EQ (e.getHeader()->getHelpButton().getTooltip(), "Help Mode");
    EXPECT_FALSE (synth.getHelpButton (0).isVisible());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                        { return e.getHelpCallout() == nullptr; }));
}

TEST_F (EditorHelp, EscapeLeavesHelpModeWithNoCardOpenAndThePageStays)
{
    auto& e = openInHelpMode();
    e.showPage (1);
    e.setHelpMode (true);
    ASSERT_EQ (e.getHelpCallout(), nullptr);
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (e.isHelpModeActive());
    EXPECT_FALSE (e.getHeader()->getHelpButton().getToggleState());
    EXPECT_EQ (e.getCurrentPage(), 1) << "the first Escape leaves help mode, not the page";
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (e.getCurrentPage(), 0);
}

TEST_F (EditorHelp, OneCalloutAtATimeAndUnknownKeysAreOnlyLogged)
{
    auto& e = openInHelpMode();
    auto& synth = *e.getSynthPanel();
    e.showHelp ("help.prism_core", synth.getHelpButton (1), {});
    juce::Component::SafePointer<FeatureHelpCallout> first (e.getHelpCallout());
    ASSERT_NE (first, nullptr);

    CapturingLogger log;
    e.showHelp ("HELP.SYNTH", synth.getHelpButton (0), "engines");
    EXPECT_EQ (log.lines, juce::StringArray ("OMBRIX Help: missing record HELP.SYNTH"));
    EXPECT_EQ (e.getHelpCallout(), first.getComponent()); // the one on screen stays

    e.showHelp ("help.envelopes", synth.getHelpButton (3), {});
    EXPECT_EQ (first, nullptr); // removed at once, without its fade
    auto* second = e.getHelpCallout();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getCurrentTabIndex(), 0);

    e.hideHelp();
    e.hideHelp();
    EXPECT_TRUE (second->isClosing());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&e]
                                        { return e.getHelpCallout() == nullptr; }));
    e.hideHelp(); // nothing on screen: nothing happens

    // Leaving help mode, or changing page, fades the callout out.
    e.showHelp ("help.synth", synth.getHelpButton (0), {});
    e.setHelpMode (false);
    ASSERT_NE (e.getHelpCallout(), nullptr);
    EXPECT_TRUE (e.getHelpCallout()->isClosing());
}

TEST_F (EditorHelp, ClosingTheEditorWithACalloutOnScreenLeavesNothing)
{
    auto& e = openInHelpMode();
    e.showHelp ("help.synth", e.getSynthPanel()->getHelpButton (0), "engines");
    juce::Component::SafePointer<FeatureHelpCallout> callout (e.getHelpCallout());
    ASSERT_NE (callout, nullptr);
    editor.reset();
    EXPECT_EQ (callout, nullptr);
    GuiHarness::pump (50);
}
} // namespace
