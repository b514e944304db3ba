// The process-wide menu look: the colours of "ombrix.black" until the editor
// re-themes it, then those of the theme it is given.
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

void expectMenuIds (const CanonicalMenuLookAndFeel& look, const MenuColours& menu)
{
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), menu.background);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedBackgroundColourId), menu.highlightedBackground);
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), menu.text);
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId), menu.highlightedText);
}

TEST (CanonicalMenuLookAndFeel, TakesTheThemeTheEditorGivesIt)
{
    auto& look = CanonicalMenuLookAndFeel::instance();
    EXPECT_EQ (&look, &CanonicalMenuLookAndFeel::instance());

    const auto& black = getThemeRegistry().front();
    const auto blackSkin = buildSkinPalette (black);
    expectMenuIds (look, blackSkin.menu); // built in the first theme's colours
    EXPECT_EQ (look.getBasePalette().accent, black.basePalette.accent);
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff111317));

    const auto& albino = *findThemeByKey ("ombrix.albino");
    const auto albinoSkin = buildSkinPalette (albino);
    look.applyTheme (albinoSkin, albino.basePalette);
    expectMenuIds (look, albinoSkin.menu);
    EXPECT_EQ (look.getMenuColours().headerText, albinoSkin.menu.headerText);
    EXPECT_EQ (look.getBasePalette().accent, juce::Colour (0xffc8102e));

    look.applyTheme (blackSkin, black.basePalette); // the process default again
    EXPECT_EQ (look.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FALSE (look.getPopupMenuFont().isBold());
}
} // namespace
