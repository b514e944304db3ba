/*
 * Turns a theme entry into the colours JUCE's stock widgets look up, and supplies label insets and
 * typefaces. The constructor and later theme changes both go through applyTheme, which stores the
 * base palette and the derived skin before setting any colour id. On a light skin many ids switch
 * from the base palette to the skin's control colours.
 */
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "ui/lookandfeel/EmbeddedFonts.h"
#include "ui/lookandfeel/SkinDerivation.h"

namespace OMBRIX::UI
{
CustomLookAndFeel::CustomLookAndFeel (ThemeID id)
{
    // The lookup gives null for an id that no base theme has; the first registry entry then stands
    // in, so the look is never left unthemed.
    const auto* entry = findBaseThemeById (id);
    applyTheme (entry != nullptr ? *entry : getThemeRegistry().front());
}

void CustomLookAndFeel::applyTheme (const ThemeEntry& entry)
{
    // Both members must be replaced before the lines below, which read the palette through b and
    // the light flag from the new skin.
    basePalette = entry.basePalette;
    skin = buildSkinPalette (entry);

    const auto& b = basePalette;
    const bool light = skin.isLight();
    // Chooses between two colours by the flag captured here. Both arguments are evaluated on
    // either skin, so neither may depend on the skin being light or dark.
    const auto lightOr = [light] (juce::Colour lightColour, juce::Colour darkColour)
    { return light ? lightColour : darkColour; };

    setColour (juce::ResizableWindow::backgroundColourId, b.background);
    setColour (juce::Label::textColourId, lightOr (skin.controls.text, b.text));
    setColour (juce::GroupComponent::textColourId, b.titleText);
    setColour (juce::TextButton::textColourOffId, b.text);
    setColour (juce::Slider::thumbColourId, b.thumb);
    setColour (juce::Slider::rotarySliderFillColourId, b.control);
    setColour (juce::Slider::rotarySliderOutlineColourId, b.background.brighter (0.2f));
    setColour (juce::TextButton::buttonColourId, b.background.brighter (0.1f));
    setColour (juce::ComboBox::outlineColourId, lightOr (skin.controls.accent, b.accent));
    setColour (juce::ComboBox::arrowColourId, lightOr (skin.controls.accent, b.accent));
    setColour (juce::ComboBox::textColourId, lightOr (skin.controls.accent, b.text));
    // The skin already carries menu colours for light and dark, so these four need no choice.
    setColour (juce::PopupMenu::backgroundColourId, skin.menu.background);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, skin.menu.highlightedBackground);
    setColour (juce::PopupMenu::textColourId, skin.menu.text);
    setColour (juce::PopupMenu::highlightedTextColourId, skin.menu.highlightedText);
    setColour (juce::GroupComponent::outlineColourId, b.outline);
    setColour (juce::Slider::textBoxBackgroundColourId, lightOr (skin.controls.fieldBackground, b.fieldBackground));
    // withAlpha replaces the accent's own alpha, so the outline is 60% opaque whatever the theme's
    // accent carries.
    setColour (juce::Slider::textBoxOutlineColourId, lightOr (skin.controls.fieldOutline, b.accent.withAlpha (0.6f)));
    setColour (juce::Slider::textBoxTextColourId, lightOr (skin.controls.text, b.text));
    setColour (juce::Slider::textBoxHighlightColourId, lightOr (skin.menu.highlightedBackground, b.accent.withAlpha (0.45f)));
    // The text editor ids repeat the slider text box choices above; change them in pairs, so a
    // value being typed keeps the look of its box.
    setColour (juce::TextEditor::textColourId, lightOr (skin.controls.text, b.text));
    setColour (juce::TextEditor::backgroundColourId, lightOr (skin.controls.fieldBackground, b.fieldBackground));
    setColour (juce::TextEditor::outlineColourId, lightOr (skin.controls.fieldOutline, b.accent.withAlpha (0.6f)));
    setColour (juce::TextEditor::highlightColourId, lightOr (skin.menu.highlightedBackground, b.accent.withAlpha (0.45f)));
    setColour (juce::TextEditor::highlightedTextColourId, lightOr (skin.controls.text, juce::Colours::white));
    setColour (juce::BubbleComponent::backgroundColourId, lightOr (skin.controls.accent.darker (0.12f), juce::Colour (0xff111317)));
    setColour (juce::BubbleComponent::outlineColourId, lightOr (skin.controls.accent, b.accent.withAlpha (0.72f)));
}

juce::BorderSize<int> CustomLookAndFeel::getLabelBorderSize (juce::Label& label)
{
    const auto own = label.getBorderSize();
    int pad = (int) label.getProperties().getWithDefault ("ombrixLabelPadPx", 0);
    // Only a label with zero on all four sides gets the default inset; one non-zero side is enough
    // to skip it. With no border and a property of 3, each side becomes 3 + 1 = 4.
    if (own.getTop() == 0 && own.getLeft() == 0 && own.getBottom() == 0 && own.getRight() == 0)
        pad += defaultLabelPadPx;
    // The clamp limits the added padding, not the total: a border of 5 with a property of 20 gives
    // 5 + 8 = 13. A negative property cannot shrink the label's own border.
    pad = juce::jlimit (0, 8, pad);
    return { own.getTop() + pad, own.getLeft() + pad, own.getBottom() + pad, own.getRight() + pad };
}

juce::Typeface::Ptr CustomLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // A null face means the font is not an embedded one, and JUCE's own lookup takes over.
    if (auto face = EmbeddedFonts::typefaceFor (font))
        return face;
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}
} // namespace OMBRIX::UI
