/*
    LayPieces: where to lay a kept image whose drawing lies in a few places
    (a frame round animated views, a layer of strokes and text): bands of a
    few rows, each cut into the runs of its drawn area apart by more than a
    few clear pixels and trimmed to the rows those runs hold. Every lay
    costs a clip of its own, so a few larger pieces cost less than one a
    rectangle; the clear room between distant runs, laid, would blend to
    no change at every lay. A run that would hold much clear room (a box's
    top edge joined to its sides) is cut across between rows where the
    pixels saved outweigh the pieces added.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
/** The pieces that hold every rectangle of `drawn`, apart from one another. */
std::vector<juce::Rectangle<int>> layPieces (const juce::RectangleList<int>& drawn);

/** Whether g's clip, whose bounds are `clipBounds`, reaches `area`: the bounds turn most pieces away
    without asking the clip itself, which copies the area into a list of its own to answer. */
bool clipReaches (juce::Graphics& g, juce::Rectangle<int> clipBounds, juce::Rectangle<int> area);
} // namespace OMBRIX::UI
