/*
 * Carries out the page's edits of the current note and turns each outcome into status text. An
 * edit asks the list for the note or lock, writes through the controller, and only after success
 * tells the service and reloads the list. A failed write leaves through showFailure() before the
 * service or list is touched. Edits of a known lock report that one target with onLockChanged(),
 * while wider edits call refreshNoteMap(). Both status methods end in changed(), which lets the
 * page repaint.
 */
#include "ui/notedna/NoteDnaLockActions.h"

#include "processor/notedna/NoteDnaController.h"
#include "engine/notedna/NoteDnaLockModel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaValueConversions.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
const juce::String dotSeparator = juce::String::fromUTF8 (" \xc2\xb7 ");

// A lock that is not known is passed over even if its targetId happens to match, so it does not
// block adding a lock for that target.
bool locksTarget (const std::vector<NoteDnaLockView>& locks, int targetId)
{
    for (const auto& lock : locks)
        if (lock.known && lock.targetId == targetId)
            return true;
    return false;
}
} // namespace

NoteDnaLockActions::NoteDnaLockActions (NoteDnaLockList& l, NoteDnaController& c, NoteDnaInteractionService& s)
    : list (l), controller (c), service (s)
{
}

bool NoteDnaLockActions::addLock (int targetId)
{
    const auto note = list.currentNote();
    const auto locks = controller.getNoteLocks (note);
    // A full note or a target already locked is turned down without any status text; the later
    // failures do set one.
    if ((int) locks.size() >= NoteDnaLockList::kMaxLocks || locksTarget (locks, targetId))
        return false;

    const auto& row = getNoteDnaTarget (targetId);
    juce::String error;
    bool written = false;
    if (row.isDiscrete != 0)
    {
        // The new lock starts from the target's present index if the note may use it, otherwise
        // from the lowest allowed one.
        auto index = controller.getTargetDiscreteIndex (targetId);
        if (! controller.isDiscreteValueAllowed (targetId, note, index))
        {
            // One below the minimum marks "nothing found": for a range of 0..5 it is -1, and any
            // allowed candidate replaces it.
            index = row.discreteMin - 1;
            for (int candidate = row.discreteMin; candidate <= row.discreteMax; ++candidate)
                if (controller.isDiscreteValueAllowed (targetId, note, candidate))
                {
                    index = candidate;
                    break;
                }
            if (index < row.discreteMin)
            {
                showFailure ("ADD LOCK", "No legal value is available for this target in the current context.");
                return false;
            }
        }
        written = controller.setDiscreteLock (note, targetId, index, &error);
    }
    else
    {
        if (row.allowsRelative == 0 && row.allowsAbsolute == 0)
        {
            showFailure ("ADD LOCK", "Target exposes no supported Note DNA mode.");
            return false;
        }
        // Mode 0 is relative and 1 is absolute. Relative wins when the target allows both.
        const std::uint8_t mode = row.allowsRelative != 0 ? 0 : 1;
        // The note's effective value is converted into the form the chosen mode stores, with the
        // target's own value as the reference.
        const auto value = toNoteDnaLockValue (row, controller.getTargetValue (targetId), mode, controller.getEffectiveValue (note, targetId));
        written = controller.setLock (note, targetId, mode, value, &error);
    }

    if (! written)
    {
        showFailure ("ADD LOCK", error);
        return false;
    }
    // Reached only once the lock is written.
    service.onLockChanged (note, (std::uint16_t) targetId, true);
    list.select (row.parameterId);
    list.refresh();
    showStatus ("LOCK ADDED");
    return true;
}

void NoteDnaLockActions::removeSelectedLock()
{
    const auto* lock = list.selectedLock();
    if (lock == nullptr)
        return;

    const auto note = list.currentNote();
    // The lock is copied because the pointer belongs to the list, and its fields are still needed
    // after the removal.
    const auto selected = *lock;
    juce::String error;
    bool removed = false;
    if (selected.known)
    {
        removed = controller.removeLock (note, selected.targetId, &error);
    }
    else
    {
        // A lock that is not known has no target id to rely on, so it is found by its stored
        // target text. That text and the note are captured by value.
        const auto text = selected.targetText;
        removed = controller.performAction (
            "Remove Legacy Note DNA Lock",
            [note, text] (juce::ValueTree& tree, juce::String& edit)
            { return removeNoteDnaLockByTargetText (tree, (std::uint32_t) note, text, &edit); },
            &error);
    }

    if (! removed)
    {
        showFailure ("REMOVE LOCK", error);
        return;
    }
    // Without a known target there is no single lock to report, so the whole note map is
    // refreshed.
    if (selected.known)
        service.onLockChanged (note, selected.targetId, false);
    else
        service.refreshNoteMap (true);
    list.clearSelection();
    list.refresh();
    showStatus ("LOCK REMOVED");
}

// Copying changes no lock, so neither the service nor the list needs to hear of it.
void NoteDnaLockActions::copyNote()
{
    if (controller.copyNote (list.currentNote()))
        showStatus ("NOTE COPIED");
    else
        showFailure ("COPY NOTE", "Nothing to copy on this note.");
}

void NoteDnaLockActions::pasteNote()
{
    juce::String error;
    if (! controller.pasteNote (list.currentNote(), &error))
    {
        showFailure ("PASTE NOTE", error);
        return;
    }
    // A paste can change many locks at once, so the map is refreshed as a whole. The old selection
    // is dropped before the list reloads.
    service.refreshNoteMap (true);
    list.clearSelection();
    list.refresh();
    showStatus ("NOTE PASTED");
}

void NoteDnaLockActions::clearNote()
{
    const auto note = (std::uint32_t) list.currentNote();
    juce::String error;
    if (! controller.performAction (
            "Clear Note DNA Note", [note] (juce::ValueTree& tree, juce::String&)
            { return clearNoteDnaNote (tree, note); },
            &error))
    {
        showFailure ("CLEAR NOTE", error);
        return;
    }
    service.refreshNoteMap (true);
    list.clearSelection();
    // The cleared note has no use for the old scroll position, so the list goes back to its top.
    list.setFirstVisibleRow (0);
    list.refresh();
    showStatus ("NOTE CLEARED");
}

void NoteDnaLockActions::setSelectedLockMode (bool absolute)
{
    const auto* lock = list.selectedLock();
    // Asking for the mode the lock already has writes nothing, so it starts no edit.
    if (lock == nullptr || ! lock->known || lock->absolute == absolute)
        return;
    const auto& row = getNoteDnaTarget (lock->targetId);
    // Discrete targets have no mode to switch, and the requested mode must be one the target
    // allows.
    if (row.isDiscrete != 0 || (absolute ? row.allowsAbsolute : row.allowsRelative) == 0)
        return;

    // The note keeps its sound: the new lock stores the value the old one produced.
    const auto note = list.currentNote();
    const auto parent = controller.getTargetValue (row.id);
    // The old lock is resolved against the parent value under its old mode. The result is then
    // encoded for the new mode against the same parent; using two different readings would shift
    // the sound.
    const auto heard = clampNoteDnaValue (row, applyNoteDnaLock (row, parent, lock->absolute ? 1 : 0, lock->value));
    const std::uint8_t mode = absolute ? 1 : 0;
    juce::String error;
    if (! controller.setLock (note, row.id, mode, toNoteDnaLockValue (row, parent, mode, heard), &error))
    {
        showFailure ("MODE CHANGE", error);
        return;
    }
    service.onLockChanged (note, row.id, true);
    list.refresh();
    showStatus (absolute ? "ABS MODE" : "REL MODE");
}

//==============================================================================
void NoteDnaLockActions::showStatus (const juce::String& text)
{
    statusText = text;
    statusIsError = false;
    changed();
}

void NoteDnaLockActions::showFailure (const juce::String& title, const juce::String& message)
{
    // An empty message leaves the title alone, without a trailing separator.
    statusText = message.isNotEmpty() ? title + dotSeparator + message : title;
    statusIsError = true;
    changed();
}

void NoteDnaLockActions::changed()
{
    // Calling an empty std::function throws, so the callback is tested first.
    if (onChanged)
        onChanged();
}
} // namespace OMBRIX::UI
