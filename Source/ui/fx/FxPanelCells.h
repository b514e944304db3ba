/*
    The cell rules of the FX module panels: how a layout cell is split
    between a knob and its caption label. Every rule sets the bounds of both
    components; sizes are integer pixels and divisions truncate.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Vavavovuz
{
/** Caption of height captionHeight (clamped to the cell) on top, the knob in the rest; an empty cell
    empties both. */
void placeCaptionAboveKnob (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell, int captionHeight);

/** An 18 px caption on top and the largest square knob centred in the area 2 px inside the rest;
    the whole area when no square fits. */
void placeCaptionAboveSquareKnob (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell);

/** The knob on top and a caption of height captionHeight (clamped to the cell) at the cell's bottom;
    an empty cell empties both. */
void placeKnobWithBottomCaption (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell, int captionHeight);

/** The knob takes the whole cell and the caption a 14 px strip just below it; an empty cell empties both. */
void placeKnobWithCaptionBelow (juce::Component& knob, juce::Component& caption, juce::Rectangle<int> cell);
} // namespace Vavavovuz
