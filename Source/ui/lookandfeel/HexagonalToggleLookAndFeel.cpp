/*
 * Paints buttons as regular hexagons with a line icon, one look for toggles and one for ordinary
 * buttons. Both start from the same inset frame, which fixes the hexagon's centre and radius and
 * also the icon's place, so a change to the frame moves hexagon and icon together. The accent
 * comes from the look of the button's parent at paint time, so nothing is cached and a change of
 * theme shows at the next repaint.
 */
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"

#include "ui/common/Geometry.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
struct HexFrame
{
    float innerWidth, innerHeight, radius;
};

// Takes 2 px off each side, leaving room for strokes centred on the hexagon's edge. A 40 x 30
// button gives 36 x 26 and a radius of 13. Sides under 4 px become 0, never negative.
HexFrame hexFrame (float w, float h) noexcept
{
    const auto iw = std::max (0.0f, w - 4.0f), ih = std::max (0.0f, h - 4.0f);
    return { iw, ih, std::min (iw, ih) / 2.0f };
}

juce::PathStrokeType sharpStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}
} // namespace

// The comparison is exact and case-sensitive. An unknown text yields an empty path, which
// drawToggleButton takes as the sign to draw no icon.
juce::Path buildEngineGlyphPath (const juce::String& text, juce::Rectangle<float> box)
{
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    juce::Path p;
    if (text == "VA")
    {
        p.startNewSubPath (x, y + h / 2);
        p.lineTo (x + w / 2, y);
        p.lineTo (x + w / 2, y + h);
        p.lineTo (x + w, y + h / 2);
    }
    else if (text == "WT")
    {
        p.startNewSubPath (x, y + h / 2);
        // The control points lie on the box's top and bottom, but a quadratic curve goes only
        // halfway to them, so the wave fills the middle half of the height.
        p.quadraticTo (x + w / 4, y, x + w / 2, y + h / 2);
        p.quadraticTo (x + 3 * w / 4, y + h, x + w, y + h / 2);
    }
    else if (text == "FORGE")
    {
        p.startNewSubPath (x, y);
        p.lineTo (x + w / 2, y + h);
        p.lineTo (x + w, y);
    }
    return p;
}

juce::Path makeButtonHexagon (float width, float height)
{
    const auto f = hexFrame (width, height);
    // Pointing left and right, traced from the corner 30 degrees left of up.
    return regularPolygon (6, { f.innerWidth / 2.0f + 2.0f, f.innerHeight / 2.0f + 2.0f }, f.radius, -juce::MathConstants<float>::pi / 6.0f);
}

juce::Colour hexButtonAccent (const juce::Component& button)
{
    // Asks the parent because the button's own look is one of the plain ones here, whose thumb
    // colour is not set to the theme's. The fixed alpha replaces any alpha the theme colour
    // carries.
    const auto* parent = button.getParentComponent();
    const auto accent = parent != nullptr ? parent->getLookAndFeel().findColour (juce::Slider::thumbColourId) : juce::Colour (0xffff8c00);
    return accent.withAlpha ((juce::uint8) 178);
}

void HexagonalToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto hexagon = makeButtonHexagon (w, h);
    const bool on = button.getToggleState();
    const juce::Colour grey (0xff808080);

    if (on)
    {
        g.setColour (hexButtonAccent (button));
        g.fillPath (hexagon);
    }
    else
    {
        g.setColour (grey);
        g.strokePath (hexagon, sharpStroke (1.5f));
    }

    const auto f = hexFrame (w, h);
    // The icon's box is the inner frame moved in by 0.45 of the radius on every side. For a 40 x
    // 30 button it starts at 7.85 and measures 24.3 x 14.3.
    const auto e = 2.0f + 0.45f * f.radius;
    const auto c = std::max (0.0f, f.innerWidth - 0.9f * f.radius);
    const auto d = std::max (0.0f, f.innerHeight - 0.9f * f.radius);
    const auto text = button.getButtonText();

    const auto icon = buildEngineGlyphPath (text, { e, e, c, d });
    if (icon.isEmpty())
        return;

    g.setColour (on ? juce::Colours::white : grey.brighter (0.8f));
    g.strokePath (icon, sharpStroke (1.5f));
}

void IconicHexLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto hexagon = makeButtonHexagon (w, h);
    const auto accent = hexButtonAccent (button);

    // Pressed wins over hovered. Only the fill changes with the state; the border below keeps the
    // plain accent.
    g.setColour (down ? accent.darker (0.3f) : highlighted ? accent.brighter (0.2f)
                                                           : accent);
    g.fillPath (hexagon);

    const auto f = hexFrame (w, h);
    const auto from = 2.0f + 0.5f * f.radius;
    // Works out to the vertical middle of the button. At 40 x 30 the arch runs from x = 8.5 to
    // 31.5 at y = 15, with its control point at y = 8.5 and so its top at 11.75.
    const auto mid = std::max (0.0f, f.innerHeight - f.radius) / 2.0f + from;
    const auto span = std::max (0.0f, f.innerWidth - f.radius);
    juce::Path arch;
    arch.startNewSubPath (from, mid);
    arch.quadraticTo (from + span / 2.0f, from, from + span, mid);
    g.setColour (juce::Colour (0xff0d2c54));
    g.strokePath (arch, sharpStroke (2.0f));

    // Drawn over the fill with a translucent accent, so the inner half of the border overlaps the
    // fill and looks denser, while the outer half uses up the 2 px inset.
    g.setColour (accent);
    g.strokePath (hexagon, sharpStroke (4.0f));
}
} // namespace OMBRIX::UI
