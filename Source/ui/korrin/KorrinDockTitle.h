/*
    The title every Korrin dock face sets over its sections: upper case,
    bold, dimmed a little, on one line at the left of its box.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The text upper-cased in Rajdhani 10.5 bold, in the colour at alpha 0xc2, left-aligned and centred vertically. */
void drawDockTitle (juce::Graphics& g, juce::Rectangle<float> bounds, const juce::String& text, juce::Colour colour);
} // namespace OMBRIX::UI
