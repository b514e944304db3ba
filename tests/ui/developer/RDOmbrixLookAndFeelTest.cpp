// The shared R&D look: fonts by label name, the combo box's text area, the
// colour ids it takes from its skin, and its lifetime with the pages that
// hold it.
#include "ui/developer/RDOmbrixLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (RDOmbrixLookAndFeel, LabelsGetTheirFontByNameWhateverTheirOwnFont)
{
    struct Case
    {
        const char* name;
        float height;
        bool bold;
    };
    const Case cases[] = { { "LaneTitle", 15.0f, true }, { "xLaneTitle2", 15.0f, true }, { "SecondaryTitle", 9.5f, true }, { "", 10.5f, false }, { "Caption", 10.5f, false } };
    RDOmbrixLookAndFeel look;
    for (const auto& c : cases)
    {
        juce::Label label (c.name);
        label.setFont (juce::Font (30.0f, juce::Font::italic));
        const auto font = look.getLabelFont (label);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.name;
        EXPECT_EQ (font.isBold(), c.bold) << c.name;
        EXPECT_FALSE (font.isItalic()) << c.name;
    }
}

TEST (RDOmbrixLookAndFeel, ANarrowComboBoxLeavesItsTextNoWidth)
{
    RDOmbrixLookAndFeel look;
    juce::ComboBox box;
    juce::Label label;
    for (const auto& [width, textWidth] : { std::pair { 10, 0 }, std::pair { 140, 100 } })
    {
        box.setSize (width, 24);
        look.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (9, 1, textWidth, 22)) << width;
    }
}

TEST (RDOmbrixLookAndFeel, ColourIdsFollowTheSkinCopiedInLast)
{
    RDOmbrixLookAndFeel look;
    EXPECT_EQ (look.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff0b0f14));
    EXPECT_EQ (look.findColour (juce::Slider::thumbColourId), juce::Colour (0xffde7a00));

    SkinPalette light;
    light.surface.tone = 1;
    light.controls.fillAlt = juce::Colour (0xffeeeeee);
    light.controls.thumb = juce::Colour (0xff3366ff);
    look.setSkin (light);
    look.refreshColours();
    EXPECT_EQ (look.findColour (juce::TextButton::buttonColourId), juce::Colour (0xffeeeeee));
    EXPECT_EQ (look.findColour (juce::Slider::thumbColourId), light.controls.thumb);
}

TEST (RDOmbrixLookAndFeel, PagesShareOneLookThatGoesWithTheLastOfThem)
{
    // Held by the pages, not built at start-up: it exists only while JUCE does and some page holds it.
    auto first = std::make_unique<SharedRdLook>();
    auto second = std::make_unique<SharedRdLook>();
    EXPECT_EQ (&first->get(), &second->get());
    EXPECT_EQ (first->getReferenceCount(), 2);
    first.reset();
    EXPECT_EQ (second->getReferenceCount(), 1);
    second.reset();
    SharedRdLook fresh;
    EXPECT_EQ (fresh.getReferenceCount(), 1);
}
} // namespace
