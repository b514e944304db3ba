/*
    The Forge page's send status line: the five states a send goes through,
    the text and tooltip of each, and the colours the line shows them in
    while the theme leaves the page on its own palette.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
enum class ForgeSendStatus : int
{
    idle = 0,
    sending = 1,
    applied = 2,
    failed = 3,
    resetting = 4
};

struct ForgeSendStatusLook
{
    const char* text;
    const char* tooltip;
    juce::Colour background, textColour;
};

/** The status line's text, tooltip and colours for a status. */
ForgeSendStatusLook forgeSendStatusLook (ForgeSendStatus status);
} // namespace OMBRIX::UI
