// The shared section title strip: an inactive strip takes a weaker accent
// than an active one, and a strip too narrow for its title still draws its
// frame and accent bar.
#include "ui/controls/SectionHeaderStrip.h"

#include <gtest/gtest.h>

namespace
{
juce::Colour barPixel (juce::Rectangle<float> area, bool active)
{
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        OMBRIX::UI::drawSectionHeaderStrip (g, area, "osc bay", juce::Colour (0xffff2020), active);
    }
    return image.getPixelAt ((int) area.getX() + 1, (int) area.getCentreY());
}
} // namespace

TEST (SectionHeaderStrip, InactiveStripsWeakenTheAccentAndNarrowOnesKeepTheirBar)
{
    const juce::Rectangle<float> wide (10.0f, 10.0f, 150.0f, 18.0f);
    const auto active = barPixel (wide, true);
    const auto inactive = barPixel (wide, false);
    EXPECT_GT (active.getRed(), inactive.getRed() + 40);
    EXPECT_GT (inactive.getRed(), inactive.getGreen()) << "still tinted by the accent";

    const auto narrow = barPixel ({ 10.0f, 10.0f, 10.0f, 18.0f }, true);
    EXPECT_EQ (narrow, active);
}
