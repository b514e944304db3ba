/*
    NoteDnaInteractionService: the per-editor state of Note DNA WRITE mode,
    which every Note-DNA-aware control, the keyboard, the header and the
    Note DNA page share. The editor creates one first thing and destroys it
    after its pages, controls and header.

    For now it keeps the WRITE state, the selected note, whether the Note
    DNA page is open and the set of notes holding locks; it arms, disarms
    and selects notes, owns the write gesture every control writes through,
    and is found by processor through a process-wide registry. The note
    polling and the note map's refresh from the lock store grow here.
    Message thread only.
*/
#pragma once

#include "ui/notedna/NoteDnaWriteGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <bitset>
#include <functional>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class NoteDnaInteractionService
{
public:
    enum class State
    {
        Idle = 0,         ///< WRITE off
        Armed = 1,        ///< WRITE armed, no note chosen
        NoteSelected = 2, ///< WRITE writes to the selected note
        Capturing = 3     ///< a write gesture runs
    };

    NoteDnaInteractionService (TarnwickAudioProcessor& processor, juce::Component* editor);
    ~NoteDnaInteractionService();

    /** The service of the editor open on the processor, or null; the newest when several are. */
    static NoteDnaInteractionService* forProcessor (const TarnwickAudioProcessor& processor);

    /** Called after every state change; set by the editor. */
    std::function<void()> onStateChanged;

    State getState() const noexcept { return state; }
    bool isIdle() const noexcept { return state == State::Idle; }

    /** -1, or the note 0..127 that WRITE writes to. */
    int getSelectedNote() const noexcept { return selectedNote; }

    /** Arms WRITE when idle (no note chosen yet); otherwise disarms, restoring a running write. */
    void toggleWriteArm();

    /** Nothing when idle; otherwise ends a running write (restoring the locks it started from when
        restoreRunningWrite, else keeping them), forgets the note and notifies. */
    void disarm (bool restoreRunningWrite);

    /** Picks the note (0..127) the next writes go to: WRITE armed moves on to NoteSelected; while
        only the Note DNA page is open the note becomes the page's note. Other notes do nothing. */
    void selectNote (int note);

    /** Whether the Note DNA page is open; it lets key clicks pick notes without WRITE. */
    void setPanelOpen (bool open);
    bool isPanelOpen() const noexcept { return panelOpen; }

    /** The notes 0..127 that hold at least one lock. */
    const std::bitset<128>& getNotesWithLocks() const noexcept { return notesWithLocks; }

    /** The gesture every Note-DNA-aware control writes through. */
    NoteDnaWriteGesture writeGesture { *this };

    TarnwickAudioProcessor& getProcessor() const noexcept { return processor; }

private:
    void notify();

    TarnwickAudioProcessor& processor;
    juce::Component* editor;
    State state = State::Idle;
    int selectedNote = -1;
    bool panelOpen = false;
    std::bitset<128> notesWithLocks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaInteractionService)
};
} // namespace OMBRIX::UI
