/*
 * Paints the whole EQ knob back to front on every call, straight into the given context. Radii are
 * multiples of scale around the centre, while strokes and dots also have a minimum size, so that
 * they stay visible on a small knob. The order matters wherever layers overlap, as with the glow
 * below the value arc.
 */
#include "ui/lookandfeel/OeqKnobDrawing.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

void disc (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}
} // namespace

void drawOeqKnob (juce::Graphics& g, juce::Point<float> c, float scale, float position, float startAngle, float endAngle,
                  bool disabled, bool pressed, const OeqColourSet& k)
{
    const auto enabled = ! disabled;

    g.setColour (k.scaled (42, 0.6f));
    disc (g, c.translated (0.0f, 3.0f * scale), 28.0f * scale);

    // Small knobs get fewer ticks, 11.25 degrees apart instead of 7.5, so that the marks don't run
    // together.
    const int ticks = scale <= 0.8f ? 32 : 48;
    const auto tickThickness = std::max (0.8f * scale, 0.6f);
    g.setColour (disabled ? k.scaled (43, 0.6f) : k[43]);
    for (int i = 0; i < ticks; ++i)
    {
        const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) ticks;
        g.drawLine ({ onCircle (c, 27.6f * scale, a), onCircle (c, 29.6f * scale, a) }, tickThickness);
    }

    const auto body = 26.5f * scale;
    g.setGradientFill (juce::ColourGradient::vertical (k[40], c.y - body, k[41], c.y + body));
    disc (g, c, body);

    const auto cap = 22.0f * scale;
    g.setColour (k[42]);
    // The ring's centre line lies 0.6 px outside the cap. At scale 2 the stroke is 2.4 px wide and
    // reaches 0.6 px inwards, which the cap's fill then covers.
    g.drawEllipse (c.x - cap - 0.6f, c.y - cap - 0.6f, 2.0f * (cap + 0.6f), 2.0f * (cap + 0.6f), std::max (1.2f * scale, 0.8f));
    g.setGradientFill (juce::ColourGradient::vertical (k[38], c.y - cap, k[39], c.y + cap));
    disc (g, c, cap);

    if (pressed && enabled)
    {
        g.setColour (k.scaled (27, 0.35f));
        g.drawEllipse (c.x - cap, c.y - cap, 2.0f * cap, 2.0f * cap, 1.0f);
    }

    // Clamping keeps the arc and pointer between the end angles: a position of 1.2 draws as 1.
    const auto p = juce::jlimit (0.0f, 1.0f, position);
    const auto valueAngle = startAngle + (endAngle - startAngle) * p;
    // Near zero there is no arc, as its rounded ends would still show as a dot at the start.
    if (position > 0.001f)
    {
        juce::Path arc;
        arc.addCentredArc (c.x, c.y, 20.4f * scale, 20.4f * scale, 0.0f, startAngle, valueAngle, true);
        const auto width = std::max (2.3f * scale, 1.2f);
        const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        if (enabled)
        {
            g.setColour (k.scaled (27, 0.65f));
            // The glow goes down first: at scale 1 it is 5.52 px wide under a 2.3 px arc, leaving
            // about 1.6 px visible on each side.
            g.strokePath (arc, juce::PathStrokeType (width * 2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        g.setColour (enabled ? k[45] : k[23]);
        g.strokePath (arc, stroke);
    }

    g.setColour (enabled ? k[46] : k[23]);
    g.drawLine ({ onCircle (c, 0.3f * cap, valueAngle), onCircle (c, 0.92f * cap, valueAngle) }, std::max (2.0f * scale, 1.1f));

    const auto dot = std::max (1.6f * scale, 0.9f);
    g.setColour (enabled ? k[45] : k[23]);
    disc (g, onCircle (c, 33.0f * scale, startAngle), dot);
    g.setColour (enabled ? k[47] : k[23]);
    disc (g, onCircle (c, 33.0f * scale, endAngle), dot);
}
} // namespace OMBRIX::UI
