/*
    The colours the Korrin views draw with: their fixed accents, and the
    text and field colours of the chrome palette published last (which
    follow a light skin), read at the moment of drawing.
*/
#pragma once

#include "ui/sampleeditor/PitchTimeColours.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::korrin
{
inline juce::Colour korrinAccent() { return juce::Colour (0xffb078ff); }
inline juce::Colour korrinLightAccent() { return juce::Colour (0xffbf93ff); }
inline juce::Colour korrinGreyBlue() { return juce::Colour (0xff7a919e); }
inline juce::Colour korrinOrange() { return juce::Colour (0xffff6b14); }
inline juce::Colour korrinPale() { return juce::Colour (0xffdbebf5); }
inline juce::Colour korrinRed() { return juce::Colour (0xffff4535); }

inline juce::Colour korrinPrimaryText() { return OMBRIX::UI::PitchTimeColours::current().text; }
inline juce::Colour korrinSecondaryText() { return OMBRIX::UI::PitchTimeColours::current().option; }
inline juce::Colour korrinInputBackground()
{
    return OMBRIX::UI::PitchTimeColours::current().chrome (OMBRIX::UI::PitchTimeColours::backgroundDeep);
}
} // namespace ombrix::korrin
