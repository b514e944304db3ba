/*
 * Draws toggle buttons as three nested hexagons with an engine glyph in the middle. applyPalette
 * works out the chrome and accent colours and stores them; drawToggleButton only reads them, so a
 * changed palette has to be applied before the buttons are repainted. The button's text is the key
 * that selects both its accent and its glyph, so renaming a button changes how it looks.
 */
#include "ui/oscillators/EngineBayLookAndFeel.h"

#include "ui/common/Geometry.h"
#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/lookandfeel/GlyphLibrary.h"
#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
namespace
{
// Takes the path by value, so the caller's outline stays in place and can be stroked again.
juce::Path moved (juce::Path p, float dy)
{
    p.applyTransform (juce::AffineTransform::translation (0.0f, dy));
    return p;
}

void fillGradient (juce::Graphics& g, const juce::Path& p, juce::Colour a, juce::Point<float> pa, juce::Colour b, juce::Point<float> pb)
{
    g.setGradientFill (juce::ColourGradient (a, pa, b, pb, false));
    g.fillPath (p);
}

void stroke (juce::Graphics& g, const juce::Path& p, juce::Colour c, float width)
{
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (width));
}
} // namespace

EngineAccents getEngineAccentColours (const SkinPalette& palette)
{
    if (! palette.isLight())
        return {};

    const auto primary = palette.visualizer.trace;
    // A fully transparent trace counts as not set. Drawing replaces the accent's alpha, so its
    // hidden colour would otherwise become visible.
    return { juce::Colour (0xffb46f4c), juce::Colour (0xffd84a3a), primary.isTransparent() ? juce::Colour (0xffc92f2f) : primary,
             juce::Colour (0xff567386) };
}

void EngineBayLookAndFeel::applyPalette (const SkinPalette& palette)
{
    light = palette.isLight();
    accents = getEngineAccentColours (palette);
    glyphTint = palette.visualizer.trace;

    // Dark skins keep the fixed chrome; the light skin lifts it from its display colours.
    const VisualizerPalette dark;
    // One set of formulas serves both cases: an amount of 0 leaves a colour unchanged, so dark
    // skins get the default display colours as they are. The reference may point at the local
    // object, which is enough because it is read only within this method.
    const auto& v = light ? palette.visualizer : dark;
    bodyTop = v.background.brighter (light ? 0.06f : 0.0f);
    bodyBottom = v.backgroundDeep;
    ringTop = v.fillTop.brighter (light ? 0.08f : 0.0f);
    ringBottom = v.fillBottom.brighter (light ? 0.04f : 0.0f);
    faceTop = v.fillTop.brighter (light ? 0.26f : 0.0f);
    faceBottom = v.fillBottom.brighter (light ? 0.12f : 0.0f);
    rim = light ? scaleColourAlpha (v.grid, 1.15f) : v.grid;
    rimShadow = light ? scaleColourAlpha (palette.surface.shade, 0.85f) : juce::Colour (0x70000000);
    glyphIdle = light ? scaleColourAlpha (palette.surface.textSoft, 0.7f) : juce::Colour (0x85ffffff);
}

// The match is exact and case-sensitive. Other texts use the button's own tick colour, or the
// wavetable accent when that is transparent.
juce::Colour EngineBayLookAndFeel::accentFor (const juce::Button& button) const
{
    const auto text = button.getButtonText();
    if (text == "VA")
        return accents.virtualAnalog;
    if (text == "WT")
        return accents.wavetable;
    if (text == "FORGE")
        return accents.forge;
    if (text == "SMP")
        return accents.sample;
    const auto tick = button.findColour (juce::ToggleButton::tickColourId);
    return tick.isTransparent() ? accents.wavetable : tick;
}

void EngineBayLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto w = juce::jmax ((float) button.getWidth() - 4.0f, 0.0f);
    const auto ht = juce::jmax ((float) button.getHeight() - 4.0f, 0.0f);
    // Buttons up to 6 wide or high draw nothing, as the insets below would use up their area.
    if (w <= 2.0f || ht <= 2.0f)
        return;

    // Hover and press become 0 or 1, so the formulas below can add their share without branching.
    const auto h = highlighted ? 1.0f : 0.0f, d = down ? 1.0f : 0.0f;
    const auto on = button.getToggleState();
    const auto accent = accentFor (button);

    // Each inset is half of what its size loses, which keeps the hexagons concentric. A 44 by 44
    // button centres all three on (22, 22), with 20, 17.8 and 16.2 as half of their shorter sides.
    const auto outer = flatTopHexagon ({ w / 2 + 2, ht / 2 + 2 }, juce::jmin (w, ht) / 2);
    const auto w2 = juce::jmax (w - 4.4f, 0.0f), ht2 = juce::jmax (ht - 4.4f, 0.0f);
    const auto middle = flatTopHexagon ({ w2 / 2 + 4.2f, ht2 / 2 + 4.2f }, juce::jmin (w2, ht2) / 2);
    const auto w3 = juce::jmax (w2 - 3.2f, 0.0f), ht3 = juce::jmax (ht2 - 3.2f, 0.0f);
    // Pressing moves the face and the glyph down by 1.4 while both outer hexagons stay put.
    const auto oy = 5.8f + 1.4f * d;
    const auto face = flatTopHexagon ({ w3 / 2 + 5.8f, ht3 / 2 + oy }, juce::jmin (w3, ht3) / 2);

    g.setColour (juce::Colours::black.withAlpha (0.4f + 0.1f * d));
    g.fillPath (moved (outer, 1.6f));

    fillGradient (g, outer, bodyTop.brighter (0.04f * h), { 2, 2 }, bodyBottom.darker (0.02f * d), { w + 2, ht + 2 });
    stroke (g, outer, scaleColourAlpha (rim, 1.0f + 0.33f * h), 1.0f);
    stroke (g, moved (outer, 0.8f), rimShadow, 1.0f);

    fillGradient (g, middle, ringTop, { 4.2f, 4.2f }, ringBottom, { w2 + 4.2f, ht2 + 4.2f });
    stroke (g, middle, juce::Colours::black.withAlpha (0.6f + 0.1f * d), 2.2f);
    stroke (g, moved (middle, 0.7f), juce::Colours::black.withAlpha (0.35f + 0.1f * d), 2.0f);

    fillGradient (g, face, faceTop.brighter (0.08f * h), { 5.8f, oy }, faceBottom.darker (0.1f * d), { w3 + 5.8f, ht3 + oy });
    stroke (g, face, juce::Colours::white.withAlpha (0.1f + 0.06f * h - 0.02f * d), 1.0f);

    const juce::Point<float> faceCentre (w3 / 2 + 5.8f, ht3 / 2 + oy);
    if (on)
    {
        // The accent strengthens outwards. The gradient ends at the corner of the face's box,
        // beyond the hexagon, so the full 0.32 is not reached: on a 44 by 44 button the points get
        // about 0.24.
        g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.05f), faceCentre, accent.withAlpha (0.32f), { w3 + 5.8f, ht3 + oy }, true));
        g.fillPath (face);
        stroke (g, face, accent.withAlpha (0.85f), 1.25f);
        stroke (g, outer, accent.withAlpha (0.1f), 2.6f);
        // The glint's radius follows the face's width but stops shrinking at 1.4, which applies
        // below a width of 28.
        const auto s = juce::jmax (0.05f * w3, 1.4f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillEllipse (5.8f + 0.32f * w3 - s, oy + 0.28f * ht3 - s, 2 * s, 2 * s);
    }
    else if (highlighted)
    {
        stroke (g, face, accent.withAlpha (0.16f), 1.0f);
    }

    // The glyph gets the middle 32 percent of the face, with 34 percent on either side.
    const juce::Rectangle<float> glyphBox (5.8f + 0.34f * w3, oy + 0.34f * ht3, juce::jmax (0.32f * w3, 0.0f), juce::jmax (0.32f * ht3, 0.0f));
    // When off, hovering raises the glyph's alpha from 0.5 to 0.74 on the light skin and from 0.3
    // to 0.55 on dark ones.
    const auto glyph = on ? juce::Colours::white.withAlpha (0.88f)
                          : (light ? glyphTint.interpolatedWith (accent, 0.22f).withAlpha (0.5f + 0.24f * h) : glyphIdle.withAlpha (0.3f + 0.25f * h));

    const auto text = button.getButtonText();
    // This glyph is drawn by drawGlyph, so it returns before the path lookup and gets no shadow
    // stroke.
    if (text == "SMP")
    {
        drawGlyph (g, glyphBox.expanded (1.0f), 1, glyph, 1.0f, 0.0f);
        return;
    }

    // An empty path leaves the button complete but without a glyph.
    const auto path = buildEngineGlyphPath (text, glyphBox);
    if (path.isEmpty())
        return;
    const auto shadowAlpha = on ? 0.3f : (light ? 0.16f : 0.0f);
    stroke (g, moved (path, 0.6f), juce::Colours::black.withAlpha (shadowAlpha), 1.5f);
    stroke (g, path, glyph, 1.6f);
}
} // namespace OMBRIX::UI
