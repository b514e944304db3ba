/*
    The top of the Note DNA page: the header with its emblem and title, and
    the note context card - the current note with its arrows, the 128-note
    map with the current note pulsing gold and the other notes with locks in
    blue, and the WRITE strip showing the service's arming state. The parts
    that never change with the note or the locks (the header, the card and
    the boxes it holds) are drawn apart from the rest, which lies over them.
*/
#pragma once

#include "ui/notedna/NoteDnaPageLayout.h"
#include "ui/notedna/NoteDnaPagePainter.h"

#include <bitset>

namespace OMBRIX::UI
{
/** What the note context card shows. */
struct NoteDnaNoteContext
{
    int note = 0;                                     ///< the current note 0..127
    juce::String noteName;                            ///< its name ("C4" for 60)
    int lockCount = 0;                                ///< locks on the current note
    const std::bitset<128>* notesWithLocks = nullptr; ///< the notes that hold locks
    int writeState = 0;                               ///< 0 idle, 1 armed, 2 armed with a note, 3 capturing
    float pulse = 0.0f;                               ///< pulse phase 0..1
};

/** The WRITE strip's state line for a service state. */
juce::String noteDnaWriteStateText (int writeState);

void drawNoteDnaHeader (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout);

/** The card with the note selector's box and the note map's box and key strip. */
void drawNoteDnaNoteContextCard (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout);

/** Draws the card's contents over drawNoteDnaNoteContextCard; returns the current note's pulsing area. */
juce::Rectangle<float> drawNoteDnaNoteContext (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                               const NoteDnaNoteContext& context);
} // namespace OMBRIX::UI
