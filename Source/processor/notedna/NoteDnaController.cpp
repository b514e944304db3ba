/*
 * Turns changes to per-note locks into edits of the live parameter tree and matching runtime
 * tables. The single-note edits pass a small tree function to performAction, which runs it on a
 * copy of the state and hands the result to commitTreeEdit to compile, prepare, swap in and
 * publish. Clearing everything enters at commitTreeEdit directly, while a whole-state replacement
 * gives the caller a record that keeps the mutex locked until it is committed or dropped. The edit
 * depth decides which call opens and closes an undo bracket. Effective-value queries compile the
 * live tree afresh and lay the note's lock over the parameter's current value.
 */
#include "processor/notedna/NoteDnaController.h"

#include "processor/notedna/NoteDnaCompiler.h"
#include "engine/notedna/NoteDnaLockModel.h"

#include <cmath>
#include <memory>

namespace OMBRIX::Processor
{
using namespace OMBRIX::NoteDNA;

namespace
{
const juce::Identifier noteDnaType ("NoteDNA");

constexpr const char* kEditSaturated = "Note DNA runtime publication is saturated; logical edit was not committed.";
constexpr const char* kStateSaturated = "Note DNA runtime publication is saturated; state replacement was not committed.";

// On failure the compiler's messages are joined into one text; on success error is left as it was.
bool compileWithText (const juce::ValueTree& tree, NoteDnaRuntimeTable& table, juce::String& error)
{
    NoteDnaCompileReport report;

    if (compileNoteDna (tree, table, &report))
        return true;

    error = report.errors.joinIntoString (" ");
    return false;
}

void passError (juce::String* error, const juce::String& text)
{
    if (error != nullptr)
        *error = text;
}

bool isMidiNote (int note) noexcept
{
    return note >= 0 && note <= 127;
}
} // namespace

bool NoteDnaPreparedPublication::commitAndUnlock()
{
    // Clearing the controller below makes the record single-use: a second call stops here and
    // returns false.
    if (controller == nullptr || ! slot.isValid())
        return false;

    const auto committed = NoteDnaPublicationPool::commit (slot);
    controller = nullptr;

    // The mutex is released whether or not the commit succeeded, and only after the pool has
    // finished with the slot, the reverse of the order in which they were taken.
    if (controllerLock.owns_lock())
        controllerLock.unlock();

    return committed;
}

//==============================================================================
NoteDnaController::NoteDnaController (juce::AudioProcessorValueTreeState& parametersToUse,
                                      NoteDnaPublicationPool& poolToUse)
    : state (parametersToUse),
      pool (&poolToUse)
{
}

NoteDnaController::~NoteDnaController() = default;

void NoteDnaController::setHooks (NoteDnaControllerHooks newHooks)
{
    hooks = std::move (newHooks);
}

//==============================================================================
bool NoteDnaController::performAction (const juce::String& name, const EditFunction& edit, juce::String* error)
{
    // Only the call that finds depth 0 owns the bracket. Inside a beginEdit() of a drag, for
    // example, the depth is already 1, so twenty setLock() calls fire no begin or end hooks of
    // their own and stay one undo step.
    const auto opensBracket = editDepth == 0;

    if (opensBracket)
    {
        editDepth = 1;

        if (hooks.onBeginEdit)
            hooks.onBeginEdit (name);
    }

    // Taken after the begin hook has run and held across copy, edit and commit, so the swapped-in
    // child derives from the state that was copied.
    std::unique_lock<std::mutex> lock (mutex);
    auto copy = state.copyState();
    juce::String text;

    // A refused edit costs nothing but the copy, since the live tree has not been touched yet.
    if (! edit (copy, text))
    {
        // Released by hand so that the abort hook runs without the mutex.
        lock.unlock();

        if (opensBracket && editDepth > 0)
        {
            editDepth = 0;

            if (hooks.onAbortEdit)
                hooks.onAbortEdit();
        }

        passError (error, text);
        return false;
    }

    const auto committed = commitTreeEdit (copy, true, text, lock);

    if (opensBracket && editDepth > 0)
    {
        if (committed)
        {
            // Success has already unlocked the mutex inside commitTreeEdit. The depth goes from 1
            // back to 0 here, which closes the bracket opened above.
            if (--editDepth == 0 && hooks.onEndEdit)
                hooks.onEndEdit();
        }
        else
        {
            editDepth = 0;

            if (hooks.onAbortEdit)
                hooks.onAbortEdit();
        }
    }

    // A failure inside an outer bracket reports its text but leaves that bracket open; its owner
    // decides whether to end or abort it.
    if (! committed)
        passError (error, text);

    return committed;
}

// Expects lock to hold the controller's mutex. It is unlocked here on success only; after a
// failure the caller still holds it.
bool NoteDnaController::commitTreeEdit (const juce::ValueTree& edited, bool notify, juce::String& error,
                                        std::unique_lock<std::mutex>& lock)
{
    auto scratch = std::make_unique<NoteDnaRuntimeTable>();

    if (! compileWithText (edited, *scratch, error))
        return false;

    // Compiling and preparing are the steps that can refuse an edit, so both come before the live
    // tree is changed. An early return drops the slot, which frees its table.
    auto prepared = pool->prepare (*scratch);

    if (! prepared.isValid())
    {
        error = kEditSaturated;
        return false;
    }

    replaceLiveNoteDnaTree (edited);

    if (! NoteDnaPublicationPool::commit (prepared))
    {
        error = "Prepared Note DNA publication commit failed.";
        return false;
    }

    // Must precede the hook: the mutex is not recursive, and a listener that reads locks through
    // the controller would otherwise block on it.
    lock.unlock();

    if (notify && hooks.onLocksChanged)
        hooks.onLocksChanged();

    return true;
}

// Swaps just the one child, so parameter values in the live tree are not overwritten by those in
// the copy. If edited has no such child, the live tree ends up without one, which means no locks.
void NoteDnaController::replaceLiveNoteDnaTree (const juce::ValueTree& edited)
{
    // A ValueTree is a handle to shared data, so changes made through this local reach the live
    // state. The null undo managers below keep the swap out of JUCE's own undo history; the edit
    // hooks cover undo instead.
    auto live = state.state;
    const auto current = live.getChildWithName (noteDnaType);

    if (current.isValid())
        live.removeChild (current, nullptr);

    const auto incoming = edited.getChildWithName (noteDnaType);

    // A tree node can have only one parent, so a copy is attached and edited stays whole.
    if (incoming.isValid())
        live.appendChild (incoming.createCopy(), nullptr);
}

bool NoteDnaController::setLock (int note, int targetId, std::uint8_t mode, float value, juce::String* error)
{
    // A negative note needs no check here: cast to unsigned, -1 becomes 4294967295, which the tree
    // edit refuses as above 127.
    return performAction (
        "Note DNA Lock", [=] (juce::ValueTree& tree, juce::String& text)
        { return writeNoteDnaLock (tree, (std::uint32_t) note, targetId, mode, value, &text); },
        error);
}

bool NoteDnaController::setDiscreteLock (int note, int targetId, int index, juce::String* error)
{
    // Checked before performAction, so a choice that is not available opens no undo bracket. The
    // tree edit later checks the index range again, but knows nothing of the availability hooks.
    if (! isDiscreteValueAllowed (targetId, note, index))
    {
        passError (error, "Note DNA choice " + juce::String (index) + " is not available for "
                              + getNoteDnaTarget (targetId).displayName + " on this note.");
        return false;
    }

    return performAction (
        "Note DNA Discrete Lock", [=] (juce::ValueTree& tree, juce::String& text)
        { return writeNoteDnaDiscreteLock (tree, (std::uint32_t) note, targetId, index, &text); },
        error);
}

bool NoteDnaController::removeLock (int note, int targetId, juce::String* error)
{
    // Removing a lock that does not exist still counts as success, so it publishes and notifies
    // like any other edit.
    return performAction (
        "Remove Note DNA Lock", [=] (juce::ValueTree& tree, juce::String&)
        { return removeNoteDnaLock (tree, (std::uint32_t) note, targetId); },
        error);
}

bool NoteDnaController::restoreLock (int note, int targetId, std::uint8_t mode, float value, juce::String* error)
{
    return performAction (
        "Restore Note DNA Lock", [=] (juce::ValueTree& tree, juce::String& text)
        { return writeNoteDnaLock (tree, (std::uint32_t) note, targetId, mode, value, &text); },
        error);
}

bool NoteDnaController::copyNote (int note)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The clipboard is overwritten even when the note has no locks, so the previous content is
    // lost in that case.
    noteClipboard = note >= 0 ? copyNoteDnaNote (state.copyState(), (std::uint32_t) note) : juce::ValueTree();
    return noteClipboard.isValid();
}

bool NoteDnaController::pasteNote (int note, juce::String* error)
{
    juce::ValueTree payload;

    {
        // This scope ends before performAction, which locks the same non-recursive mutex.
        const std::lock_guard<std::mutex> lock (mutex);

        if (! noteClipboard.isValid())
        {
            passError (error, "No Note DNA note has been copied.");
            return false;
        }

        payload = noteClipboard.createCopy();
    }

    return performAction (
        "Paste Note DNA Note", [note, payload] (juce::ValueTree& tree, juce::String& text)
        { return pasteNoteDnaNote (tree, (std::uint32_t) note, payload, &text); },
        error);
}

bool NoteDnaController::clearAllLocks (juce::String* error)
{
    std::unique_lock<std::mutex> lock (mutex);
    auto copy = state.copyState();
    const auto noteDna = copy.getChildWithName (noteDnaType);

    if (noteDna.isValid())
        copy.removeChild (noteDna, nullptr);

    juce::String text;

    // Passing false for notify, and opening no bracket, means no hook fires; the caller has to
    // announce the change itself.
    if (commitTreeEdit (copy, false, text, lock))
        return true;

    passError (error, text);
    return false;
}

void NoteDnaController::beginEdit (const juce::String& name)
{
    // Only the step from 0 to 1 calls the hook: begin, begin, end, end gives one onBeginEdit and
    // one onEndEdit.
    if (editDepth++ == 0 && hooks.onBeginEdit)
        hooks.onBeginEdit (name);
}

void NoteDnaController::endEdit()
{
    // An unmatched end is ignored, which keeps the depth from going negative. It also absorbs the
    // remaining endEdit() calls of nested levels after an abort has reset the depth to 0.
    if (editDepth <= 0)
        return;

    if (--editDepth == 0 && hooks.onEndEdit)
        hooks.onEndEdit();
}

void NoteDnaController::abortEdit()
{
    if (editDepth <= 0)
        return;

    editDepth = 0;

    if (hooks.onAbortEdit)
        hooks.onAbortEdit();
}

//==============================================================================
NoteDnaPreparedPublication NoteDnaController::prepareStatePublication (const juce::ValueTree& incomingState,
                                                                       juce::String* error)
{
    NoteDnaPreparedPublication prepared;
    // The lock moves out with the returned record. Until that is committed or dropped, on this
    // same thread, the caller must not call methods that take the mutex, such as getNoteLocks() or
    // performAction(). The early returns below release it with the local record.
    prepared.controllerLock = std::unique_lock<std::mutex> (mutex);

    auto scratch = std::make_unique<NoteDnaRuntimeTable>();
    juce::String text;

    if (! compileWithText (incomingState, *scratch, text))
    {
        passError (error, text);
        return {};
    }

    prepared.slot = pool->prepare (*scratch);

    if (! prepared.slot.isValid())
    {
        passError (error, kStateSaturated);
        return {};
    }

    // Set last, because the record counts as valid only with both a controller and a prepared
    // slot.
    prepared.controller = this;
    return prepared;
}

//==============================================================================
std::vector<NoteDnaLockView> NoteDnaController::getNoteLocks (int note)
{
    if (! isMidiNote (note))
        return {};

    // Only the live "NoteDNA" child is read: a copy of the whole state for every note would
    // make the editor's 128-note map rebuild take tens of milliseconds.
    const std::lock_guard<std::mutex> lock (mutex);
    return readNoteDnaLocksOf (state.state.getChildWithName (noteDnaType), (std::uint32_t) note);
}

float NoteDnaController::getTargetValue (int targetId) const
{
    const auto& row = getNoteDnaTarget (targetId);

    // Reads the parameter's atomic directly, so no mutex is needed.
    if (const auto* value = state.getRawParameterValue (row.parameterId))
        return value->load();

    return row.range.start;
}

int NoteDnaController::getTargetDiscreteIndex (int targetId) const
{
    const auto& row = getNoteDnaTarget (targetId);

    if (row.isDiscrete == 0)
        return row.discreteMin;

    const auto* value = state.getRawParameterValue (row.parameterId);

    if (value == nullptr)
        return row.discreteMin;

    // Rounds to the nearest choice and then clamps: with choices 0 to 4, a value of 2.6 gives 3
    // and 7.0 gives 4. The range is tested first because jlimit needs its lower limit not to
    // exceed the upper.
    const auto rounded = (int) std::nearbyint (value->load());
    return row.discreteMin <= row.discreteMax ? juce::jlimit (row.discreteMin, row.discreteMax, rounded) : row.discreteMin;
}

bool NoteDnaController::compileLive (NoteDnaRuntimeTable& table)
{
    // The compiler only reads the live "NoteDNA" child; copying the whole state first
    // would cost the editor's per-paint queries most of a millisecond each.
    const std::lock_guard<std::mutex> lock (mutex);
    return compileNoteDna (state.state, table);
}

// Falls back to the parameter's own value whenever a lock cannot apply: a discrete target, a note
// that is not editable, a tree that does not compile, or no lock on the note.
float NoteDnaController::getEffectiveValue (int note, int targetId)
{
    const auto base = getTargetValue (targetId);
    const auto& row = getNoteDnaTarget (targetId);

    if (row.isDiscrete != 0 || ! isNoteEditable (targetId, note) || targetId >= OMBRIX::NoteDNA::kNumTargets)
        return base;

    auto table = std::make_unique<NoteDnaRuntimeTable>();

    if (! compileLive (*table))
        return base;

    // isNoteEditable() has already refused notes outside 0..127, so the index is within the table.
    const auto* lock = table->notes[(size_t) note].find (targetId);
    return lock != nullptr ? applyNoteDnaLock (row, base, lock->mode, lock->getFloat()) : base;
}

int NoteDnaController::getEffectiveDiscreteIndex (int note, int targetId)
{
    const auto current = getTargetDiscreteIndex (targetId);
    const auto& row = getNoteDnaTarget (targetId);

    if (row.isDiscrete == 0 || ! isNoteEditable (targetId, note) || targetId >= OMBRIX::NoteDNA::kNumTargets)
        return current;

    auto table = std::make_unique<NoteDnaRuntimeTable>();

    if (! compileLive (*table))
        return current;

    const auto* locked = table->notes[(size_t) note].find (targetId);

    if (locked == nullptr)
        return current;

    const auto index = locked->getIndex();
    // Availability can change after a lock was stored, so the locked choice is checked again and
    // gives way to the parameter's choice when it is no longer allowed.
    return isDiscreteValueAllowed (targetId, note, index) ? index : current;
}

bool NoteDnaController::isTargetAvailable (int targetId) const
{
    return hooks.targetAvailable ? hooks.targetAvailable (targetId) : true;
}

bool NoteDnaController::isNoteEditable (int targetId, int note) const
{
    if (! isMidiNote (note))
        return false;

    // The per-note hook has the final word when set; the target hook is asked only in its absence,
    // so a per-note hook that wants the target rule must apply it itself.
    if (hooks.noteAvailable)
        return hooks.noteAvailable (targetId, note);

    if (hooks.targetAvailable)
        return hooks.targetAvailable (targetId);

    return true;
}

bool NoteDnaController::isDiscreteValueAllowed (int targetId, int note, int index) const
{
    const auto& row = getNoteDnaTarget (targetId);

    // The hook is consulted only for a valid note and an index inside the target's range. With
    // choices 0 to 3, index 4 is refused without asking it.
    if (! isMidiNote (note) || row.isDiscrete == 0 || row.discreteMin > row.discreteMax || index < row.discreteMin
        || index > row.discreteMax)
        return false;

    return hooks.discreteValueAvailable ? hooks.discreteValueAvailable (targetId, note, index) : true;
}

bool NoteDnaController::canLockParameter (const juce::String& parameterId, int note) const
{
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    return row != nullptr && isNoteEditable (row->id, note);
}
} // namespace OMBRIX::Processor
