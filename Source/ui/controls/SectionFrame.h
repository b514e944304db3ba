/*
    The frame and title every section panel of a page draws behind its
    controls, in the colours of the governing skin: a raised rounded panel
    with a hairline outline and the section's title at its top left.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** Height of the title band at the frame's top, in pixels. */
inline constexpr int kSectionTitleHeight = 18;

/** Paints the component's whole area as a titled section frame. */
void paintSectionFrame (juce::Graphics& g, const juce::Component& component, const juce::String& title);
} // namespace OMBRIX::UI
