/*
 * Paints a menu's body, items and section headers from the colours handed in, using fixed pixel
 * insets. Nothing here saves the graphics state, so the last colour and font set remain in the
 * context afterwards.
 */
#include "ui/lookandfeel/PopupMenuDrawing.h"
#include "ui/common/Fonts.h"

#include <algorithm>

namespace OMBRIX::UI
{
void paintMenuBackground (juce::Graphics& g, int width, int height, const MenuPaintStyle& style)
{
    g.fillAll (style.menu.background);
    g.setColour (style.frame);
    g.drawRect (0, 0, width, height, 1);
    g.setColour (style.accent);
    // Painted after the frame, so the bar covers the frame's left edge.
    g.fillRect (0, 0, 2, height);
}

void paintMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                    bool isTicked, bool hasSubMenu, const juce::String& text, const juce::Colour* textColour,
                    const juce::Font& font, const MenuPaintStyle& style)
{
    if (isSeparator)
    {
        g.setColour (style.menu.separator);
        g.fillRect (area.getX() + 5, area.getY(), std::max (0, area.getWidth() - 10), 1);
        return;
    }

    // The 2 px inset on every side leaves a 4 px gap between the highlights of two adjoining rows.
    const juce::Rectangle<int> r (area.getX() + 2, area.getY() + 2, std::max (0, area.getWidth() - 4), std::max (0, area.getHeight() - 4));

    // Order of precedence: the highlight colour of an active item, then the item's own colour
    // where the style honours it, then the accent for a ticked item, then the menu's text colour.
    juce::Colour colour = isTicked ? style.accent : style.menu.text;
    if (isHighlighted && isActive)
    {
        g.setColour (style.menu.highlightedBackground);
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
        colour = style.menu.highlightedText;
    }
    else if (style.honourTextColour && textColour != nullptr)
    {
        colour = *textColour;
    }

    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (text, r.getX() + 8, r.getY(), std::max (0, r.getWidth() - 16), std::max (0, r.getHeight()),
                      juce::Justification::centredLeft, 1);

    if (isTicked)
    {
        g.setColour (style.accent);
        g.fillRect (r.getX(), r.getY() + 4, 3, r.getHeight() - 8);
        // The tick bar keeps the accent even on a highlighted row; the text colour comes back here
        // because the arrow below is filled with it.
        g.setColour (colour);
    }

    if (hasSubMenu)
    {
        // The arrow is centred in the last 18 px: for an area at x 0 and 200 px wide, r spans 2 to
        // 198, cx is 189 and the arrow runs from 186 to 193.
        const auto zone = (float) std::min (r.getWidth(), 18);
        const auto cx = (float) r.getX() + (float) r.getWidth() - zone + zone * 0.5f;
        const auto cy = (float) r.getY() + (float) r.getHeight() * 0.5f;
        juce::Path arrow;
        arrow.addTriangle (cx - 3.0f, cy - 4.0f, cx - 3.0f, cy + 4.0f, cx + 4.0f, cy);
        g.fillPath (arrow);
    }
}

void paintMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& name, juce::Colour colour)
{
    g.setColour (colour);
    auto font = ombrix::makeRajdhaniFont (13.0f, juce::Font::bold);
    // The factor is relative to the font height, so it adds about 1 px between letters at 13.
    font.setExtraKerningFactor (0.08f);
    g.setFont (font);
    g.drawFittedText (name.toUpperCase(), area.getX() + 8, area.getY(), std::max (0, area.getWidth() - 16), std::max (0, area.getHeight()),
                      juce::Justification::centredLeft, 1);
    g.fillRect (area.getX() + 6, area.getY() + area.getHeight() - 1, area.getWidth() - 12, 1);
}
} // namespace OMBRIX::UI
