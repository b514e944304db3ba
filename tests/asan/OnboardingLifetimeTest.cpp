// Onboarding cards and help callouts under AddressSanitizer: a hundred
// editors closed with a welcome card, a help callout or both on screen, some
// of them with a card's deferred page change or a replay's late start still
// to come. Nothing may be used after it is freed, leak, or stay behind. The
// editors have spy children, which paint flat colours: the cards and the
// callouts are the product's own, and the children's painting is not what
// this test is about.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/EditorSpyFactory.h"
#include "support/GuiHarness.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/help/FeatureHelpCallout.h"
#include "ui/help/FeatureHelpHotspot.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (OnboardingLifetime, AHundredEditorsClosedWithACardOrACalloutOnScreen)
{
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    OMBRIX::Testing::EditorSpyFactory spies;
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        const bool card = cycle % 3 != 1;
        const bool callout = cycle % 3 != 0;
        auto& settings = getUiSettingsFile();
        settings.clear();
        if (! card)
            settings.setValue ("onboarding.enabled.v1", false);

        auto window = std::make_unique<TarnwickAudioProcessorEditor> (*processor, spies);
        auto& editor = *window;
        gui.show (editor, { 20, 20 });

        juce::Component::SafePointer<juce::Component> shownCard, shownCallout;
        if (card)
        {
            ASSERT_TRUE (GuiHarness::pumpUntil ([&editor]
                                                { return editor.getOnboardingCard() != nullptr; },
                                                20000))
                << cycle;
            shownCard = editor.getOnboardingCard();
            if (cycle % 4 == 0) // closed, fading, with its page change still to come
                editor.getOnboardingCard()->getButton (0)->triggerClick();
        }
        if (callout)
        {
            auto* synth = editor.getSynthPanel();
            ASSERT_NE (synth, nullptr);
            editor.showHelp ("help.synth", synth->getHelpButton (0), "engines");
            shownCallout = editor.getHelpCallout();
            ASSERT_NE (shownCallout, nullptr);
        }
        if (cycle % 5 == 0)
            editor.replayForgeTour(); // its start comes 80 ms later
        GuiHarness::pump (5);

        window.reset();
        EXPECT_EQ (shownCard, nullptr) << cycle;
        EXPECT_EQ (shownCallout, nullptr) << cycle;
    }
    GuiHarness::pump (400); // every deferred step runs, and finds its editor gone
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    processor.reset();
    getUiSettingsFile().clear();
}
} // namespace
