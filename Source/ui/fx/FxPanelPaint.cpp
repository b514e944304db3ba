/*
 * Builds the panels' hexagon lattice and cut-corner card outline as JUCE paths. The lattice
 * collects its hexagons in one path and strokes it twice, a dark pass and then a slightly offset
 * coloured one; the card function only returns its path, for the caller to fill or stroke.
 */
#include "ui/fx/FxPanelPaint.h"

#include <cmath>

namespace Vavavovuz
{
void drawHexLattice (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float s)
{
    // The loops below step by multiples of s, so a size of zero would never advance them.
    if (area.isEmpty() || s <= 0.0f)
        return;
    const float radius = s * 0.5f;
    const float hw = s * std::sqrt (3.0f) * 0.5f;
    juce::Path hexes;
    // Starts one size above the area and runs one past it so that cut hexagons fill the edges.
    // Nothing clips here, so strokes reach beyond the area unless the caller has set a clip.
    for (float cy = area.getY() - s; cy < area.getBottom() + s; cy += 0.75f * s)
    {
        const auto row = (int) ((cy - area.getY()) / (0.75f * s));
        const float shift = (row % 2 != 0) ? 0.5f * hw : 0.0f;
        for (float cx = area.getX() - hw + shift; cx < area.getRight() + hw; cx += 2.0f * hw)
        {
            for (int k = 0; k < 6; ++k)
            {
                const auto angle = (float) k * juce::MathConstants<float>::pi / 3.0f;
                const juce::Point<float> v (cx + std::cos (angle) * radius, cy - std::sin (angle) * radius);
                k == 0 ? hexes.startNewSubPath (v) : hexes.lineTo (v);
            }
            hexes.closeSubPath();
        }
    }
    // The cast picks the overload that takes alpha as 0..255 rather than 0..1; the division
    // truncates, so 51 gives 25.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (colour.getAlpha() / 2)));
    g.strokePath (hexes, juce::PathStrokeType (0.8f));
    g.setColour (colour);
    g.strokePath (hexes, juce::PathStrokeType (0.6f), juce::AffineTransform::translation (0.4f, 0.4f));
}

juce::Path makeCardChamferPath (juce::Rectangle<float> r, float limit)
{
    juce::Path p;
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return p;
    // A 100 x 40 card has a quarter side of 10: a limit of 8 cuts 8, a limit of 14 cuts 10.
    const float c = limit < 2.0f ? 2.0f : juce::jmin (0.25f * juce::jmin (r.getWidth(), r.getHeight()), limit);
    p.startNewSubPath (r.getX() + c, r.getY());
    p.lineTo (r.getRight() - c, r.getY());
    p.lineTo (r.getRight(), r.getY() + c);
    p.lineTo (r.getRight(), r.getBottom() - c);
    p.lineTo (r.getRight() - c, r.getBottom());
    p.lineTo (r.getX() + c, r.getBottom());
    p.lineTo (r.getX(), r.getBottom() - c);
    p.lineTo (r.getX(), r.getY() + c);
    p.closeSubPath();
    return p;
}
} // namespace Vavavovuz
