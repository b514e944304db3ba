/*
    ControlNames: what a player reads as a control's name in the real
    editor, for the tests that walk its controls and list them by page and
    name: the knob's label, the button's text, the caption placed against
    it, its tooltip's first sentence or its name; and the furniture (header,
    master strip, macro column, arp strip, keyboard) a control belongs to,
    which shows on every page and counts as a page of its own.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Testing
{
/** The text of a label of the same parent centred over or under the control, at most 24 px away; empty for none. */
juce::String captionOf (juce::Component& control);

/** A tooltip's first line up to its first full stop: what the control is, not how to use it. */
juce::String firstSentence (const juce::String& text);

/** What a player reads as the control's name; "unlabelled slider" (button, combo box) when nothing names it. */
juce::String labelOf (juce::Component& control);

/** "Header", "Master strip", "Macros", "Arp strip" or "Keyboard" for a control of the editor's furniture; else empty. */
juce::String furnitureOf (juce::Component& control);
} // namespace OMBRIX::Testing
