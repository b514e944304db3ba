#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

namespace OMBRIX::UI
{
CanonicalMenuLookAndFeel& CanonicalMenuLookAndFeel::instance()
{
    static CanonicalMenuLookAndFeel look;
    return look;
}

CanonicalMenuLookAndFeel::CanonicalMenuLookAndFeel()
{
    applyTheme (buildSkinPalette (getThemeRegistry().front()), buildThemeBasePalette (ThemeID::black));
}

void CanonicalMenuLookAndFeel::applyTheme (const SkinPalette& skin, const ThemeBasePalette& base)
{
    basePalette = base;
    menu = skin.menu;
    setColour (juce::PopupMenu::backgroundColourId, menu.background);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, menu.highlightedBackground);
    setColour (juce::PopupMenu::textColourId, menu.text);
    setColour (juce::PopupMenu::highlightedTextColourId, menu.highlightedText);
}

juce::Font CanonicalMenuLookAndFeel::getPopupMenuFont()
{
    return juce::Font (EmbeddedFonts::rajdhani, 16.0f, juce::Font::plain);
}

juce::Typeface::Ptr CanonicalMenuLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = EmbeddedFonts::typefaceFor (font))
        return face;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
} // namespace OMBRIX::UI
