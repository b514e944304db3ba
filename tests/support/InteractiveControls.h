/*
    InteractiveControls: which components of the real editor a player uses,
    for the tests that walk every control of every page: JUCE's controls and
    text fields, and every component of our own that takes a press or a drag
    and is smaller than a page (a page or panel that takes the pointer is
    read through its own parts).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Testing
{
/** Whether the component's class handles a mouse press or drag itself, as JUCE's plain component does not. */
bool takesThePointer (juce::Component& c);

/** Whether a player uses the component as a control, in a root of the given size. */
bool isInteractive (juce::Component& c, juce::Rectangle<int> rootBounds);

/** The interactive components showing under the root, outermost first. */
std::vector<juce::Component*> interactiveControls (juce::Component& root);
} // namespace OMBRIX::Testing
