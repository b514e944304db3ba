// The compact arpeggiator strip: its cells at full size and when narrowed,
// its two-way binding to ARP_ON, and the OPEN button.
#include "ui/arp/RiredaMiniPanel.h"

#include "support/ArpPageFixture.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

// Holds the strip at its full size of 332 by 82 on a real processor. Layout tests resize it and
// read the children's bounds, while the binding test shows it in a window and sends clicks through
// the harness, using those same bounds as click positions.
class RiredaMiniPanelTest : public ArpPageFixture
{
protected:
    void SetUp() override
    {
        ArpPageFixture::SetUp();
        strip = std::make_unique<RiredaMiniPanel> (processor->parameters, *clock);
        strip->setSize (332, 82);
    }

    // The strip uses the fixture's clock and the processor's parameters, so it is destroyed before
    // they are.
    void TearDown() override
    {
        strip.reset();
        ArpPageFixture::TearDown();
    }

    std::unique_ptr<RiredaMiniPanel> strip;
};

TEST_F (RiredaMiniPanelTest, AtFullSizeEveryCellIsWholeAndANarrowStripShrinksFromTheRight)
{
    struct Place
    {
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };
    for (const auto& [child, bounds] : { Place { strip->getOctavesKnob(), { 9, 7, 32, 21 } },
                                         Place { strip->getOctavesCaption(), { 44, 8, 40, 19 } },
                                         Place { strip->getOpenButton(), { 266, 7, 56, 21 } },
                                         Place { strip->getPowerToggle(), { 8, 34, 42, 41 } },
                                         Place { strip->getModeBox(), { 55, 34, 92, 41 } },
                                         Place { strip->getRateBox(), { 153, 34, 76, 41 } },
                                         Place { strip->getGateKnob(), { 238, 34, 34, 41 } },
                                         Place { strip->getSwingKnob(), { 279, 34, 34, 41 } } })
        EXPECT_EQ (child.getBounds(), bounds);

    // Cells keep their x and are cut at a right limit 9 pixels inside the strip. At 300 the limit
    // is 291, so the swing knob at 279 keeps 12. At 250 it is 241: the gate knob at 238 keeps 3,
    // and the swing knob, which starts beyond the limit, gets a width of 0 and not a negative one.
    strip->setSize (300, 82);
    EXPECT_EQ (strip->getGateKnob().getWidth(), 34);
    EXPECT_EQ (strip->getSwingKnob().getWidth(), 12);
    strip->setSize (250, 82);
    EXPECT_EQ (strip->getRateBox().getWidth(), 76);
    EXPECT_EQ (strip->getGateKnob().getWidth(), 3);
    EXPECT_EQ (strip->getSwingKnob().getWidth(), 0);
}

TEST_F (RiredaMiniPanelTest, EveryModeAndRateReadsWholeInTheEditorsLook)
{
    // The editor's look draws the boxes; a choice wider than the box's text area reads "Up/D...".
    CustomLookAndFeel look { ThemeID::black };
    strip->setLookAndFeel (&look);
    for (auto* box : { &strip->getModeBox(), &strip->getRateBox() })
    {
        // The look places the label just as it would inside the box, so its width less the left
        // and right border is the room a text really has, measured in the font the look chose.
        juce::Label label;
        look.positionComboBoxText (*box, label);
        const auto room = (float) (label.getWidth() - label.getBorderSize().getLeftAndRight());
        for (int i = 0; i < box->getNumItems(); ++i)
            EXPECT_LE (label.getFont().getStringWidthFloat (box->getItemText (i)), room) << box->getItemText (i);
    }
    // The look is a local and the strip lives on until TearDown, so it has to be detached before
    // the function returns.
    strip->setLookAndFeel (nullptr);
}

TEST_F (RiredaMiniPanelTest, PowerFollowsArpOnBothWaysAndOpenAsksForThePage)
{
    harness.show (*strip);
    setParameter ("ARP_ON", 1.0f);
    // Lets the message loop run, so that an update of the toggle that was queued can arrive before
    // it is read.
    GuiHarness::pump (50);
    EXPECT_TRUE (strip->getPowerToggle().getToggleState());
    harness.click (*strip, strip->getPowerToggle().getBounds().getCentre().toFloat());
    EXPECT_EQ (native ("ARP_ON"), 0.0f);

    // Clicked on purpose before a handler is set: the empty callback must be tolerated, and the
    // later count of 1 shows that this click was not delivered afterwards.
    harness.click (*strip, strip->getOpenButton().getBounds().getCentre().toFloat());
    int opened = 0;
    strip->onOpenArpPage = [&opened]
    { ++opened; };
    harness.click (*strip, strip->getOpenButton().getBounds().getCentre().toFloat());
    EXPECT_EQ (opened, 1) << "without a handler OPEN did nothing; with one it asks once";
    EXPECT_GT (strip->getModeBox().getNumItems(), 0);
    // Sixteen entries match the rate indices 0 to 15 that the step clock accepts.
    EXPECT_EQ (strip->getRateBox().getNumItems(), 16);
}
} // namespace
