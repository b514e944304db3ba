/*
    The popup menus the Korrin views open on their cells: the sample class
    (grouped, only the classes the make kind lists), the length (seconds,
    or for a loop the bar counts that fit two minutes at the tempo), the
    make kind, the root note and the number of variants. Shown
    asynchronously; the callbacks belong to the caller, who guards them
    against a view that is gone. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::korrin
{
/** onPick gets the class id, empty for "Auto". */
void showKorrinSampleClassMenu (juce::Component& target, const juce::String& currentClass, int make,
                                std::function<void (const juce::String&)> onPick);

void showKorrinLengthMenu (juce::Component& target, bool loop, double currentSeconds, int currentBars, double tempo,
                           std::function<void (double)> onSeconds, std::function<void (int)> onBars);

/** The make menu: Sound effect, Instrument, and Music, disabled with the engine's reason while it cannot
    make music. onPick gets the make kind 1..3. */
void showKorrinMakeMenu (juce::Component& target, int currentMake, bool musicBlocked, const juce::String& musicMessage,
                         std::function<void (int)> onPick);

/** The root-note menu: "No note" (id 1) and six octave submenus of the notes 24..95 (id note + 2). */
juce::PopupMenu makeKorrinRootNoteMenu (int currentNote);
/** The note a result of that menu picks: -1 for "No note", else the note; false for nothing picked. */
bool korrinRootNoteForMenuResult (int result, int& note);
/** Shows that menu; onPick gets -1 or the note. */
void showKorrinRootNoteMenu (juce::Component& target, int currentNote, std::function<void (int)> onPick);
/** The menu of 1..4 variants; onPick gets the count. */
void showKorrinVariantsMenu (juce::Component& target, int currentCount, std::function<void (int)> onPick);

/** The text of the make menu's Music item: "Music", or "Music (" + the reason's first sentence + ")". */
juce::String korrinMusicItemText (bool musicBlocked, const juce::String& musicMessage);
} // namespace ombrix::korrin
