/*
 * Supplies popup menus with colours, fonts and drawing from two stored values, a base palette and
 * a skin's menu colours, which applyTheme replaces together. Menu backgrounds and items are
 * painted from a style rebuilt out of those values on each call, so a new theme shows at the next
 * paint with nothing to invalidate. menuLookFor decides which look a menu gets.
 */
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

namespace OMBRIX::UI
{
CanonicalMenuLookAndFeel& CanonicalMenuLookAndFeel::instance()
{
    // Built on the first call, not at program start, because the constructor already reads the
    // theme registry.
    static CanonicalMenuLookAndFeel look;
    return look;
}

CanonicalMenuLookAndFeel::CanonicalMenuLookAndFeel()
{
    applyDefaultTheme();
}

void CanonicalMenuLookAndFeel::applyDefaultTheme()
{
    // Takes the registry's first entry for the menu colours, so the registry must not be empty and
    // its order matters. The base palette is looked up by id instead.
    applyTheme (buildSkinPalette (getThemeRegistry().front()), buildThemeBasePalette (ThemeID::black));
}

void CanonicalMenuLookAndFeel::applyTheme (const SkinPalette& skin, const ThemeBasePalette& base)
{
    basePalette = base;
    menu = skin.menu;
    // These ids serve code that asks the look for a colour; the drawing overrides pass the stored
    // menu colours directly, so both must be set here.
    setColour (juce::PopupMenu::backgroundColourId, menu.background);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, menu.highlightedBackground);
    setColour (juce::PopupMenu::textColourId, menu.text);
    setColour (juce::PopupMenu::highlightedTextColourId, menu.highlightedText);
}

MenuPaintStyle CanonicalMenuLookAndFeel::paintStyle() const
{
    // The cast selects the overload that counts alpha in 0..255: 31 is about 12% opacity. The
    // values fill MenuPaintStyle by position.
    return { menu, juce::Colours::white.withAlpha ((juce::uint8) 31), basePalette.accent, true };
}

void CanonicalMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    paintMenuBackground (g, width, height, paintStyle());
}

// The shortcut text and the icon are ignored, so items that carry them show neither.
void CanonicalMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                                  bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                  const juce::String&, const juce::Drawable*, const juce::Colour* textColour)
{
    // The font is built here: a derived look's getPopupMenuFont does not reach the items.
    paintMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, textColour,
                   ombrix::makeRajdhaniFont (16.0f), paintStyle());
}

void CanonicalMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    paintMenuSectionHeader (g, area, sectionName, basePalette.accent);
}

juce::Font CanonicalMenuLookAndFeel::getPopupMenuFont()
{
    // JUCE measures items with this font, so its height must match the 16 used in
    // drawPopupMenuItem or text may not fit the measured width.
    return ombrix::makeRajdhaniFont (16.0f);
}

juce::Typeface::Ptr CanonicalMenuLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = EmbeddedFonts::typefaceFor (font))
        return face;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

CanonicalMenuLookAndFeel& menuLookFor (juce::Component* component)
{
    // The search starts at the component itself, so an owner passed in finds its own look. The
    // result belongs to that owner, so a menu using it must not outlive the owner.
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (auto* owner = dynamic_cast<MenuLookOwner*> (c))
            return owner->getMenuLook();
    return CanonicalMenuLookAndFeel::instance();
}
} // namespace OMBRIX::UI
