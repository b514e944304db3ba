/*
 * Draws a fixed 400 x 100 logo into an image once, at construction, and from then on only scales
 * that image, so a repaint costs one image draw and no path or text work.
 */
#include "ui/controls/LogoPanel.h"

#include <cmath>

namespace OMBRIX::UI
{
LogoPanel::LogoPanel() : logoImage (juce::Image::ARGB, 400, 100, true)
{
    juce::Graphics g (logoImage);
    const auto emblem = juce::Colour::fromString ("#ffFF8C00");

    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        // The angle turns clockwise from straight up: k = 0 gives (35, 25) and k = 3 gives (35,
        // 75), each 25 px from the centre (35, 50).
        const auto a = (float) k * juce::MathConstants<float>::pi / 3.0f;
        const juce::Point<float> vertex (35.0f + 25.0f * std::sin (a), 50.0f - 25.0f * std::cos (a));
        if (k == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();
    // The cast picks the 0..255 overload of withAlpha; a float would be read as 0..1.
    g.setColour (emblem.withAlpha ((juce::uint8) 76));
    g.strokePath (hexagon, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    juce::Path triangle;
    triangle.addTriangle (35.0f, 30.0f, 52.0f, 60.0f, 18.0f, 60.0f);
    g.setColour (emblem);
    g.fillPath (triangle);

    g.setColour (juce::Colour (0xfff5f5f5));
    g.setFont (juce::Font ("Verdana", "Bold", 50.0f));
    g.drawText ("OMBRIX", 75, 20, 250, 60, juce::Justification::left, true);

    g.setColour (juce::Colour (0x99f5f5f5));
    g.setFont (juce::Font ("Verdana", "Regular", 12.0f));
    g.drawText ("SYNTHESIZER", 235, 65, 150, 20, juce::Justification::left, true);
}

void LogoPanel::paint (juce::Graphics& g)
{
    if (logoImage.isValid())
        g.drawImage (logoImage, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
} // namespace OMBRIX::UI
