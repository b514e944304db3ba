/*
    SourceRailButton: one entry of the browser's source rail, a toggle that
    paints its own highlight, a line icon drawn from code and its label. The
    warm bar at its left edge marks the selected source.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
class SourceRailButton : public juce::TextButton
{
public:
    SourceRailButton (const juce::String& buttonText, int icon, const juce::String& shownText);

    /** Which icon drawSourceIcon draws. */
    const int iconIndex;
    /** Painted instead of the button text when not empty. */
    const juce::String displayText;
    /** Compact metrics; set by the rail's layout. */
    bool compact = false;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceRailButton)
};

/** The line icon of a source in the colour: 0 Factory, 1 User, 2 Favorites, 3 Recents,
    4 Installed, 5 Community, 7 Pack; nothing for any other index. */
void drawSourceIcon (juce::Graphics&, juce::Rectangle<float> area, juce::Colour colour, int iconIndex);
} // namespace ombrix
