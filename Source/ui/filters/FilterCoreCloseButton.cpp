/*
 * Sets up a mouse-only button with a tooltip and a hand cursor, and paints it as two crossing
 * strokes that light up while it is hovered or pressed.
 */
#include "ui/filters/FilterCoreCloseButton.h"

#include "ui/filters/FilterCoreLayout.h"

namespace OMBRIX::UI
{
FilterCoreCloseButton::FilterCoreCloseButton()
    : juce::Button ("Close")
{
    setTooltip ("Back to the Synth page");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
}

void FilterCoreCloseButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const FilterCoreColours colours;
    const auto lit = highlighted || down;
    // Takes the reach off again, so the drawing expects bounds already enlarged by it: 30 x 32
    // leaves the 22 x 24 box at (4, 4).
    const auto cross = getLocalBounds().reduced (FilterCoreLayout::closeReach).toFloat();

    if (lit)
    {
        g.setColour (colours.hoverFill);
        g.fillRoundedRectangle (cross, 3.0f);
    }

    // The drawn cross spans (7, 7) .. (15, 15) of its 22 x 24 box.
    const auto origin = cross.getTopLeft();
    g.setColour (lit ? colours.accentA : colours.textLabel);
    g.drawLine (origin.x + 7.0f, origin.y + 7.0f, origin.x + 15.0f, origin.y + 15.0f, 1.4f);
    g.drawLine (origin.x + 15.0f, origin.y + 7.0f, origin.x + 7.0f, origin.y + 15.0f, 1.4f);
}
} // namespace OMBRIX::UI
