/*
 * Paints one button of the source rail: a plate behind, then an icon, then a single-line label.
 * The toggle state outranks hover and press for the plate and the colours. The icon comes from
 * drawSourceIcon, a free function that needs only an area, a colour and an index, and builds its
 * shapes from fractions of that area so they scale with it.
 */
#include "ui/presetbrowser/SourceRailButton.h"

#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;
using OMBRIX::UI::opaque;

namespace
{
constexpr int kPackGlyph = 13;
} // namespace

SourceRailButton::SourceRailButton (const juce::String& buttonText, int icon, const juce::String& shownText)
    : juce::TextButton (buttonText), iconIndex (icon), displayText (shownText)
{
}

void SourceRailButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& p = browserPaletteFor (this);
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto on = getToggleState();
    const juce::Rectangle<float> plate { 0.0f, 1.0f, w, juce::jmax (h - 2.0f, 0.0f) };

    if (on)
    {
        g.setGradientFill (juce::ColourGradient (p.warm.withAlpha (p.isLight ? 0.16f : 0.2f), 0.0f, 0.0f,
                                                 atAlpha (p.warm, 8), w, 0.0f, false));
        g.fillRoundedRectangle (plate, 5.0f);
        g.setColour (atAlpha (p.warm, 0x47));
        // The half-pixel offset puts the 1 px stroke on whole pixels: in a 200 x 36 button it
        // covers 0 to 200 and 1 to 35, exactly the plate's edge.
        g.drawRoundedRectangle ({ 0.5f, 1.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f) }, 5.0f, 1.0f);
        g.setColour (p.warm);
        g.fillRoundedRectangle ({ 0.0f, 5.0f, 3.0f, juce::jmax (h - 10.0f, 0.0f) }, 1.5f);
    }
    else if (highlighted || down)
    {
        g.setColour (p.text.withAlpha (down ? 0.07f : 0.04f));
        g.fillRoundedRectangle (plate, 5.0f);
    }

    const auto pad = compact ? 10 : 14;
    // Width is dealt out as icon, gap, then label, each capped by what is left so none goes
    // negative. At 180 px in normal metrics, 152 px are usable: the icon takes 20, the gap 14, and
    // the label runs from 48 to 166, leaving 14 px of padding on the right.
    auto usable = juce::jmax (getWidth() - 2 * pad, 0);
    const auto icon = juce::jmin (usable, compact ? 16 : 20);
    usable -= icon;
    const auto gap = juce::jmin (usable, pad);
    const juce::Rectangle<int> labelArea { pad + icon + gap, 0, usable - gap, juce::jmax (getHeight(), 0) };
    const juce::Rectangle<float> iconArea { (float) pad, (h - (float) icon) * 0.5f, (float) icon, (float) icon };

    const auto iconColour = on ? p.warm : (highlighted ? opaque (p.accent) : atAlpha (p.accent, 0xd1));
    drawSourceIcon (g, iconArea, iconColour, iconIndex);

    g.setColour (on ? p.text : (highlighted ? p.textDim.interpolatedWith (p.text, 0.45f) : p.textDim));
    g.setFont (makeRajdhaniFontKerned (compact ? 14.0f : 15.5f, on ? juce::Font::bold : juce::Font::plain, 0.03f));
    // An empty displayText falls back to the button text. A long label is squeezed to 90 percent
    // of its width at most before it is shortened.
    g.drawFittedText (displayText.isNotEmpty() ? displayText : getButtonText(), labelArea, juce::Justification::centredLeft, 1, 0.9f);
}

void drawSourceIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, int iconIndex)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    g.setColour (colour);

    // This icon is a library glyph, drawn and finished here; the others are built as a path and
    // stroked at the end.
    if (iconIndex == 7)
    {
        OMBRIX::UI::drawGlyph (g, area, kPackGlyph, colour, 0.95f, 0.0f);
        return;
    }

    // Maps fractions of the area to pixels: in a 20 px area at (14, 8), at (0.5, 0.24) is (24,
    // 12.8).
    const auto at = [=] (float a, float b)
    { return juce::Point<float> (x + a * w, y + b * h); };
    const auto line = [&] (juce::Path& path, std::initializer_list<juce::Point<float>> points)
    {
        // The first point opens a new sub-path, so each call adds a separate open stroke to the
        // same path.
        auto first = true;
        for (const auto& pt : points)
        {
            if (first)
                path.startNewSubPath (pt);
            else
                path.lineTo (pt);
            first = false;
        }
    };
    // The round face of the clock and the globe.
    const auto addFace = [&] (juce::Path& path)
    { path.addEllipse (x + 0.06f * w, y + 0.06f * w, 0.88f * w, h - 0.12f * w); };

    juce::Path path;
    switch (iconIndex)
    {
        case 0:
            // Three upright bars of different heights inside a rounded frame.
            path.addRoundedRectangle (x + 0.08f * w, y + 0.1f * h, 0.84f * w, 0.8f * h, 2.0f);
            line (path, { at (0.32f, 0.72f), at (0.32f, 0.5f) });
            line (path, { at (0.5f, 0.72f), at (0.5f, 0.32f) });
            line (path, { at (0.68f, 0.72f), at (0.68f, 0.42f) });
            break;
        case 1:
            // A head with an arch of shoulders below it.
            path.addEllipse (x + 0.33f * w, y + 0.06f * h, 0.34f * w, 0.34f * h);
            path.startNewSubPath (at (0.1f, 0.94f));
            path.cubicTo (at (0.12f, 0.55f), at (0.88f, 0.55f), at (0.9f, 0.94f));
            break;
        case 2:
            path = makeHeartPath ({ x + 0.04f * w, y + 0.04f * w, juce::jmax (w - 0.08f * w, 0.0f), juce::jmax (h - 0.08f * w, 0.0f) });
            break;
        case 3:
            addFace (path);
            // Both clock hands are one stroke, bending near the centre.
            line (path, { at (0.5f, 0.24f), at (0.5f, 0.52f), at (0.7f, 0.64f) });
            break;
        case 4:
            // An open tray with an arrow pointing down into it.
            line (path, { at (0.1f, 0.56f), at (0.1f, 0.9f), at (0.9f, 0.9f), at (0.9f, 0.56f) });
            line (path, { at (0.5f, 0.08f), at (0.5f, 0.64f) });
            line (path, { at (0.3f, 0.44f), at (0.5f, 0.64f), at (0.7f, 0.44f) });
            break;
        case 5:
            addFace (path);
            // The narrower ellipse is the globe's meridian and the line below its equator.
            path.addEllipse (x + 0.3f * w, y + 0.06f * h, 0.4f * w, 0.88f * h);
            line (path, { at (0.08f, 0.5f), at (0.92f, 0.5f) });
            break;
        default:
            // Other indices, 6 among them, draw nothing, yet paintButton still reserves the icon's
            // space.
            return;
    }

    // The stroke width is fixed in pixels and does not scale with the area.
    if (! path.isEmpty())
        g.strokePath (path, juce::PathStrokeType (1.35f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace ombrix
