/*
    The Note DNA page's lock table card: the title and count, the column
    header, the five visible rows of the current note's locks (or the empty
    state), the four table buttons and the scroll bar. The lamps of active
    locks pulse; their area is what the page's timer repaints. The card and
    the column header never change with the note and are drawn apart.
*/
#pragma once

#include "ui/notedna/NoteDnaPageLayout.h"
#include "ui/notedna/NoteDnaPagePainter.h"

namespace OMBRIX::UI
{
class NoteDnaLockList;

/** The card and the column header. */
void drawNoteDnaLockTableCard (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout);

/** Draws the table over drawNoteDnaLockTableCard; returns the union of the active lamps' halos (empty when none pulses). */
juce::Rectangle<float> drawNoteDnaLockTable (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                             const NoteDnaLockList& list, const juce::String& noteName, float pulse);
} // namespace OMBRIX::UI
