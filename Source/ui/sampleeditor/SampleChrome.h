/*
    The sample editor's chrome: its colours by their place in the
    process-wide chrome palette, and the four drawing helpers that the panel,
    its bays and its views share (a bevelled slab, a slab with an accent
    glow, a hexagon texture and a round lamp).

    Every paint that uses them calls themePaletteFor (this) first, so the
    colours are those of the theme that governs the painted component. The
    helpers leave the graphics state as they found it but for its fill.
    Message thread only (painting).
*/
#pragma once

#include "ui/common/ColourHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

namespace OMBRIX::UI
{
/** Entry n (21..75) of the process-wide chrome palette; entry 44 holds a strength, not a colour. */
juce::Colour chromeColour (int entry);

/** The strength held in entry 44 of the chrome palette: the opacity of the panel's hex texture. */
float chromeStrength();

/** The text colour, or the nearest shade of it that reads at the ratio over every colour of the
    panel's grounds: the colours of its gradient and its field's (entries 39 to 46 on a light skin,
    21 to 25 on a dark one). */
juce::Colour readableChromeText (juce::Colour text, float ratio = kReadableContrast);

/** The shade a bay lays over its control rail and its pitch/time panel: black at this alpha byte. */
constexpr juce::uint8 kInsetShadeAlpha = 56;

/** The panel's grounds (as readableChromeText takes them) bare and then under the inset shade, each
    with the wash laid over it (none when transparent): what a text on a bay's inset panels lies on. */
juce::Array<juce::Colour> insetGrounds (juce::Colour wash = {});

/** readableChromeText over the panel's grounds both bare and under the inset shade, each with the
    wash laid over it (none when transparent): for a text that a bay's inset panels may hold. */
juce::Colour readableInsetText (juce::Colour text, juce::Colour wash = {}, float ratio = kReadableContrast);

/** The text colour, or the nearest colour to it that reads at the ratio over a face laid on the
    panel's grounds (as readableChromeText takes them, bare and under the inset shade): a black
    shadow at shadowAlpha, then each of the face's shades at its alpha. The text is made more opaque
    first, else its lightness is moved by the least amount either way that reads over all of them. */
juce::Colour readableOnChromeFace (juce::Colour text, float shadowAlpha, std::initializer_list<std::pair<juce::Colour, float>> shades,
                                   float ratio = kReadableContrast);

/** The text colour, or the nearest shade of it that reads at the ratio over a chamfered chrome
    button's face (its shadow and the three shades of its gradient, drawn enabled or not) laid over
    the panel's grounds. The face keeps its dark shades on a light skin, so a text drawn on it is
    chosen against the face rather than against the panel. */
juce::Colour readableOnChromeButton (juce::Colour text, bool enabled, float ratio = kReadableContrast);

/** The text colour, or the nearest shade of it that reads at the ratio over a bevelled chrome
    panel's body (drawChromePanel's), which is dark on every skin. */
juce::Colour readableOnChromePanel (juce::Colour text, float ratio = kReadableContrast);

/** The ratio a control's text keeps: 4.5:1 while the control is enabled, 3:1 while disabled. */
inline float controlTextContrast (bool enabled)
{
    return enabled ? kReadableContrast : kLargeTextContrast;
}

/** The opacity of a disabled control's text: at 0.65 both the white and the selected accent read
    3:1 over the dark panels. */
constexpr float kDisabledTextOpacity = 0.65f;

/** True while the chrome published last is a light skin's. */
bool chromeIsLight();

/** A chrome slab: drop shadow, vertical body gradient, inner and outer outline and a top highlight,
    all scaled by strength. */
void drawChromeBezel (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float strength);

/** A chrome slab framed in colour; highlighted adds an inner wash and an accent line along the top. */
void drawGlowFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool highlighted, float cornerSize,
                    float strength);

/** Pointy-topped hexagons of cellSize (8..24) over area, at opacity (up to 1); nothing for an empty area
    or an opacity that is not positive. The mesh is painted once per size, cell, opacity and pixel
    scale and then drawn as an image. */
void drawHexMesh (juce::Graphics& g, juce::Rectangle<float> area, float opacity, float cellSize);

/** A round lamp in colour: shadow, halo, body and highlight; unlit dims all but the shadow. */
void drawIndicatorLamp (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour, bool lit);
} // namespace OMBRIX::UI
