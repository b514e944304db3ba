// The canonical look's alert box: JUCE's own drawing, with the icon no
// larger than the room above the window's first field or box.
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
/** The top of the window's first field, box or other component beside its buttons and the label that
    reads its message to accessibility clients; the window's height when it has none. */
int topOfFirstField (const juce::AlertWindow& alert)
{
    auto top = alert.getHeight();
    for (auto* child : alert.getChildren())
        if (child->isVisible() && child->getHeight() > 0 && dynamic_cast<juce::Button*> (child) == nullptr
            && dynamic_cast<juce::Label*> (child) == nullptr)
            top = std::min (top, child->getY());
    return top;
}
} // namespace

void CanonicalMenuLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                             juce::TextLayout& textLayout)
{
    constexpr auto cornerSize = 4.0f;
    constexpr auto iconWidth = 80;
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    auto iconSize = std::min (iconWidth + 50, bounds.getHeight() + 20);
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = std::min (iconSize, textArea.getHeight() + 50);
    // The icon starts a tenth of its size above and left of the corner: its bottom (nine tenths down)
    // stays 4 px above the first field.
    iconSize = std::max (0, std::min (iconSize, (topOfFirstField (alert) - 4) * 10 / 9));
    const juce::Rectangle<int> iconRect (iconSize / -10, iconSize / -10, iconSize, iconSize);

    auto iconSpaceUsed = 0;
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon && iconSize > 0)
    {
        juce::Path icon;
        char character;
        juce::uint32 colour;
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            character = '!';
            icon.addTriangle ((float) iconRect.getX() + (float) iconRect.getWidth() * 0.5f, (float) iconRect.getY(), (float) iconRect.getRight(),
                              (float) iconRect.getBottom(), (float) iconRect.getX(), (float) iconRect.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
            colour = 0x66ff2a00;
        }
        else
        {
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f).getARGB();
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
            icon.addEllipse (iconRect.toFloat());
        }

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText ({ (float) iconRect.getHeight() * 0.9f, juce::Font::bold }, juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                              (float) iconRect.getX(), (float) iconRect.getY(), (float) iconRect.getWidth(), (float) iconRect.getHeight(),
                              juce::Justification::centred, false);
        glyphs.createPath (icon);
        icon.setUsingNonZeroWinding (false);
        g.setColour (juce::Colour (colour));
        g.fillPath (icon);
        iconSpaceUsed = iconWidth;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    const juce::Rectangle<int> alertBounds (bounds.getX() + iconSpaceUsed, 30, bounds.getWidth(), bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, alertBounds.toFloat());
}
} // namespace OMBRIX::UI
