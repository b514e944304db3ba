// The arp look's variant properties and sizes, and the emblem's phase.
#include "ui/arp/ArpCoreLookAndFeel.h"
#include "ui/arp/MiniMandalizerCore.h"
#include "ui/visualisers/ClockFrames.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// The look is asked for the fonts directly, with no drawing. A plain label gives the baseline, and
// two labels carrying the property with opposite values must come out alike.
TEST (ArpCoreLook, CaptionFontFollowsThePresenceOfTheSmallProperty)
{
    ArpCore::LookAndFeel look;
    juce::Label plain, small, smallFalse;
    small.getProperties().set ("arpCoreSmall", true);
    // Stored as false on purpose: the property exists, so this label must still get the small bold
    // font. Code that wants the normal caption has to leave the property unset or remove it.
    smallFalse.getProperties().set ("arpCoreSmall", false);
    EXPECT_FLOAT_EQ (look.getLabelFont (plain).getHeight(), 11.5f);
    EXPECT_FALSE (look.getLabelFont (plain).isBold());
    for (auto* label : { &small, &smallFalse })
    {
        EXPECT_FLOAT_EQ (look.getLabelFont (*label).getHeight(), 10.5f) << "only the presence counts";
        EXPECT_TRUE (look.getLabelFont (*label).isBold());
    }
}

TEST (ArpCoreLook, ButtonFontHeightIsClampedBetweenTenAndTwelveAndAHalf)
{
    ArpCore::LookAndFeel look;
    juce::TextButton button;
    // The middle case lies between the limits and shows the share of the height: 11.4 / 30 = 0.38.
    // At that share 20 px would give 7.6 and 40 px 15.2, so the outer cases show the lower and
    // upper limit.
    for (const auto& [height, expected] : { std::pair { 20, 10.0f }, std::pair { 30, 11.4f }, std::pair { 40, 12.5f } })
        EXPECT_NEAR (look.getTextButtonFont (button, height).getHeight(), expected, 1.0e-4f) << height;
}

TEST (ArpCoreLook, FooterSliderLayoutPutsItsTextBoxAtThePropertiesOrTheDefaults)
{
    ArpCore::LookAndFeel look;
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
    slider.setBounds (0, 0, 166, 78);
    // The properties are read at layout time, so changing them below takes effect at the next
    // getSliderLayout call on the same slider.
    slider.getProperties().set ("arpCoreFooterLinear", true);
    auto layout = look.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 166, 45));
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (34, 45, 90, 24));
    // The two properties move and resize the box along x; its top (45) and height (24) stay as
    // they were.
    slider.getProperties().set ("arpCoreTextX", 39);
    slider.getProperties().set ("arpCoreTextW", 89);
    EXPECT_EQ (look.getSliderLayout (slider).textBoxBounds, juce::Rectangle<int> (39, 45, 89, 24));
}

TEST (ArpCoreLook, PaletteSetsTheSliderTextBoxColours)
{
    ArpCore::LookAndFeel look;
    auto p = defaultArpPalette();
    // Three different colours, so that two entries swapped in the mapping would fail.
    p[ArpPalette::textBright] = juce::Colours::red;
    p[ArpPalette::wellDeep] = juce::Colours::green;
    p[ArpPalette::veilFaint] = juce::Colours::blue;
    look.setPalette (p);
    EXPECT_EQ (look.findColour (juce::Slider::textBoxTextColourId), juce::Colours::red);
    EXPECT_EQ (look.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colours::green);
    EXPECT_EQ (look.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::blue);
}

TEST (MiniMandalizer, APhaseStepNeverExceedsAQuarterSecondsWorth)
{
    // The step grows by 0.00055 per millisecond: 41 ms gives 0.02255 and 250 ms gives 0.1375. A
    // 5000 ms gap gives that same 0.1375, so a stalled clock causes no jump, and a negative time
    // gives no step back.
    for (const auto& [elapsed, step] : { std::pair { 41.0, 0.02255 }, std::pair { 250.0, 0.1375 }, std::pair { 5000.0, 0.1375 },
                                         std::pair { -20.0, 0.0 } })
        EXPECT_NEAR (ArpCore::MiniMandalizerCore::phaseStepFor (elapsed), step, 1.0e-12) << elapsed;
}

TEST (MiniMandalizer, TurnsOnlyWhileShowing)
{
    OMBRIX::Testing::GuiHarness harness;
    const auto clock = makeAwakeClock();
    ArpCore::MiniMandalizerCore emblem (*clock);
    emblem.setSize (48, 48);
    harness.pump (200);
    EXPECT_EQ (emblem.getPhase(), 0.0) << "not on the desktop: not showing";
    // Both start as true so that the call has to write false into them for the check to pass.
    bool clicksOnSelf = true, clicksOnChildren = true;
    emblem.getInterceptsMouseClicks (clicksOnSelf, clicksOnChildren);
    EXPECT_FALSE (clicksOnSelf || clicksOnChildren) << "the emblem takes no clicks";

    harness.show (emblem);
    ASSERT_TRUE (harness.pumpUntil ([&]
                                    { return emblem.getPhase() > 0.0; }));
    harness.hide (emblem);
    // Time for a tick already under way to finish before the phase is read; otherwise it could
    // look like movement while hidden.
    harness.pump (100);
    const auto stopped = emblem.getPhase();
    harness.pump (200);
    EXPECT_EQ (emblem.getPhase(), stopped) << "hidden again, the phase stands still";
}
} // namespace
