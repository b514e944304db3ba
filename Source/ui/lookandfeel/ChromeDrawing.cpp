/*
 * Paints panels and buttons in layers, back to front: a dark shadow, a vertical gradient body,
 * then thin edge lines and accent tints. The order matters, since the later layers are translucent
 * and lie over the earlier ones. Button shapes come from one path builder, and the button's states
 * are condensed into a single energy number that raises several opacities. Nothing is kept between
 * calls.
 */
#include "ui/lookandfeel/ChromeDrawing.h"

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
// Keeps inset outlines valid on tiny bounds: a panel 1 px wide inset by 2 px would have width -1
// and gets 0 instead.
juce::Rectangle<float> sized (float x, float y, float w, float h) noexcept
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}
} // namespace

// The cut is not limited here. Above half the shorter side the edges cross: with a width of 10 and
// a cut of 6, the top edge would run from x + 6 back to x + 4.
juce::Path makeOctagonPath (juce::Rectangle<float> b, float cut)
{
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    juce::Path path;
    path.startNewSubPath (x + cut, y);
    path.lineTo (x + w - cut, y);
    path.lineTo (x + w, y + cut);
    path.lineTo (x + w, y + h - cut);
    path.lineTo (x + w - cut, y + h);
    path.lineTo (x + cut, y + h);
    path.lineTo (x, y + h - cut);
    path.lineTo (x, y + cut);
    path.closeSubPath();
    return path;
}

juce::Path makeChamferedRectPath (juce::Rectangle<float> b, float cutLimit)
{
    // Both factors are below one half, so the corners cannot meet on bounds of positive size. At
    // 100 x 20 with a limit of 6 the cut is min(9, 25, 6) = 6; at 20 x 20 with a limit of 12 it is
    // min(9, 5, 12) = 5.
    return makeOctagonPath (b, std::min ({ b.getHeight() * 0.45f, b.getWidth() * 0.25f, cutLimit }));
}

void drawChromePanel (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour accent, bool glow, float r)
{
    const auto& chrome = getDefaultChromePalette();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    g.setColour (atAlpha (juce::Colours::black, 0xb2));
    // Drawn before the body, which covers all but a rim of about 1 px at the sides and 2.8 px
    // below.
    g.fillRoundedRectangle (x - 1.0f, y + 0.8f, w + 2.0f, h + 2.0f, r + 1.0f);

    // Both gradient points share the centre x, so the shading runs straight down.
    juce::ColourGradient body (atAlpha (chrome.chromePanelTop(), 0xe0), x + w / 2.0f, y, atAlpha (chrome.chromeBase(), 0xff), x + w / 2.0f, y + h, false);
    body.addColour (0.52, atAlpha (chrome.chromePanelMid(), 0xfa));
    body.addColour (0.88, atAlpha (chrome.chromePanelLower(), 0xfa));
    g.setGradientFill (body);
    g.fillRoundedRectangle (b, r);

    g.setColour (atAlpha (juce::Colours::black, 0xbd));
    g.drawRoundedRectangle (sized (x + 1.0f, y + 2.0f, w - 2.0f, h - 2.0f), std::max (0.0f, r - 1.0f), 1.05f);
    g.setColour (atAlpha (juce::Colours::white, 9));
    g.drawRoundedRectangle (sized (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f), r, 1.0f);

    if (glow)
    {
        g.setColour (atAlpha (accent, 0x1f));
        // The ring sits 2 px inside the edge, so its radius shrinks by 2 but stays at least 2: r =
        // 8 gives 6, r = 3 gives 2.
        g.drawRoundedRectangle (sized (x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f), std::max (r - 2.0f, 2.0f), 1.0f);
        g.setColour (atAlpha (accent, 0x14));
        g.drawLine (x + 10.0f, y + 1.0f, x + w - 10.0f, y + 1.0f, 1.0f);
    }
}

float chromeButtonEnergy (bool active, bool hovered, bool pressed) noexcept
{
    // The sum is not clamped and reaches 1.28 with all three states, so any opacity built from it
    // needs headroom.
    return (hovered ? 0.28f : 0.0f) + (active ? 0.55f : 0.0f) + (pressed ? 0.45f : 0.0f);
}

void drawChamferedChromeButton (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour accent, bool active, bool hovered, bool pressed,
                                bool enabled, float cutLimit)
{
    const auto& chrome = getDefaultChromePalette();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();
    // Multiplies each opacity below, so a disabled button fades as a whole while its states still
    // show faintly.
    const auto e = enabled ? 1.0f : 0.34f;
    const auto l = chromeButtonEnergy (active, hovered, pressed);
    const auto face = makeChamferedRectPath (b, cutLimit);

    g.setColour (juce::Colours::black.withAlpha (0.54f * e));
    g.fillPath (makeChamferedRectPath (b.translated (0.0f, 1.55f), cutLimit));

    // At the highest energy, 1.28, the top opacity is 0.64 + 0.0768 = 0.7168 and the middle one
    // 0.844, both within range.
    juce::ColourGradient body (chrome.chromeButtonTop().withAlpha ((0.64f + 0.06f * l) * e), x + w / 2.0f, y,
                               chrome.chromeBase().withAlpha (0.98f * e), x + w / 2.0f, y + h, false);
    body.addColour (0.5, chrome.chromeButtonMid().withAlpha ((0.78f + 0.05f * l) * e));
    g.setGradientFill (body);
    g.fillPath (face);

    // An idle button skips the wash, which would otherwise tint it at the base 0.035. Hover alone
    // gives 0.035 + 0.05 * 0.28 = 0.049.
    if (active || hovered || pressed)
    {
        g.setColour (accent.withAlpha ((0.035f + 0.05f * l) * e));
        g.fillPath (face);
    }

    g.setColour (juce::Colours::white.withAlpha ((hovered ? 0.085f : 0.045f) * e));
    g.drawLine (x + 6.0f, y + 1.0f, x + w - 6.0f, y + 1.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f * e));
    g.drawLine (x + 5.0f, y + h - 1.0f, x + w - 5.0f, y + h - 1.0f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.05f * e));
    g.strokePath (face, juce::PathStrokeType (0.85f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Active wins over hover and press, so a selected button keeps its strong underline under the
    // mouse. Disabled and active gives 0.48 * 0.34, about 0.16.
    const auto k = active ? 0.48f : (hovered || pressed) ? 0.3f
                                                         : 0.16f;
    g.setColour (accent.withAlpha (k * e));
    g.drawLine (x + 7.0f, y + h - 1.5f, x + w - 7.0f, y + h - 1.5f, active ? 1.25f : 1.0f);
}
} // namespace OMBRIX::UI
