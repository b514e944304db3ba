/*
    The colours the Korrin views draw with: their fixed accents, and the
    text, field and status colours of the chrome palette published last
    (the texts follow a light skin), read at the moment of drawing.
*/
#pragma once

#include "ui/sampleeditor/PitchTimeColours.h"
#include "ui/sampleeditor/SampleChrome.h"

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
/** Text of a job in progress: pale on dark skins, the primary text on light ones. */
inline juce::Colour korrinBusyText()
{
    return OMBRIX::UI::activeChromeIsLight() ? korrinPrimaryText() : korrinPale();
}
/** Starting, warming up, stalled, stopped. */
inline juce::Colour korrinCaution()
{
    return OMBRIX::UI::chromeColour (72);
}
/** Engine off, engine problem, a failed job. */
inline juce::Colour korrinDanger()
{
    return OMBRIX::UI::chromeColour (73);
}
/** The title of a candidate that was not delivered. */
inline juce::Colour korrinAlert()
{
    return OMBRIX::UI::chromeColour (71);
}
/** The glow frame of the dock's sections. */
inline juce::Colour korrinSectionGlow()
{
    return OMBRIX::UI::chromeColour (31);
}
} // namespace ombrix::korrin
