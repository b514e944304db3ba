// The Forge look: the colour ids its palette drives, its Rajdhani fonts, its
// title-band groups and its light-palette restyling of combo labels, slider
// text boxes and pop-ups.
#include "ui/lookandfeel/ForgeLookAndFeel.h"

#include "support/GuiHarness.h"
#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Starts from the default palette and changes five values, so any difference the light-palette
// test sees comes from these. The text colour in extra[5] is partly transparent on purpose of the
// check: its alpha 0xcc is what the disabled state scales.
ForgePagePalette lightPalette()
{
    auto palette = makeForgePagePalette();
    palette.surface.tone = 1;
    palette.extra[5] = juce::Colour (0xcc203040);
    palette.controls.fieldBackground = juce::Colour (0xfff0f0f0);
    palette.controls.text = juce::Colour (0xff101010);
    palette.controls.fieldOutline = juce::Colour (0xff909090);
    return palette;
}

TEST (ForgeLookAndFeel, ItsPaletteDrivesNineteenColourIds)
{
    ForgeLookAndFeel look;
    // The expected colours are written out instead of being read from the palette, so a change to
    // a default palette value shows up here. One grey, c0c0c0, serves several ids at different
    // alphas: 0xcc is 80 % and 0xb2 about 70 %.
    const std::pair<int, juce::uint32> ids[] {
        { juce::ResizableWindow::backgroundColourId, 0xff12141a },
        { juce::GroupComponent::outlineColourId, 0xff393b40 },
        { juce::GroupComponent::textColourId, 0xccc0c0c0 },
        { juce::ComboBox::backgroundColourId, 0xff27292e },
        { juce::ComboBox::outlineColourId, 0xff393b40 },
        { juce::ComboBox::arrowColourId, 0xffd05c00 },
        { juce::ComboBox::textColourId, 0xffc0c0c0 },
        { juce::TextButton::buttonColourId, 0xffa04600 },
        { juce::TextButton::buttonOnColourId, 0xff20a0e0 },
        { juce::TextButton::textColourOffId, 0xffe4e4e4 }, // the palette's #c0c0c0 reads 3.2:1 on the button face: its nearest readable grey
        { juce::TextButton::textColourOnId, 0xff000000 },
        { juce::Slider::thumbColourId, 0xffd05c00 },
        { juce::Slider::trackColourId, 0xff303237 },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Label::textColourId, 0xb2c0c0c0 },
        { juce::PopupMenu::backgroundColourId, 0xff1d1f24 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x9920a0e0 },
        { juce::PopupMenu::textColourId, 0xffc0c0c0 },
        { juce::PopupMenu::highlightedTextColourId, 0xffffffff },
    };
    // Ties the table to the test's name: adding or dropping a row stops the build.
    static_assert (std::size (ids) == 19);
    for (const auto& [id, argb] : ids)
        EXPECT_EQ (look.findColour (id), juce::Colour (argb)) << "colour id 0x" << juce::String::toHexString (id);

    // Only extra[10] differs from the default. The slider thumb must follow it, so applyPalette
    // has to set the colour ids again as well as store the palette.
    auto palette = makeForgePagePalette();
    palette.extra[10] = juce::Colour (0xff00ff00);
    look.applyPalette (palette);
    EXPECT_EQ (look.findColour (juce::Slider::thumbColourId), juce::Colour (0xff00ff00));
    EXPECT_EQ (look.getPalette().extra[10], juce::Colour (0xff00ff00));

    // Not a CustomLookAndFeel: components under it get the default skin.
    juce::Component page, child;
    page.setLookAndFeel (&look);
    page.addChildComponent (child);
    // Compares addresses: the child, which inherits the look from its page, must get the same
    // palette object as a lookup with no component at all.
    EXPECT_EQ (&skinPaletteFor (&child), &skinPaletteFor (nullptr));
    page.setLookAndFeel (nullptr);
}

TEST (ForgeLookAndFeel, FontsAndGroupBandsScaleWithTheirComponents)
{
    GuiHarness gui;
    ForgeLookAndFeel look;
    juce::TextButton button;
    // The three pairs fit 0.7 of the button height with a ceiling of 16: 30 would give 21 and is
    // held at 16, 20 gives 14 and 10 gives 7.
    for (const auto& [height, font] : { std::pair<int, float> { 30, 16.0f }, { 20, 14.0f }, { 10, 7.0f } })
    {
        const auto f = look.getTextButtonFont (button, height);
        EXPECT_FLOAT_EQ (f.getHeight(), font) << height;
        EXPECT_EQ (f.getTypefaceName(), "Rajdhani");
    }

    // The title band is 25 px high but never higher than the group: at height 200 the separator
    // sits on row 25, while at height 18 the band takes up the whole group.
    for (const auto& [height, band] : { std::pair<int, int> { 18, 18 }, { 200, 25 } })
    {
        juce::GroupComponent group;
        group.setLookAndFeel (&look);
        group.setText ("DNA");
        group.setSize (120, height);
        const auto shot = GuiHarness::snapshot (group);
        group.setLookAndFeel (nullptr);
        if (band < height)
        {
            // The separator is the group outline colour, slightly brightened. It is sampled at x
            // 60, the middle of the 120 px width.
            const auto separator = juce::Colour (0xff393b40).brighter (0.1f);
            EXPECT_TRUE (pixelIs (shot, 60, band, separator, 1)) << height;
            // A clear row 26 shows that the line is one pixel thick, and the clear pixel at x 3 on
            // row 24 that the band is not filled there.
            EXPECT_EQ (shot.getPixelAt (60, band + 1).getAlpha(), 0) << height;
            EXPECT_EQ (shot.getPixelAt (3, band - 1).getAlpha(), 0) << height;
        }
        else
        {
            for (int y = 0; y < height; ++y) // the separator lies just below the group
                EXPECT_FALSE (pixelIs (shot, 3, y, juce::Colour (0xff393b40).brighter (0.1f), 1)) << height;
        }
    }
}

TEST (ForgeLookAndFeel, ALightPaletteRestylesComboLabelsTextBoxesAndPopups)
{
    GuiHarness gui;
    ForgeLookAndFeel look;
    juce::Slider slider;
    EXPECT_FLOAT_EQ (look.getSliderPopupFont (slider).getHeight(), 15.0f) << "JUCE's default on a dark palette";

    juce::ComboBox box;
    box.setSize (120, 24);
    juce::Label label;
    // Gives the label a colour of its own, so that its removal by positionComboBoxText can be
    // seen.
    label.setColour (juce::Label::textColourId, juce::Colours::red);
    look.positionComboBoxText (box, label);
    // The label is inset by 1 px, leaving 24 - 2 = 22 px of height, and stops 30 px short of the
    // box's width to leave room for the arrow: 120 - 30 = 90.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 90, 22));
    EXPECT_FALSE (label.isColourSpecified (juce::Label::textColourId)) << "a dark palette removes a caller's colour";

    look.applyPalette (lightPalette());
    const auto popup = look.getSliderPopupFont (slider);
    EXPECT_FLOAT_EQ (popup.getHeight(), 13.0f);
    EXPECT_TRUE (popup.isBold());
    EXPECT_EQ (popup.getTypefaceName(), "Rajdhani");

    // The same label is used again: the call that cleared its colour under the dark palette must
    // now set one.
    look.positionComboBoxText (box, label);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xcc203040));
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 15.0f);
    // The label's colour is set when it is positioned, so the call is repeated after disabling the
    // box. Alpha 0xcc is 204, and 204 * 0.66 = 134.64 rounds to 135.
    box.setEnabled (false);
    look.positionComboBoxText (box, label);
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getAlpha(), juce::roundToInt (0xcc * 0.66f)) << "66 % when disabled";

    // createSliderTextBox returns a new label that the caller owns. A slider would normally take
    // it; here the unique_ptr deletes it.
    std::unique_ptr<juce::Label> textBox (look.createSliderTextBox (slider));
    EXPECT_TRUE (textBox->isOpaque());
    EXPECT_EQ (textBox->findColour (juce::Label::backgroundColourId), juce::Colour (0xfff0f0f0));
    EXPECT_EQ (textBox->findColour (juce::Label::textColourId), juce::Colour (0xff101010));
    EXPECT_EQ (textBox->findColour (juce::Label::outlineColourId), juce::Colour (0xff909090));

    // Going back to the default palette on the same look shows that nothing from the light one
    // sticks.
    look.applyPalette (makeForgePagePalette());
    EXPECT_FLOAT_EQ (look.getSliderPopupFont (slider).getHeight(), 15.0f) << "back to JUCE's default";
}
} // namespace
