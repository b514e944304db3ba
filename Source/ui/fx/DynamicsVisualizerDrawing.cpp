/*
 * Supplies the colours, shapes and number texts from which the dynamics visualiser's painters
 * build their chips, cells and captions. Themed gathers the palette entries by role, and the mode
 * functions choose an accent and its glow. Paths come from one chamfer routine, and text goes
 * through one function that sets colour, font and fit. The formatters turn raw values into short
 * strings and give undefined numbers a fixed text. The functions hold no changing state of their
 * own; the strokes kept between paints belong to the caller.
 */
#include "ui/fx/DynamicsVisualizerDrawing.h"

#include "ui/fx/FxCaptionStyles.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace Vavavovuz::DynamicsDrawing
{
// The card uses frameTop and frameBottom for its body and wellCentre and well for the graph's
// backdrop, in both cases when light is set.
Themed::Themed (const OMBRIX::UI::SkinPalette& p)
    : light (p.isLight()),
      textPrimary (p.surface.textStrong),
      frameTop (p.visualizer.background),
      frameBottom (p.visualizer.backgroundDeep),
      outline (p.visualizer.frame),
      wellCentre (p.visualizer.fillTop),
      well (p.visualizer.fillBottom),
      gridMajor (p.visualizer.gridMajor),
      gridMinor (p.visualizer.gridMinor),
      valueText (p.visualizer.text)
{
}

juce::Colour modeAccentColour (int mode)
{
    switch (mode)
    {
        case 1:
            return juce::Colour (0xffff3bbd);
        case 2:
            return Colours::amber;
        case 3:
            return Colours::balance;
        case 4:
            return Colours::red;
        default:
            return Colours::cyan;
    }
}

// Modes 1 to 4 derive their glow from the accent and follow any change to it; the default has a
// colour of its own.
juce::Colour modeGlowColour (int mode)
{
    switch (mode)
    {
        case 1:
            return modeAccentColour (1).brighter (0.08f);
        case 2:
            return modeAccentColour (2).withRotatedHue (0.015f);
        case 3:
            return modeAccentColour (3).brighter (0.1f);
        case 4:
            return modeAccentColour (4).brighter (0.06f);
        default:
            return juce::Colour (0xff65c9ff);
    }
}

// The geometric mean lies midway between both crossovers on a logarithmic scale. Clamping comes
// first: 30 Hz counts as 60, and with 1500 Hz that gives 300 Hz.
float splitMeanFrequency (float lowHz, float highHz) noexcept
{
    return std::sqrt (juce::jlimit (60.0f, 400.0f, lowHz) * juce::jlimit (800.0f, 8000.0f, highHz));
}

juce::Path makeChamferedRect (juce::Rectangle<float> a, float requestedCut)
{
    // Limiting the cut keeps opposite corners from meeting: a 40 by 10 box asked for 7 gets 4.5,
    // which leaves one pixel of straight side. A negative request gives a plain rectangle.
    const auto cut = requestedCut < 0.0f ? 0.0f : juce::jmin (requestedCut, 0.45f * a.getHeight(), 0.25f * a.getWidth());
    juce::Path p;
    p.startNewSubPath (a.getX() + cut, a.getY());
    p.lineTo (a.getRight() - cut, a.getY());
    p.lineTo (a.getRight(), a.getY() + cut);
    p.lineTo (a.getRight(), a.getBottom() - cut);
    p.lineTo (a.getRight() - cut, a.getBottom());
    p.lineTo (a.getX() + cut, a.getBottom());
    p.lineTo (a.getX(), a.getBottom() - cut);
    p.lineTo (a.getX(), a.getY() + cut);
    p.closeSubPath();
    return p;
}

void strokeWithGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width, KeptStrokes& strokes)
{
    // Over the widest stroke's own box, which holds while the path does.
    strokes.begin (g, path, path.getBounds().expanded (width / 2.0f + 5.0f).getSmallestIntegerContainer());
    const auto stroke = [&] (juce::Colour c, float w)
    { strokes.stroke (g, c, juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)); };
    // Widest and faintest first, so the solid line ends up on top: a width of 2 is stroked at 7, 4
    // and 2. A wider first stroke also needs larger bounds in begin above.
    stroke (colour.withAlpha ((juce::uint8) 0x1c), width + 5.0f);
    stroke (colour.withAlpha ((juce::uint8) 0x33), width + 2.0f);
    stroke (colour, width);
}

void drawOrbitronText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
                       juce::Colour colour, float height, bool bold)
{
    g.setColour (colour);
    g.setFont (orbitronFont (height, bold));
    const auto box = juce::Rectangle<int> (juce::roundToInt (area.getX()), juce::roundToInt (area.getY()), juce::roundToInt (area.getWidth()),
                                           juce::roundToInt (area.getHeight()));
    // Keeps to one line and may squeeze the text to 72 % of its width before shortening it.
    g.drawFittedText (text, box, justification, 1, 0.72f);
}

namespace
{
/** The number part of the frequency formats: kHz with two decimals, one from 10 kHz, plain Hz below. */
juce::String frequencyNumber (float hz)
{
    if (hz >= 1000.0f)
        return juce::String (hz / 1000.0f, hz >= 10000.0f ? 1 : 2);
    return juce::String (hz);
}
} // namespace

juce::String formatDb (float db)
{
    if (! (db > -99.0f))
        return "-inf dB";
    return juce::String (db, 1) + " dB";
}

juce::String formatFrequency (float hz)
{
    // The limit of 1000 has to match the one in frequencyNumber, or the unit would no longer fit
    // the number: 12500 becomes "12.5 kHz".
    return frequencyNumber (hz) + (hz >= 1000.0f ? " kHz" : " Hz");
}

juce::String formatFrequencyShort (float hz)
{
    return frequencyNumber (hz) + (hz >= 1000.0f ? "k" : "Hz");
}

juce::String formatTrim (float db)
{
    // NaN and anything that would round to zero give an unsigned "0.0", never "-0.0".
    if (! (std::abs (db) >= 0.05f))
        return "0.0";
    return (db > 0.0f ? "+" : "") + juce::String (db, 1);
}

juce::String modeCaption (int mode, int bandMode)
{
    static const char* const bands[] = { " / FULL", " / 2-BAND", " / 3-BAND" };
    // Clamped because it indexes bands; an unknown band mode takes the nearest caption.
    const auto band = (size_t) juce::jlimit (0, 2, bandMode);
    switch (mode)
    {
        case 0:
            return juce::String ("CLEAN") + bands[band];
        case 1:
            return juce::String ("PUNCH") + bands[band];
        case 2:
            return juce::String ("GLUE") + bands[band];
        case 3:
            // This mode has no full-band caption, so band mode 0 reads as three bands here.
            return band == 1 ? "UP/DN MB / 2-BAND" : "UP/DN MB / 3-BAND";
        case 4:
            return "LIMIT / FULL";
        default:
            return "UNKNOWN";
    }
}
} // namespace Vavavovuz::DynamicsDrawing
