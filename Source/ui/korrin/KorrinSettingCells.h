/*
    What the overlay and the dock share in their settings: the questions
    both ask of the view state, the cells both wire the same way (the class
    menu, the length menu with the tempo typed over its suffix, the loop
    toggle), and the layout step both use. Menu choices and typed tempos
    that arrive after their view is gone change nothing. Message thread only.
*/
#pragma once

#include "services/korrin/KorrinSession.h"
#include "ui/korrin/KorrinValueCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix::korrin
{
/** Starting, queued or generating. */
bool korrinJobIsActive (KorrinJobPhase phase) noexcept;
/** The make kind is Music and the engine said it cannot make music yet. */
bool korrinMusicBlocked (const KorrinViewState& view);
/** The tempo the settings shown follow: their own, else the host's. */
double korrinShownTempo (const KorrinViewState& view);

/** Class: a click opens the class menu, a double-click picks Auto. Length: a click opens the length menu (bars
    for a loop), a click on the tempo types one, a double-click on it follows the host. Loop: a click toggles it.
    The view guards the callbacks that come back later. */
void wireKorrinSettingCells (juce::Component& view, KorrinSession& session, KorrinValueCell& classCell, KorrinValueCell& lengthCell,
                             KorrinValueCell& loopCell);

/** Takes up to n from the top (or another side) of the area, never more than it has. */
template <typename T>
juce::Rectangle<T> takeTopOf (juce::Rectangle<T>& area, T n)
{
    return area.removeFromTop (juce::jlimit (T(), area.getHeight(), n));
}
template <typename T>
juce::Rectangle<T> takeBottomOf (juce::Rectangle<T>& area, T n)
{
    return area.removeFromBottom (juce::jlimit (T(), area.getHeight(), n));
}
template <typename T>
juce::Rectangle<T> takeLeftOf (juce::Rectangle<T>& area, T n)
{
    return area.removeFromLeft (juce::jlimit (T(), area.getWidth(), n));
}
template <typename T>
juce::Rectangle<T> takeRightOf (juce::Rectangle<T>& area, T n)
{
    return area.removeFromRight (juce::jlimit (T(), area.getWidth(), n));
}
} // namespace ombrix::korrin
