#include "ui/arp/ArpLaneMeter.h"

#include "ui/arp/ArpDrawing.h"
#include "ui/arp/ArpFont.h"
#include "ui/lookandfeel/ColourAlpha.h"

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;

juce::Colour alphaByte (juce::Colour c, int a)
{
    return c.withAlpha ((juce::uint8) a);
}

juce::Colour times (juce::Colour c, float f)
{
    return scaleColourAlpha (c, f);
}
} // namespace

float laneMeterTravel (float rowHeight) noexcept
{
    const auto t0 = juce::jmax (0.0f, rowHeight - 8.0f);
    return juce::jmax (0.0f, t0 - juce::jmin (t0, 25.0f) - 10.0f);
}

void drawArpLaneMeter (juce::Graphics& g, juce::Rectangle<float> r, const ArpLaneMeter& m, const ArpPalette& P)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const juce::Rectangle<float> well (x + 3.5f, y + 2.0f, juce::jmax (0.0f, w - 7.0f), juce::jmax (0.0f, h - 4.0f));
    drawArpWell (g, well, P, 3.0f);
    const auto p = juce::jlimit (0.0f, 1.0f, m.position);

    const auto tx = x + 4.0f + juce::jmax (0.0f, w - 8.0f) * 0.5f - 4.5f;
    const auto ty = y + 9.0f;
    const auto t0 = juce::jmax (0.0f, h - 8.0f);
    const auto T = laneMeterTravel (h);

    g.setColour (times (P[E::shadow], 0.82f));
    g.fillRoundedRectangle (tx - 2.0f, ty - 2.5f, 13.0f, juce::jmax (0.0f, T + 5.0f), 4.0f);
    g.setColour (P[E::wellDeep].darker (0.34f));
    g.fillRoundedRectangle (tx, ty, 9.0f, T, 3.2f);
    g.setColour (times (P[E::shade], 0.86f));
    g.drawRoundedRectangle (tx + 0.5f, ty + 0.5f, 8.0f, juce::jmax (0.0f, T - 1.0f), 3.0f, 0.8f);

    const auto b = ty + 4.0f, c = ty + T - 4.0f;
    const auto d = c + (b - c) * p, mid = (b + c) * 0.5f;
    const auto accent = m.selected ? P[E::accentLight] : P[E::accent];

    g.setColour (alphaByte (P[E::accent], 51));
    g.fillRect (tx + 3.85f, b, 1.3f, c - b);
    const auto top = m.bipolar ? juce::jmin (mid, d) : d;
    const auto bottom = m.bipolar ? juce::jmax (mid, d) : c;
    g.setColour (alphaByte (accent, 199));
    g.fillRect (tx + 3.6f, top, 1.8f, juce::jmax (1.0f, bottom - top));

    for (int i = 0; i <= 8; ++i)
    {
        const auto ty2 = b + (c - b) * (float) i / 8.0f;
        const bool major = i % 4 == 0;
        auto length = major ? 6.5f : 3.5f;
        auto colour = major ? alphaByte (P[E::text], 199) : times (P[E::rule], 0.74f);
        if (m.bipolar && i == 4)
        {
            length = 4.5f;
            colour = alphaByte (P[E::accentLight], 230);
        }
        const auto thickness = major ? 0.85f : 0.55f;
        g.setColour (colour);
        g.drawLine (tx - length - 2.0f, ty2, tx - 2.0f, ty2, thickness);
        g.drawLine (tx + 11.0f, ty2, tx + 11.0f + length, ty2, thickness);
    }

    g.setFont (makeRajdhaniFontKerned (6.9f, juce::Font::bold, 0.0f));
    g.setColour (alphaByte (P[E::textDim], 224));
    const auto labelWidth = juce::roundToInt (juce::jmax (10.0f, well.getRight() - tx - 20.0f));
    for (const auto& [text, at] : { std::pair { m.labels.top, b }, std::pair { m.labels.middle, mid }, std::pair { m.labels.bottom, c } })
        g.drawFittedText (text, juce::roundToInt (tx + 18.0f), juce::roundToInt (at - 5.0f), labelWidth, 10,
                          juce::Justification::centredLeft, 1);

    const juce::Rectangle<float> handle (tx - 7.5f, d - 9.0f, 24.0f, 18.0f);
    const auto hx = handle.getX(), hy = handle.getY();
    g.setColour (times (P[E::shadow], 0.86f));
    g.fillPath (makeArpChamferPath ({ hx - 1.2f, hy + 1.0f, 26.4f, 20.0f }, 3.2f));
    const auto body = makeArpChamferPath (handle, 3.0f);
    juce::ColourGradient fill (P[E::surface].brighter (0.06f), hx + 12.0f, hy, P[E::surfaceDeep].darker (0.08f), hx + 12.0f, hy + 18.0f, false);
    fill.addColour (0.46, P[E::surface].interpolatedWith (P[E::surfaceDeep], 0.34f));
    g.setGradientFill (fill);
    g.fillPath (body);
    g.setColour (times (P[E::bevelLight], m.hovered || m.dragging ? 0.98f : 0.86f));
    g.strokePath (body, juce::PathStrokeType (m.dragging ? 1.05f : 0.75f));
    g.setColour (times (P[E::sheen], 0.92f));
    g.drawLine (hx + 5.0f, hy + 2.0f, hx + 19.0f, hy + 2.0f, 0.75f);
    g.setColour (accent.withAlpha (m.selected || m.dragging ? 0.98f : m.hovered ? 0.95f
                                                                                : 0.9f));
    g.fillRoundedRectangle (hx + 4.0f, hy + 7.6f, 16.0f, 2.8f, 1.2f);
    if (m.dragging)
    {
        g.setColour (alphaByte (accent, 56));
        g.drawRoundedRectangle (hx - 2.0f, hy - 1.5f, 28.0f, 21.0f, 3.5f, 1.0f);
    }

    const auto boxHeight = juce::jmin (t0, 23.0f);
    const juce::Rectangle<float> box (x + 5.0f, y + 5.5f + t0 - boxHeight, juce::jmax (0.0f, juce::jmax (0.0f, w - 8.0f) - 2.0f),
                                      juce::jmax (0.0f, boxHeight - 3.0f));
    g.setColour (times (P[E::shadow], 0.78f));
    g.fillRoundedRectangle (box.expanded (1.0f), 2.5f);
    g.setColour (P[E::wellDeep].darker (0.2f));
    g.fillRoundedRectangle (box, 2.2f);
    g.setColour (m.selected ? alphaByte (P[E::accentLight], 209) : times (P[E::hairline], 0.88f));
    g.drawRoundedRectangle (box, 2.2f, m.selected ? 0.95f : 0.65f);
    g.setFont (makeRajdhaniFontKerned (8.2f, juce::Font::bold, 0.015f));
    g.setColour (alphaByte (P[E::accentLight], m.selected ? 250 : 240));
    g.drawFittedText (m.valueText, juce::roundToInt (box.getX()) + 2, juce::roundToInt (box.getY()),
                      juce::jmax (0, juce::roundToInt (box.getWidth()) - 4), juce::jmax (0, juce::roundToInt (box.getHeight())),
                      juce::Justification::centred, 1);

    if (m.selected)
    {
        g.setColour (alphaByte (P[E::accentLight], 87));
        g.drawRoundedRectangle (well.getX() + 0.5f, well.getY() + 0.5f, juce::jmax (0.0f, well.getWidth() - 1.0f),
                                juce::jmax (0.0f, well.getHeight() - 1.0f), 3.0f, 0.8f);
    }
}
} // namespace OMBRIX::UI
