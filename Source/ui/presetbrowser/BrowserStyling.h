/*
    Tagging and restyling the controls inside the browser: the button roles
    the BrowserLookAndFeel draws, and the colours of a whole component tree
    taken from the browser palette that governs it.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
/** Sets the browser role; an outline with a non-zero alpha is stored, a transparent one
    removes a stored outline. */
void setBrowserRole (juce::Component& component, const juce::String& role, juce::Colour outline);

/** Button, hover and text colours of a role button, then its role. */
void styleBrowserButton (juce::Button& button, const juce::String& role, juce::Colour background, juce::Colour text,
                         juce::Colour outline);

/** Restyles the component and, depth first, every descendant from the palette governing it. */
void applyBrowserColours (juce::Component& root);
} // namespace ombrix
