/*
 * Draws the base class's toggle first, then lays a hexagon over it while the button is hovered or
 * pressed.
 */
#include "ui/filters/AdvancedFilterLabelsToggleLookAndFeel.h"

namespace OMBRIX::UI
{
void AdvancedFilterLabelsToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    HexagonalToggleLookAndFeel::drawToggleButton (g, button, highlighted, down);

    if (! highlighted && ! down)
        return;

    // The 2-pixel margin leaves room for the stroke: a 24 by 24 button gives radius 10 about (12,
    // 12).
    const auto w = (float) juce::jmax (0, button.getWidth() - 4);
    const auto h = (float) juce::jmax (0, button.getHeight() - 4);
    const juce::Point<float> centre (w / 2.0f + 2.0f, h / 2.0f + 2.0f);
    const auto radius = juce::jmin (w, h) / 2.0f;

    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        // Starting 30 degrees left of vertical puts the first two corners level, so the top is
        // flat.
        const auto angle = juce::degreesToRadians (60.0f * (float) k - 30.0f);
        const juce::Point<float> vertex (centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle));
        if (k == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();

    const auto* parent = button.getParentComponent();
    // Asks the parent's look-and-feel, so a colour set on the parent component itself has no
    // effect.
    const auto colour = parent != nullptr ? parent->getLookAndFeel().findColour (juce::Slider::thumbColourId) : juce::Colour (0xffff8c00);

    if (down)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 41));
        g.fillPath (hexagon);
    }

    g.setColour (colour.withAlpha (down ? 0.92f : 0.48f));
    g.strokePath (hexagon, juce::PathStrokeType (down ? 1.8f : 1.2f));
}
} // namespace OMBRIX::UI
