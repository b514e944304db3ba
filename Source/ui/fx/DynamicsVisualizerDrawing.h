/*
    The dynamics visualiser's drawing vocabulary: its colour literals and
    their light-skin counterparts, the mode accents and captions, the
    chamfered outline every card, chip and plate shares, the glowing stroke,
    the Orbitron text and the readout formats. Message thread only.
*/
#pragma once

#include "ui/fx/KeptStrokes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct SkinPalette;
}

namespace Vavavovuz::DynamicsDrawing
{
namespace Colours
{
inline const juce::Colour valueText { 0xffc8e8f8 }, dimLabel { 0xff7e98a8 }, darkFill { 0xff020409 }, chipOutline { 0xff1a2c3c },
    minorGrid { 0xff0e1b28 }, majorGrid { 0xff173044 }, orange { 0xffff850d }, amber { 0xffffb03a }, cyan { 0xff35e7ff }, red { 0xffff4a3a },
    lowBand { 0xff26d9ff }, midBand { 0xff31e58f }, highBand { 0xff5e8cff }, balance { 0xffa66bff };
}

/** The colours that follow the skin: the palette's in the light skin, the literals otherwise. */
struct Themed
{
    explicit Themed (const OMBRIX::UI::SkinPalette& palette);

    bool light = false;
    juce::Colour textPrimary, frameTop, frameBottom, outline, wellCentre, well, gridMajor, gridMinor, valueText;

    juce::Colour outlineOr (juce::Colour literal) const noexcept { return light ? outline : literal; }
    juce::Colour gridMajorOr (juce::Colour literal) const noexcept { return light ? gridMajor : literal; }
    juce::Colour gridMinorOr (juce::Colour literal) const noexcept { return light ? gridMinor : literal; }
    juce::Colour valueTextOr (juce::Colour literal) const noexcept { return light ? valueText : literal; }
};

juce::Colour modeAccentColour (int mode);
juce::Colour modeGlowColour (int mode);

/** The single split of two-band operation: the geometric mean of the clamped crossovers. */
float splitMeanFrequency (float lowHz, float highHz) noexcept;

/** The area with its corners cut at 45 degrees by min(cut, 0.45 h, 0.25 w); a negative cut gives 0. */
juce::Path makeChamferedRect (juce::Rectangle<float> area, float cut);

/** Three strokes: a wide faint halo, a narrower one, then the line itself, laid through strokes (which
    keep their images while the path holds). */
void strokeWithGlow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width, KeptStrokes& strokes);

/** One line of Orbitron text fitted into the area rounded to whole pixels. */
void drawOrbitronText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification,
                       juce::Colour colour, float height, bool bold);

juce::String formatDb (float db);
juce::String formatFrequency (float hz);
juce::String formatFrequencyShort (float hz);
juce::String formatTrim (float db);
/** "GLUE / 2-BAND"; Up/Dn MB never reads as full band and Limit always does. */
juce::String modeCaption (int mode, int bandMode);
} // namespace Vavavovuz::DynamicsDrawing
