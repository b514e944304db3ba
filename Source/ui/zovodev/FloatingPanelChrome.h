/*
    FloatingPanelChrome: what the two Zovodev panels share of their frame:
    the card they paint under their content and the standard close control
    at their top right corner, so that a panel always shows where it is and
    how to leave it.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ombrix::intent
{
/** A close control in the look's document-window style; clicking it calls onClick when set. */
std::unique_ptr<juce::Button> makeCloseButton (const juce::String& tooltip, std::function<void()> onClick);

/** Places the close control in the panel's top right corner (24 px, 8 px in). */
void placeCloseButton (juce::Button& button, const juce::Component& panel);

/** Fills the panel with the look's window background and outlines it. */
void paintFloatingCard (juce::Graphics& g, const juce::Component& panel);
} // namespace ombrix::intent
