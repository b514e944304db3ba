/*
 * Reads and edits the stored form of the locks: a Note DNA child of the state root holds one node
 * per note, and each note node holds its lock nodes. The write functions check their arguments,
 * find or create the path down to the lock, then set its properties; the remove functions prune
 * nodes left empty on the way back up. Changes go straight into the tree passed in, with no undo
 * manager and no locking, so callers work on a copy and discard it when an edit is refused.
 */
#include "processor/notedna/NoteDnaTreeEdits.h"

#include "engine/notedna/NoteDnaLockModel.h"
#include "engine/notedna/NoteDnaTreeKeys.h"
#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::NoteDnaTreeKeys;

constexpr std::uint32_t kMaxNote = 127;

// Always returns false, so a refusal can be written as a single return statement.
bool fail (juce::String* error, const char* message)
{
    if (error != nullptr)
        *error = message;

    return false;
}

// Returns the first match, comparing the target text exactly, including case. The result is a
// handle into the same tree, so setting a property on it changes the stored lock.
juce::ValueTree findLock (const juce::ValueTree& noteTree, const juce::String& target)
{
    for (const auto& child : noteTree)
        if (child.getType() == lockType && child.getProperty (targetKey).toString() == target)
            return child;

    return {};
}

/** The "Lock" of the target on the note, created (note and lock) when absent; invalid with the 16-lock text. */
juce::ValueTree getOrCreateLock (juce::ValueTree& root, std::uint32_t note, const NoteDnaTargetInfo& row, juce::String* error)
{
    auto noteDna = getOrCreateNoteDnaTree (root);
    auto noteTree = findNoteDnaNote (noteDna, (int) note);

    if (! noteTree.isValid())
    {
        noteTree = juce::ValueTree (noteType);
        noteTree.setProperty (midiKey, (int) note, nullptr);
        noteDna.appendChild (noteTree, nullptr);
    }

    auto lock = findLock (noteTree, row.parameterId);

    // Returned before the limit is tested, so a full note can still have its existing locks
    // changed.
    if (lock.isValid())
        return lock;

    // Counts every child of the note, whatever its type. With 15 children one more lock fits; with
    // 16 it is refused. A note created just above has none, so a refusal never leaves a new empty
    // note behind.
    if (noteTree.getNumChildren() >= NoteDnaNoteLocks::kMaxLocks)
    {
        fail (error, "This note already contains 16 locks.");
        return {};
    }

    lock = juce::ValueTree (lockType);
    lock.setProperty (targetKey, juce::String (row.parameterId), nullptr);
    noteTree.appendChild (lock, nullptr);
    return lock;
}

// Removes every lock with this target text, duplicates included, where findLock() would see only
// the first.
void removeLocksNamed (juce::ValueTree& root, std::uint32_t note, const juce::String& target)
{
    auto noteTree = findNoteDnaNote (root.getChildWithName (noteDnaType), (int) note);

    if (! noteTree.isValid())
        return;

    // Runs from the end because removing a child shifts the later ones down; a forward loop would
    // skip the neighbour of each removed lock.
    for (int i = noteTree.getNumChildren(); --i >= 0;)
    {
        const auto child = noteTree.getChild (i);

        if (child.getType() == lockType && child.getProperty (targetKey).toString() == target)
            noteTree.removeChild (i, nullptr);
    }

    pruneEmptyNoteDnaNote (root, noteTree);
}
} // namespace

juce::ValueTree findNoteDnaNote (const juce::ValueTree& noteDna, int note)
{
    // The default of -1 matters: a note node without the key would otherwise convert to 0 and be
    // taken for note 0.
    for (const auto& child : noteDna)
        if (child.getType() == noteType && (int) child.getProperty (midiKey, -1) == note)
            return child;

    return {};
}

juce::ValueTree getOrCreateNoteDnaTree (juce::ValueTree& root)
{
    auto noteDna = root.getChildWithName (noteDnaType);

    if (noteDna.isValid())
    {
        // A tree without a version is marked as 1; a version already present is kept.
        if (! noteDna.hasProperty (versionKey))
            noteDna.setProperty (versionKey, 1, nullptr);

        return noteDna;
    }

    noteDna = juce::ValueTree (noteDnaType);
    noteDna.setProperty (versionKey, 1, nullptr);
    root.appendChild (noteDna, nullptr);
    return noteDna;
}

std::vector<NoteDnaLockView> readNoteDnaNoteLocks (const juce::ValueTree& root, std::uint32_t note)
{
    return readNoteDnaLocksOf (root.getChildWithName (noteDnaType), note);
}

// Returns one view per lock node in stored order, without validating it, so duplicates and unknown
// targets show up too. An absent child or note gives an empty list.
std::vector<NoteDnaLockView> readNoteDnaLocksOf (const juce::ValueTree& noteDna, std::uint32_t note)
{
    std::vector<NoteDnaLockView> views;

    if (note > kMaxNote)
        return views;

    const auto noteTree = findNoteDnaNote (noteDna, (int) note);

    for (const auto& lock : noteTree)
    {
        if (lock.getType() != lockType)
            continue;

        NoteDnaLockView view;
        view.targetText = lock.getProperty (targetKey).toString();
        // Any mode text other than "abs", a missing one included, reads as relative.
        view.absolute = lock.getProperty (modeKey).toString() == "abs";
        view.value = (float) (double) lock.getProperty (valueKey);

        const auto* row = findNoteDnaTargetByParameterId (view.targetText);
        view.known = row != nullptr;
        // An unknown target keeps its text but gets id 0, so callers must test known before using
        // the id.
        view.targetId = row != nullptr ? row->id : 0;

        // A stored index wins if it reads as a strict integer. Otherwise a discrete target derives
        // its index from the normalised value, and everything else reports 0; hasNativeIndex tells
        // a stored index from a derived one.
        if (lock.hasProperty (nativeIndexKey) && readStrictInt (lock.getProperty (nativeIndexKey), view.nativeIndex))
            view.hasNativeIndex = true;
        else if (row != nullptr && row->isDiscrete != 0)
            view.nativeIndex = noteDnaDiscreteIndexFromNormalised (*row, view.value);
        else
            view.nativeIndex = 0;

        views.push_back (view);
    }

    return views;
}

bool writeNoteDnaLock (juce::ValueTree& root, std::uint32_t note, int targetId, std::uint8_t mode, float value,
                       juce::String* error)
{
    if (note > kMaxNote)
        return fail (error, "MIDI note must be 0..127.");

    const auto& row = getNoteDnaTarget (targetId);

    // All checks come before getOrCreateLock(), so a bad mode or value cannot leave a half-filled
    // lock in the tree.
    if (row.isDiscrete != 0 || ! row.allowsMode (mode) || ! isValidNoteDnaLockValue (mode, value))
        return fail (error, "Note DNA lock mode/value is invalid.");

    auto lock = getOrCreateLock (root, note, row, error);

    if (! lock.isValid())
        return false;

    lock.setProperty (modeKey, mode == 1 ? "abs" : "rel", nullptr);
    lock.setProperty (valueKey, (double) value, nullptr);
    // A continuous lock is described by mode and value alone; an index left over on a reused node
    // would be read back by readNoteDnaLocksOf().
    lock.removeProperty (nativeIndexKey, nullptr);
    return true;
}

bool writeNoteDnaDiscreteLock (juce::ValueTree& root, std::uint32_t note, int targetId, int index, juce::String* error)
{
    if (note > kMaxNote)
        return fail (error, "MIDI note must be 0..127.");

    const auto& row = getNoteDnaTarget (targetId);

    // Discrete locks are stored as absolute ones, so the target must allow that mode as well as
    // the index.
    if (row.isDiscrete == 0 || row.allowsAbsolute == 0 || ! row.isDiscreteIndexInRange (index))
        return fail (error, "Note DNA discrete target/index is invalid.");

    auto lock = getOrCreateLock (root, note, row, error);

    if (! lock.isValid())
        return false;

    lock.setProperty (modeKey, "abs", nullptr);
    lock.setProperty (nativeIndexKey, index, nullptr);
    // The value mirrors the index in normalised form. Both must be written together, since a
    // restore refuses a pair that disagrees.
    lock.setProperty (valueKey, (double) noteDnaDiscreteToNormalised (row, index), nullptr);
    return true;
}

// Puts back a discrete lock exactly as a snapshot recorded it, including whether it had a stored
// index. The snapshot is checked in full before the tree is changed.
bool restoreNoteDnaDiscreteLock (juce::ValueTree& root, std::uint32_t note, int targetId, float value,
                                 bool hasNativeIndex, int nativeIndex, juce::String* error)
{
    const auto& row = getNoteDnaTarget (targetId);

    // The finite test is needed separately because NaN passes both range comparisons.
    if (row.isDiscrete == 0 || ! std::isfinite (value) || value < 0.0f || value > 1.0f)
        return fail (error, "Note DNA discrete rollback snapshot is invalid.");

    const auto index = hasNativeIndex ? nativeIndex : noteDnaDiscreteIndexFromNormalised (row, value);

    if (row.discreteMin > row.discreteMax || index < row.discreteMin || index > row.discreteMax)
        return fail (error, "Note DNA discrete rollback index is invalid.");

    // Index and value must describe the same choice within 0.0001. For an index that normalises to
    // 0.5, a recorded 0.50005 passes and 0.5002 is refused.
    if (hasNativeIndex && std::abs (noteDnaDiscreteToNormalised (row, index) - value) > 0.0001f)
        return fail (error, "Note DNA discrete rollback mirror is inconsistent.");

    // This call checks the note and creates the lock, but writes the value computed from the
    // index. The lock is therefore looked up again below to put the recorded value in its place.
    if (! writeNoteDnaDiscreteLock (root, note, targetId, index, error))
        return false;

    const auto noteTree = findNoteDnaNote (root.getChildWithName (noteDnaType), (int) note);

    if (! noteTree.isValid())
        return fail (error, "Note DNA rollback note disappeared.");

    auto lock = findLock (noteTree, row.parameterId);

    if (! lock.isValid())
        return fail (error, "Note DNA rollback lock disappeared.");

    lock.setProperty (modeKey, "abs", nullptr);
    lock.setProperty (valueKey, (double) value, nullptr);

    // A snapshot without an index must come back without one, so the index written by the call
    // above is taken off again.
    if (hasNativeIndex)
        lock.setProperty (nativeIndexKey, index, nullptr);
    else
        lock.removeProperty (nativeIndexKey, nullptr);

    return true;
}

// noteTree must be a note of this root's Note DNA child. Being a handle, it may be passed by value
// and still refer to the stored node.
void pruneEmptyNoteDnaNote (juce::ValueTree& root, juce::ValueTree noteTree)
{
    auto noteDna = root.getChildWithName (noteDnaType);

    if (noteTree.isValid() && noteTree.getNumChildren() == 0)
        noteDna.removeChild (noteTree, nullptr);

    // Once the last note is gone the whole child goes too, so removing the only lock leaves the
    // root with no Note DNA child.
    if (noteDna.isValid() && noteDna.getNumChildren() == 0)
        root.removeChild (noteDna, nullptr);
}

// False means only that the note is out of range; a lock that was not there still gives true.
bool removeNoteDnaLock (juce::ValueTree& root, std::uint32_t note, int targetId)
{
    if (note > kMaxNote)
        return false;

    removeLocksNamed (root, note, getNoteDnaTarget (targetId).parameterId);
    return true;
}

bool removeNoteDnaLockByTargetText (juce::ValueTree& root, std::uint32_t note, const juce::String& text,
                                    juce::String* error)
{
    // Trimming is used just to refuse blank text. The match below uses the text as given, which
    // also lets a lock be removed whose target is not in the target table.
    if (note > kMaxNote || text.trim().isEmpty())
        return fail (error, "Note DNA persistent target identity is invalid.");

    removeLocksNamed (root, note, text);
    return true;
}

bool clearNoteDnaNote (juce::ValueTree& root, std::uint32_t note)
{
    if (note > kMaxNote)
        return false;

    auto noteDna = root.getChildWithName (noteDnaType);
    const auto noteTree = findNoteDnaNote (noteDna, (int) note);

    if (noteTree.isValid())
        noteDna.removeChild (noteTree, nullptr);

    if (noteDna.isValid() && noteDna.getNumChildren() == 0)
        root.removeChild (noteDna, nullptr);

    // Clearing a note that has no locks is a success as well.
    return true;
}

juce::ValueTree copyNoteDnaNote (const juce::ValueTree& root, std::uint32_t note)
{
    if (note > kMaxNote)
        return {};

    const auto noteTree = findNoteDnaNote (root.getChildWithName (noteDnaType), (int) note);
    // The copy is detached from the state and still carries the source note's number, which
    // pasteNoteDnaNote() replaces.
    return noteTree.isValid() ? noteTree.createCopy() : juce::ValueTree();
}

bool pasteNoteDnaNote (juce::ValueTree& root, std::uint32_t note, const juce::ValueTree& payload, juce::String* error)
{
    if (note > kMaxNote)
        return fail (error, "MIDI note must be 0..127.");

    // The old locks go before the payload is checked, so after a refusal below the root has
    // already lost them. performAction() drops its copy in that case, and any other caller must do
    // the same.
    clearNoteDnaNote (root, note);

    // An invalid payload stands for a note without locks, so pasting it just clears the note.
    if (! payload.isValid())
        return true;

    if (payload.getType() != noteType)
        return fail (error, "Copied Note DNA payload has invalid node type.");

    if (payload.getNumChildren() > NoteDnaNoteLocks::kMaxLocks)
        return fail (error, "Copied Note DNA payload exceeds 16 locks.");

    auto noteDna = getOrCreateNoteDnaTree (root);
    // Copied again because a node can have only one parent and the caller's payload must keep its
    // own note number.
    auto copy = payload.createCopy();
    copy.setProperty (midiKey, (int) note, nullptr);
    noteDna.appendChild (copy, nullptr);
    return true;
}
} // namespace OMBRIX::Processor
