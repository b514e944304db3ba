/*
 * Paints a hexagonal badge with one of four stroked glyphs inside it and a rim on top. The setters
 * store their value and request a repaint, while paint works out all geometry from the current
 * component size and asks makeGlyph for the path, so nothing has to be refreshed on a resize.
 */
#include "ui/visualisers/VaWaveformDisplay.h"

#include "ui/common/Geometry.h"
#include "ui/visualisers/VisualColours.h"

namespace OMBRIX::UI
{
void VaWaveformDisplay::setWaveShape (int newShape)
{
    if (newShape != shape)
    {
        shape = newShape;
        repaint();
    }
}

void VaWaveformDisplay::setColours (const VaWaveformColours& newColours)
{
    colours = newColours;
    repaint();
}

juce::Path VaWaveformDisplay::makeGlyph (int glyphShape, juce::Point<float> c, float g)
{
    juce::Path p;
    switch (glyphShape)
    {
        case 1:
            p.startNewSubPath (c.x - g, c.y);
            p.lineTo (c.x - g, c.y - g);
            p.lineTo (c.x, c.y - g);
            p.lineTo (c.x, c.y + g);
            p.lineTo (c.x + g, c.y + g);
            p.lineTo (c.x + g, c.y);
            break;
        case 2:
            p.startNewSubPath (c.x - g, c.y);
            // A quadratic curve reaches only half the height of its control point, so each half
            // wave peaks g / 2 away from the centre line.
            p.quadraticTo (c.x - g * 0.5f, c.y - g, c.x, c.y);
            p.quadraticTo (c.x + g * 0.5f, c.y + g, c.x + g, c.y);
            break;
        case 0:
        case 3:
            // The corners all lie at distance g from c (0.866 is about the square root of 3/4), so
            // the quarter turn for shape 0 keeps the glyph centred.
            p.addTriangle (c.x, c.y - g, c.x - 0.866f * g, c.y + 0.5f * g, c.x + 0.866f * g, c.y + 0.5f * g);
            if (glyphShape == 0) // the saw: the triangle turned a quarter so it points right
                p.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, c.x, c.y));
            break;
        default:
            break;
    }
    return p;
}

void VaWaveformDisplay::paint (juce::Graphics& g)
{
    const juce::Point<float> c ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);
    const auto R = (float) juce::jmin (getWidth(), getHeight()) * 0.5f * 0.81f;
    const auto hexagon = flatTopHexagon (c, R);
    {
        // The clip ends with this scope; the rim is stroked after it, otherwise the outer half of
        // its width would be cut off.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (hexagon);
        g.setColour (colours.background);
        g.fillPath (hexagon);
        const auto glyph = makeGlyph (shape, c, 0.35f * R);
        if (! glyph.isEmpty())
        {
            const auto stroke = [&g, &glyph] (juce::Colour colour, float width)
            {
                g.setColour (colour);
                g.strokePath (glyph, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            };
            // Widest first: each narrower stroke covers the middle of the one before, leaving its
            // edges visible.
            stroke (colours.accent, 8.0f);
            stroke (colours.glow, 2.0f);
            stroke (colours.trace, 1.8f);
        }
    }
    g.setColour (colours.secondTrace);
    g.strokePath (hexagon, juce::PathStrokeType (1.5f));
}
} // namespace OMBRIX::UI
