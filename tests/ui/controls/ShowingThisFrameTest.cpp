// The page timers' showing check: the answer Component::isShowing gives, at
// once after any component of the chain is hidden, shown or taken off the
// desktop, however soon after the last check.
#include "ui/controls/ShowingThisFrame.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
} // namespace

TEST (ShowingThisFrame, AgreesWithIsShowingThroughEveryChangeOfTheChain)
{
    GuiHarness gui;
    juce::Component window, page, card;
    window.setSize (200, 100);
    page.setBounds (0, 0, 200, 100);
    card.setBounds (10, 10, 50, 50);
    page.addAndMakeVisible (card);
    window.addAndMakeVisible (page);

    const auto expectAgreement = [&] (const char* what)
    {
        for (const auto* c : { &window, &page, &card })
            EXPECT_EQ (isShowingThisFrame (*c), c->isShowing()) << what;
    };

    expectAgreement ("not on the desktop");
    gui.show (window);
    ASSERT_TRUE (card.isShowing());
    expectAgreement ("shown");

    // Each change straight after a check: none may read an answer kept from before it.
    page.setVisible (false);
    expectAgreement ("page hidden");
    page.setVisible (true);
    expectAgreement ("page shown again");
    card.setVisible (false);
    expectAgreement ("card hidden");
    card.setVisible (true);
    window.removeFromDesktop();
    expectAgreement ("window off the desktop");
}
