// The header's menu look: the popup menus it opens and the flat bodies of
// its small buttons. Its colours start as fixed dark defaults and follow
// the skin once the header applies a theme.
#include "ui/editor/header/HeaderPanel.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/StockTextDrawing.h"
#include "ui/lookandfeel/PopupMenuDrawing.h"
#include "ui/lookandfeel/SkinPaletteNames.h"

#include <algorithm>

namespace OMBRIX::UI
{
// The drawing methods read these colours back through findColour, so applyPalette only has to
// overwrite the same five ids to restyle the menus.
HeaderPanel::OmbrixMenuLookAndFeel::OmbrixMenuLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff111317));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xffd3d7dd));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffd86a00));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff145077));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
}

// The accent comes from the caller and not from the palette. It is stored as the header text
// colour, which also serves the menu background's accent and the tick mark.
void HeaderPanel::OmbrixMenuLookAndFeel::applyPalette (const SkinPalette& palette, juce::Colour accent)
{
    const HeaderSkinColours skin (palette);
    setColour (juce::PopupMenu::backgroundColourId, skin.menuBackground);
    setColour (juce::PopupMenu::textColourId, skin.menuText);
    setColour (juce::PopupMenu::headerTextColourId, accent);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, skin.menuHighlight);
    setColour (juce::PopupMenu::highlightedTextColourId, skin.menuHighlightedText);
}

void HeaderPanel::OmbrixMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    MenuPaintStyle style;
    style.menu.background = findColour (juce::PopupMenu::backgroundColourId);
    // The alpha 0x1f is 31 of 255, about 12%. This white, like the separator's, is fixed and does
    // not follow the skin.
    style.frame = juce::Colours::white.withAlpha ((juce::uint8) 0x1f);
    style.accent = findColour (juce::PopupMenu::headerTextColourId);
    paintMenuBackground (g, width, height, style);
}

// The unnamed parameters, the shortcut text and the icon, are not drawn.
void HeaderPanel::OmbrixMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                            bool isSeparator, bool isActive, bool isHighlighted,
                                                            bool isTicked, bool hasSubMenu, const juce::String& text,
                                                            const juce::String&, const juce::Drawable*,
                                                            const juce::Colour* textColour)
{
    if (isSeparator)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        // The line lies on the top row of the area, 5 px in from each side, and vanishes when the
        // area is 10 px wide or less.
        g.fillRect (area.getX() + 5, area.getY(), std::max (0, area.getWidth() - 10), 1);
        return;
    }

    const juce::Rectangle<int> r (area.getX() + 2, area.getY() + 2, std::max (0, area.getWidth() - 4),
                                  std::max (0, area.getHeight() - 4));

    // An inactive item gets no highlight fill, though its text below still takes the highlighted
    // colour, dimmed.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
    }

    // The highlight colour overrides a colour given for the item. For an inactive item the alpha
    // is then replaced by 0x99, which is 60%.
    auto colour = isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                                : (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));
    if (! isActive)
        colour = colour.withAlpha ((juce::uint8) 0x99);

    g.setColour (colour);
    g.setFont (getPopupMenuFont());
    // With the 2 px gap around r, the text starts 10 px into the area: an area 200 px wide leaves
    // 180 px for it.
    g.drawFittedText (text, r.getX() + 8, r.getY(), std::max (0, r.getWidth() - 16), r.getHeight(),
                      juce::Justification::centredLeft, 1);

    if (hasSubMenu)
    {
        // The arrow is centred in the last 18 px of the row, so a right edge at 198 puts its
        // centre at 189. It uses the text colour still set from above.
        const auto cx = (float) r.getRight() - (float) std::min (r.getWidth(), 18) / 2.0f;
        const auto cy = (float) r.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (cx - 3.0f, cy - 4.0f, cx - 3.0f, cy + 4.0f, cx + 4.0f, cy);
        g.fillPath (arrow);
    }

    if (isTicked)
    {
        // A tick is shown as a 3 px bar at the left edge, inside the 8 px kept free before the
        // text.
        g.setColour (findColour (juce::PopupMenu::headerTextColourId));
        g.fillRect (r.getX(), r.getY() + 4, 3, std::max (0, r.getHeight() - 8));
    }
}

void HeaderPanel::OmbrixMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                     const juce::String& name)
{
    paintMenuSectionHeader (g, area, name, findColour (juce::PopupMenu::headerTextColourId));
}

void HeaderPanel::NavButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The text colour is chosen against wellTop and wellBottom because the label stands on the
    // well the header paints. The hover and down flags are ignored, since the header draws those
    // marks itself.
    drawButtonWords (g, button, getTextButtonFont (button, button.getHeight()), readableButtonTextColour (button, { wellTop, wellBottom }));
}

juce::Font HeaderPanel::OmbrixMenuLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A button 20 px high gets a size of 12, and the cap of 16 applies from about 26.7 px up.
    return ombrix::makeRajdhaniFont (std::min (16.0f, (float) buttonHeight * 0.6f));
}

juce::Font HeaderPanel::OmbrixMenuLookAndFeel::getPopupMenuFont()
{
    return ombrix::makeRajdhaniFont (16.0f);
}
} // namespace OMBRIX::UI
