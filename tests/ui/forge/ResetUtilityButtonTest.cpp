// The Forge page's RESET chip: its fill and outline alphas by state, and a
// disabled chip drawn faint with its text at 55 % whatever the mouse does.
#include "ui/forge/ResetUtilityButton.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

TEST (ResetUtilityButton, AlphasByState)
{
    struct Case
    {
        bool disabled, highlighted, down;
        int fill, outline;
    };
    const Case cases[] = {
        { true, true, true, 4, 26 },    // disabled wins over the mouse
        { false, false, true, 31, 46 }, // down, not over (dragged off)
        { false, true, true, 31, 87 },
        { false, true, false, 18, 87 },
        { false, false, false, 6, 46 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ResetUtilityButton::fillAlpha (c.disabled, c.highlighted, c.down), c.fill)
            << c.disabled << c.highlighted << c.down;
        EXPECT_EQ (ResetUtilityButton::outlineAlpha (c.disabled, c.highlighted), c.outline) << c.disabled << c.highlighted;
    }
}

TEST (ResetUtilityButton, ADisabledParentDrawsTheChipFaint)
{
    GuiHarness gui;
    juce::Component parent;
    parent.setOpaque (true);
    parent.setSize (42, 24);
    ResetUtilityButton button ("RESET");
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    button.setBounds (0, 0, 42, 24);
    parent.addAndMakeVisible (button);

    const auto fillAt = [&]
    {
        juce::Image image (juce::Image::ARGB, 42, 24, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        button.paintButton (g, true, true);
        return image.getPixelAt (21, 3); // inside the chip, above the text
    };
    const auto enabled = fillAt();
    parent.setEnabled (false);
    const auto disabled = fillAt();
    EXPECT_NEAR (enabled.getRed(), 31, 2) << "white at alpha 31 over black";
    EXPECT_NEAR (disabled.getRed(), 4, 2) << "a disabled parent disables the chip";
}
} // namespace
