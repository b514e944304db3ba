/*
    NoteDnaController: the processor-side authority over Note DNA.

    It owns every change of the "NoteDNA" child of the live parameter tree.
    Each user change is one named, undoable action: the edit runs on a
    scratch copy of the live state, the copy is compiled, its table is
    prepared in the publication pool, and only then does the copy's
    "NoteDNA" child replace the live one and the table become current. An
    edit that fails at any step leaves the live state and the published
    table as they were. It also answers the editor's questions (a note's
    locks, the value a target takes on a note, whether a note may be
    locked) and keeps the clipboard for copy and paste.

    A whole-state replacement (host restore, preset load, intent restore)
    is two-phase: prepareStatePublication() compiles the incoming "NoteDNA"
    and prepares its table while holding both the controller's and the
    pool's mutex, so no edit can slip in; the caller replaces the state and
    then commits, or drops the record to keep the previous table.

    Message thread only. Lock order: the controller's mutex, then the
    parameter state's tree lock (inside copyState), then the pool's mutex.
    Hooks run outside the mutex except onAbortEdit after a failed commit;
    they must not call back into the controller.
*/
#pragma once

#include "engine/notedna/NoteDnaPublicationPool.h"
#include "processor/notedna/NoteDnaTreeEdits.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <mutex>
#include <vector>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::Processor
{
/** The processor's hooks in the controller; every member may be empty. */
struct NoteDnaControllerHooks
{
    std::function<void (const juce::String&)> onBeginEdit;      ///< an edit bracket opens with this action name
    std::function<void()> onEndEdit;                            ///< the bracket closes normally
    std::function<void()> onAbortEdit;                          ///< the bracket is aborted
    std::function<void()> onLocksChanged;                       ///< an action published an edit
    std::function<bool (int)> targetAvailable;                  ///< (TargetId)
    std::function<bool (int, int)> noteAvailable;               ///< (TargetId, note)
    std::function<bool (int, int, int)> discreteValueAvailable; ///< (TargetId, note, index)
};

/** A prepared whole-state publication; dropping it uncommitted frees the table and releases both mutexes. */
struct NoteDnaPreparedPublication
{
    NoteDnaController* controller = nullptr;
    std::unique_lock<std::mutex> controllerLock;
    // Declared after the controller's lock, so that dropping the record
    // frees the table and releases the pool's mutex first.
    OMBRIX::NoteDNA::NoteDnaPublicationPool::PreparedSlot slot;

    /** True when a table is prepared and ready to commit. */
    bool isValid() const noexcept { return controller != nullptr && slot.isValid(); }

    /** Publishes the prepared table and releases both mutexes; false when nothing committable is held. */
    bool commitAndUnlock();
};

class NoteDnaController
{
public:
    /** An edit function: changes the state copy it is given; false with a text refuses the edit. */
    using EditFunction = std::function<bool (juce::ValueTree& state, juce::String& error)>;

    /** Creates the controller for the parameter tree and the pool; both must outlive it. */
    NoteDnaController (juce::AudioProcessorValueTreeState& parameters, OMBRIX::NoteDNA::NoteDnaPublicationPool& pool);
    ~NoteDnaController();

    /** Replaces all of the processor's hooks at once. */
    void setHooks (NoteDnaControllerHooks newHooks);

    //==============================================================================
    // Editing
    /** Runs edit on a copy of the live state as one undoable action named name; see the class comment. */
    bool performAction (const juce::String& name, const EditFunction& edit, juce::String* error = nullptr);

    /** Locks a continuous target on a note (mode 0 relative -1..1, 1 absolute 0..1). */
    bool setLock (int note, int targetId, std::uint8_t mode, float value, juce::String* error = nullptr);

    /** Locks a discrete target on a note to a choice index the availability rules allow. */
    bool setDiscreteLock (int note, int targetId, int index, juce::String* error = nullptr);

    /** Removes a note's lock on a target. */
    bool removeLock (int note, int targetId, juce::String* error = nullptr);

    /** Puts a continuous lock back (the write of setLock under its own action name). */
    bool restoreLock (int note, int targetId, std::uint8_t mode, float value, juce::String* error = nullptr);

    /** Copies a note's locks to the clipboard; false (and an empty clipboard) for a note without locks. */
    bool copyNote (int note);

    /** Replaces a note's locks with the clipboard's. */
    bool pasteNote (int note, juce::String* error = nullptr);

    /** Removes every lock and publishes the empty table, without an undo step or onLocksChanged. */
    bool clearAllLocks (juce::String* error = nullptr);

    /** Opens (or nests) a gesture's edit bracket. */
    void beginEdit (const juce::String& name);

    /** Closes one level of the bracket; the last calls onEndEdit. */
    void endEdit();

    /** Aborts an open bracket at any depth. */
    void abortEdit();

    /** Nesting depth of the open bracket. */
    int getEditDepth() const noexcept { return editDepth; }

    /** The note the Note DNA editor works on. */
    int getEditNote() const noexcept { return editNote; }

    /** Stores the note the user selected, clamped to 0..127. */
    void setEditNote (int note) noexcept { editNote = juce::jlimit (0, 127, note); }

    //==============================================================================
    // Whole-state replacement
    /** Compiles the incoming state's Note DNA and prepares its publication; an empty result with the error text on failure. */
    NoteDnaPreparedPublication prepareStatePublication (const juce::ValueTree& incomingState, juce::String* error);

    //==============================================================================
    // Queries
    /** The locks stored for a note; empty above 127. */
    std::vector<NoteDnaLockView> getNoteLocks (int note);

    /** The target parameter's current plain value (the row's range start when the state lacks it). */
    float getTargetValue (int targetId) const;

    /** The target parameter's current choice index. */
    int getTargetDiscreteIndex (int targetId) const;

    /** The value a continuous target takes on a note. */
    float getEffectiveValue (int note, int targetId);

    /** The choice a discrete target takes on a note. */
    int getEffectiveDiscreteIndex (int note, int targetId);

    /** Whether the target is available in the current context (true without an availability hook). */
    bool isTargetAvailable (int targetId) const;

    /** Whether the target may be locked on the note. */
    bool isNoteEditable (int targetId, int note) const;

    /** Whether a discrete lock may take index on the note. */
    bool isDiscreteValueAllowed (int targetId, int note, int index) const;

    /** Whether the parameter is a target and may be locked on the note. */
    bool canLockParameter (const juce::String& parameterId, int note) const;

private:
    friend struct NoteDnaPreparedPublication;

    bool commitTreeEdit (const juce::ValueTree& edited, bool notify, juce::String& error,
                         std::unique_lock<std::mutex>& lock);
    void replaceLiveNoteDnaTree (const juce::ValueTree& edited);
    bool compileLive (OMBRIX::NoteDNA::NoteDnaRuntimeTable& table);

    juce::AudioProcessorValueTreeState& state;
    OMBRIX::NoteDNA::NoteDnaPublicationPool* pool;
    std::mutex mutex;
    NoteDnaControllerHooks hooks;
    int editNote = 60;
    int editDepth = 0;
    juce::ValueTree noteClipboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaController)
};
} // namespace OMBRIX::Processor
