/*
    Popup-menu drawing shared by the shared look and the canonical menu look:
    a flat body with a hairline frame and an accent bar down its left edge,
    rounded highlights, a tick bar for ticked items, a sub-menu arrow, and
    upper-case section headers with an underline. The two looks differ only
    in the colours they hand over and in whether an item's own text colour is
    honoured.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The colours and rule one look draws its menus with. */
struct MenuPaintStyle
{
    MenuColours menu;              ///< body, highlight, text and separator colours
    juce::Colour frame;            ///< the hairline around the body
    juce::Colour accent;           ///< accent bar, tick bar, ticked text and headers
    bool honourTextColour = false; ///< an item's own text colour wins over the menu's
};

/** The body, its frame and the 2 px accent bar along the left edge. */
void paintMenuBackground (juce::Graphics& g, int width, int height, const MenuPaintStyle& style);

/** One item (or separator) in its area; the text is fitted on one line in the font. */
void paintMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                    bool isTicked, bool hasSubMenu, const juce::String& text, const juce::Colour* textColour,
                    const juce::Font& font, const MenuPaintStyle& style);

/** A section header: the name in upper case, bold Rajdhani 13, over a 1 px underline. */
void paintMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& name, juce::Colour colour);
} // namespace OMBRIX::UI
