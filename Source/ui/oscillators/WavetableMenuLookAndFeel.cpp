/*
 * Paints popup lists with an accent stripe and tick bar, and sizes their items to the text. JUCE
 * asks for the ideal item size first, then paints the background and each row in the space it
 * assigned. Both steps use getPopupMenuFont, so measured and drawn text agree.
 */
#include "ui/oscillators/WavetableMenuLookAndFeel.h"

namespace OMBRIX::UI
{
int wavetableMenuItemWidth (int textWidth) noexcept
{
    // Adds 54 px for margins and marks, then clamps: text of 20 px gives 88, 100 gives 154 and 320
    // gives 360.
    return juce::jlimit (88, 360, textWidth + 54);
}

WavetableMenuLookAndFeel::WavetableMenuLookAndFeel() : CustomLookAndFeel (ThemeID::black) {}

void WavetableMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (isColourSpecified (juce::PopupMenu::backgroundColourId) ? findColour (juce::PopupMenu::backgroundColourId)
                                                                       : juce::Colours::black);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.drawRect (0, 0, width, height, 1);
    g.setColour (getSkinPalette().menu.accent.withAlpha (0.85f));
    g.fillRect (0, 0, 2, height);
}

void WavetableMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                                  bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                                  const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        g.fillRect (area.getX() + 5, area.getY(), juce::jmax (area.getWidth() - 10, 0), 1);
        return;
    }

    const juce::Rectangle<int> r (area.getX() + 2, area.getY() + 2, juce::jmax (area.getWidth() - 4, 0), juce::jmax (area.getHeight() - 4, 0));
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
    }
    const auto textColour = findColour (isHighlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);
    g.setColour (textColour);

    auto textRight = r.getRight();
    if (hasSubMenu)
    {
        // Reserves the row's last 24 px for the arrow, or the whole row if it is narrower. For an
        // area 200 px wide starting at 0, the row spans 2 to 198, the strip starts at 174 and the
        // text gets 10 to 170.
        const auto strip = r.withTrimmedLeft (r.getWidth() - juce::jmin (r.getWidth(), 24)).toFloat();
        const auto c = strip.getCentre();
        juce::Path arrow;
        arrow.addTriangle (c.x - 3.0f, c.y - 4.0f, c.x - 3.0f, c.y + 4.0f, c.x + 4.0f, c.y);
        g.fillPath (arrow);
        textRight = (int) strip.getX();
    }
    g.setFont (getPopupMenuFont());
    const auto left = r.getX() + 8;
    g.drawFittedText (text, left, r.getY(), juce::jmax (textRight - 4 - left, 0), r.getHeight(), juce::Justification::centredLeft, 1);

    if (isTicked)
    {
        g.setColour (getSkinPalette().menu.accent);
        g.fillRect (r.getX(), r.getY() + 4, 3, r.getHeight() - 8);
    }
}

void WavetableMenuLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                          int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // Half the standard height, but at least 4 px: 20 gives 10, while 9 halves to 4 and a zero
        // height also gives 4.
        idealHeight = standardMenuItemHeight / 2 < 5 ? 4 : standardMenuItemHeight / 2;
        return;
    }
    idealWidth = wavetableMenuItemWidth (juce::roundToInt (getPopupMenuFont().getStringWidthFloat (text)));
    idealHeight = juce::jmax (standardMenuItemHeight, 20);
}
} // namespace OMBRIX::UI
