/*
    drawSectionHeaderStrip: the title strip of a section: a tinted rounded
    band with an accent bar at its left edge and the title in upper case.
    It follows the active theme through the process-wide chrome palette and
    its light flag; an inactive section is drawn at 0.48 of the accent and
    with the palette's text colour; the title takes the nearest shade that
    reads over the strip.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
void drawSectionHeaderStrip (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, juce::Colour accent, bool active);
} // namespace OMBRIX::UI
