// The shared look: construction by theme number, the colour table that
// applyTheme sets, and the label insets.
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "ui/lookandfeel/PaletteLookup.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Pairs a JUCE colour id with a readable name, because the bare number in a failure message would
// not say which colour is wrong.
struct ColourIdCase
{
    int id;
    const char* name;
};

// The ids that both applyTheme tests walk through. An id added here also needs an entry in the
// expected map of the dark theme test, where a missing one makes at() throw; an entry added only
// there is not checked.
const ColourIdCase kThemedIds[] {
    { juce::ResizableWindow::backgroundColourId, "ResizableWindow::background" },
    { juce::Label::textColourId, "Label::text" },
    { juce::GroupComponent::textColourId, "GroupComponent::text" },
    { juce::TextButton::textColourOffId, "TextButton::textOff" },
    { juce::Slider::thumbColourId, "Slider::thumb" },
    { juce::Slider::rotarySliderFillColourId, "Slider::rotaryFill" },
    { juce::Slider::rotarySliderOutlineColourId, "Slider::rotaryOutline" },
    { juce::TextButton::buttonColourId, "TextButton::button" },
    { juce::ComboBox::outlineColourId, "ComboBox::outline" },
    { juce::ComboBox::arrowColourId, "ComboBox::arrow" },
    { juce::ComboBox::textColourId, "ComboBox::text" },
    { juce::PopupMenu::backgroundColourId, "PopupMenu::background" },
    { juce::PopupMenu::highlightedBackgroundColourId, "PopupMenu::highlightedBackground" },
    { juce::PopupMenu::textColourId, "PopupMenu::text" },
    { juce::PopupMenu::highlightedTextColourId, "PopupMenu::highlightedText" },
    { juce::GroupComponent::outlineColourId, "GroupComponent::outline" },
    { juce::Slider::textBoxBackgroundColourId, "Slider::textBoxBackground" },
    { juce::Slider::textBoxOutlineColourId, "Slider::textBoxOutline" },
    { juce::Slider::textBoxTextColourId, "Slider::textBoxText" },
    { juce::Slider::textBoxHighlightColourId, "Slider::textBoxHighlight" },
    { juce::TextEditor::textColourId, "TextEditor::text" },
    { juce::TextEditor::backgroundColourId, "TextEditor::background" },
    { juce::TextEditor::outlineColourId, "TextEditor::outline" },
    { juce::TextEditor::highlightColourId, "TextEditor::highlight" },
    { juce::TextEditor::highlightedTextColourId, "TextEditor::highlightedText" },
    { juce::BubbleComponent::backgroundColourId, "BubbleComponent::background" },
    { juce::BubbleComponent::outlineColourId, "BubbleComponent::outline" },
};

// Copies the colours by value, so a snapshot taken before applyTheme keeps the old ones while the
// look changes underneath it.
std::map<int, juce::Colour> themedColours (const CustomLookAndFeel& look)
{
    std::map<int, juce::Colour> colours;
    for (const auto& c : kThemedIds)
        colours[c.id] = look.findColour (c.id);
    return colours;
}

// Checks the number-to-theme choice three ways: the base palette, the light flag and the colour
// table, which must agree as soon as the constructor returns.
TEST (CustomLookAndFeel, ConstructionPicksTheBaseThemeOfTheNumber)
{
    struct Case
    {
        int id;
        juce::uint32 background;
        bool light;
    };
    // 6 has a background of its own and 8 is the light one. 42 and -1 are accepted too and end
    // with the same dark background as 0.
    const Case cases[] { { 0, 0xff12141a, false }, { 2, 0xff12141a, false }, { 6, 0xff121416, false }, { 8, 0xfff5f2ee, true }, { 42, 0xff12141a, false }, { -1, 0xff12141a, false } };
    for (const auto& c : cases)
    {
        CustomLookAndFeel look (static_cast<ThemeID> (c.id));
        EXPECT_EQ (look.getBasePalette().background, juce::Colour (c.background)) << c.id;
        EXPECT_EQ (look.isLightSkin(), c.light) << c.id;
        EXPECT_EQ (look.findColour (juce::ResizableWindow::backgroundColourId), juce::Colour (c.background)) << c.id;
    }
}

// Most ids come straight from the theme's base palette. The four PopupMenu ids come from the
// derived skin instead, and the highlighted editor text and the bubble background are the same
// fixed colours in each dark theme.
TEST (CustomLookAndFeel, DarkThemesTakeTheColourTableFromTheBasePalette)
{
    for (const auto& theme : getListedThemes())
    {
        // Albino fills the table by other rules, which the next test covers.
        if (theme.key == "ombrix.albino")
            continue;
        // A fresh look for each theme, so a colour that applyTheme failed to set would show as
        // black's and not as the previous theme's.
        CustomLookAndFeel look (ThemeID::black);
        look.applyTheme (theme);
        const auto& b = theme.basePalette;
        // Read after applyTheme, since the reference looks into the palette that the call fills.
        const auto& menu = look.getSkinPalette().menu;
        // The translucent entries replace the accent's alpha: 153 of 255 is 0.6 for box outlines,
        // 115 is about 0.45 for selections and 184 about 0.72 for the bubble outline.
        const std::map<int, juce::Colour> expected {
            { juce::ResizableWindow::backgroundColourId, b.background },
            { juce::Label::textColourId, b.text },
            { juce::GroupComponent::textColourId, b.titleText },
            { juce::TextButton::textColourOffId, b.text },
            { juce::Slider::thumbColourId, b.thumb },
            { juce::Slider::rotarySliderFillColourId, b.control },
            { juce::Slider::rotarySliderOutlineColourId, b.background.brighter (0.2f) },
            { juce::TextButton::buttonColourId, b.background.brighter (0.1f) },
            { juce::ComboBox::outlineColourId, b.accent },
            { juce::ComboBox::arrowColourId, b.accent },
            { juce::ComboBox::textColourId, b.text },
            { juce::PopupMenu::backgroundColourId, menu.background },
            { juce::PopupMenu::highlightedBackgroundColourId, menu.highlightedBackground },
            { juce::PopupMenu::textColourId, menu.text },
            { juce::PopupMenu::highlightedTextColourId, menu.highlightedText },
            { juce::GroupComponent::outlineColourId, b.outline },
            { juce::Slider::textBoxBackgroundColourId, b.fieldBackground },
            { juce::Slider::textBoxOutlineColourId, b.accent.withAlpha ((juce::uint8) 153) },
            { juce::Slider::textBoxTextColourId, b.text },
            { juce::Slider::textBoxHighlightColourId, b.accent.withAlpha ((juce::uint8) 115) },
            { juce::TextEditor::textColourId, b.text },
            { juce::TextEditor::backgroundColourId, b.fieldBackground },
            { juce::TextEditor::outlineColourId, b.accent.withAlpha ((juce::uint8) 153) },
            { juce::TextEditor::highlightColourId, b.accent.withAlpha ((juce::uint8) 115) },
            { juce::TextEditor::highlightedTextColourId, juce::Colours::white },
            { juce::BubbleComponent::backgroundColourId, juce::Colour (0xff111317) },
            { juce::BubbleComponent::outlineColourId, b.accent.withAlpha ((juce::uint8) 184) },
        };
        const auto actual = themedColours (look);
        for (const auto& c : kThemedIds)
            EXPECT_EQ (actual.at (c.id), expected.at (c.id)) << theme.key << " " << c.name;
    }
}

// One look changes from dark to light while components use it. The bubble background is a worked
// case of the darkened accent: 200 / 1.12 gives 178 (b2), 16 gives 14 (0e) and 46 gives 41 (29).
TEST (CustomLookAndFeel, ApplyingAlbinoSwitchesEveryIdInPlaceAndChildrenFollow)
{
    CustomLookAndFeel look (ThemeID::black);
    juce::Component parent, child;
    parent.addChildComponent (child);
    parent.setLookAndFeel (&look);
    // The child has no look of its own and finds the parent's. Keeping the reference, not a copy,
    // is what lets the later check see the switch.
    const auto& childSkin = skinPaletteFor (&child);
    EXPECT_EQ (&childSkin, &look.getSkinPalette());
    EXPECT_FALSE (childSkin.isLight());

    const auto before = themedColours (look);
    look.applyTheme (*findThemeByKey ("ombrix.albino"));
    const auto after = themedColours (look);
    // An id that applyTheme forgot in the light case would keep its black value and fail here by
    // name.
    for (const auto& c : kThemedIds)
        EXPECT_NE (after.at (c.id), before.at (c.id)) << c.name;

    EXPECT_TRUE (childSkin.isLight()) << "the same reference shows the new theme";
    const auto& skin = look.getSkinPalette();
    EXPECT_EQ (look.findColour (juce::TextEditor::highlightedTextColourId), skin.controls.text);
    EXPECT_EQ (look.findColour (juce::Label::textColourId), skin.controls.text);
    // The light skin writes combo box text in the accent, whereas labels and highlighted editor
    // text take the control text colour.
    EXPECT_EQ (look.findColour (juce::ComboBox::textColourId), skin.controls.accent);
    EXPECT_EQ (look.findColour (juce::Slider::textBoxHighlightColourId), skin.menu.highlightedBackground);
    // The accent #ffc8102e with each channel times 1/1.12, truncated.
    EXPECT_EQ (look.findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xffb20e29));
    EXPECT_EQ (look.findColour (juce::GroupComponent::textColourId), juce::Colour (0xff5c1010)) << "base palette roles stay";
    // JUCE expects no component to be using a look when it is destroyed, so the parent lets go of
    // it first.
    parent.setLookAndFeel (nullptr);
}

// A label with no border starts from 1: a pad of 3 gives 4, 20 would give 21 but is held at 8, and
// -5 would give -4 but is held at 0. A border of 2 is kept as the start, so 3 gives 5, yet -5
// leaves it at 2 instead of shrinking it.
TEST (CustomLookAndFeel, LabelInsetsAddThePadPropertyWithinZeroToEight)
{
    struct Case
    {
        int ownBorder;
        juce::var pad; // void: no property
        int expected;
    };
    // The text pad "wide" has no numeric value and counts as no padding, so the result is the
    // plain 1.
    const Case cases[] { { 0, {}, 1 }, { 0, 3, 4 }, { 0, 20, 8 }, { 0, -5, 0 }, { 2, {}, 2 }, { 2, 3, 5 }, { 0, "wide", 1 }, { 2, -5, 2 } };
    CustomLookAndFeel look (ThemeID::black);
    for (const auto& c : cases)
    {
        juce::Label label;
        // Set even when it is 0, because a new juce::Label comes with a border that is not zero.
        label.setBorderSize (juce::BorderSize<int> (c.ownBorder));
        // A void pad must leave the property absent, which is a different input from a property
        // holding 0.
        if (! c.pad.isVoid())
            label.getProperties().set ("ombrixLabelPadPx", c.pad);
        EXPECT_EQ (look.getLabelBorderSize (label), juce::BorderSize<int> (c.expected))
            << "border " << c.ownBorder << ", pad " << c.pad.toString();
    }
}

// Both colours have alpha cc (204) and differ only in their RGB part, so the entry follows the
// theme and its opacity does not.
TEST (CustomLookAndFeel, MiscEighteenDependsOnTheTheme)
{
    CustomLookAndFeel black (ThemeID::black);
    CustomLookAndFeel classic (ThemeID::classic);
    EXPECT_EQ (black.getSkinPalette().misc[18], juce::Colour (0xcca0a8b0));
    EXPECT_EQ (classic.getSkinPalette().misc[18], juce::Colour (0xccffffff));
}
} // namespace
