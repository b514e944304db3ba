/*
    NoteDnaInteractionService: the per-editor state of Note DNA WRITE mode,
    which every Note-DNA-aware control, the keyboard, the header and the
    Note DNA page share. The editor creates one first thing and destroys it
    after its pages, controls and header.

    For now it keeps the WRITE state and the selected note, arms and disarms,
    and notifies the editor through onStateChanged; the note polling, the
    note map, the write gesture, the readout overlay and the registry by
    processor grow here. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

private:
    void notify();

    TarnwickAudioProcessor& processor;
    juce::Component* editor;
    State state = State::Idle;
    int selectedNote = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaInteractionService)
};
} // namespace OMBRIX::UI
