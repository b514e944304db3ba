/*
 * Edits the value of the selected lock in three ways: a vertical drag, a typed entry and a menu of
 * discrete choices. A drag keeps one controller edit and a note hold open from beginValueDrag() to
 * endValueDrag(), whereas typed values and choices go through writeAsOneStep(). Each way remembers
 * the lock revision at its start and gives up if it has changed, so a value meant for one state is
 * not written into another. The note and target are remembered as well. Results reach the page
 * through the lock list, the actions' status text and onChanged.
 */
#include "ui/notedna/NoteDnaLockEditor.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/notedna/NoteDnaController.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaValueConversions.h"
#include "ui/notedna/NoteDnaValueEntryParser.h"

#include <map>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");

// Relies on the 32 route destination targets having consecutive ids from MOD1_DST; the upper bound
// itself is excluded.
bool isRouteDestinationTarget (int targetId)
{
    return targetId >= NoteDNA::MOD1_DST && targetId < NoteDNA::MOD1_DST + 32;
}

/** The ABS menu's submenu title of a destination group. */
juce::String destinationGroupTitle (int group)
{
    switch (group)
    {
        case 1:
        case 2:
        case 3:
        case 7:
        case 8:
        case 9:
        // Groups not listed here share the title "Other"; group 4, for example, gets it.
        case 11: return modulationDestinationGroupLabel (group);
        default: return "Other";
    }
}
} // namespace

NoteDnaLockEditor::NoteDnaLockEditor (NoteDnaLockList& l, NoteDnaLockActions& a, NoteDnaInteractionService& s)
    : list (l), actions (a), controller (s.getContext().lockStore.getController()), service (s)
{
    valueEntry.setMultiLine (false);
    valueEntry.setJustification (juce::Justification::centred);
    valueEntry.onReturnKey = [this]
    { commitValueEntry(); };
    // Escape closes the entry without writing. The suppression flag set while hiding stops the
    // focus loss from committing the text.
    valueEntry.onEscapeKey = [this]
    { hideValueEntry(); };
    // Focus that leaves with the window (the editor hidden) commits nothing.
    valueEntry.onFocusLost = [this]
    {
        // A click elsewhere on the page commits the text as Return does. The flag blocks focus
        // changes that the editor causes itself.
        if (! suppressEntryFocusLoss && valueEntry.isShowing())
            commitValueEntry();
    };
    valueEntry.setVisible (false);
}

// A drag may still be open when the editor goes away. Its controller edit and note hold must be
// closed here, as no endValueDrag() will follow.
NoteDnaLockEditor::~NoteDnaLockEditor()
{
    if (! valueEditActive)
        return;
    // After a state replacement the edit no longer belongs to the current state, so it is aborted;
    // otherwise what was dragged so far is kept.
    if (isStateReplacedSince (valueEditRevision))
        controller.abortEdit();
    else
        controller.endEdit();
    releaseNoteHold (valueEditWrote);
}

//==============================================================================
void NoteDnaLockEditor::beginValueDrag (float mouseY)
{
    const NoteDnaTargetInfo* row = nullptr;
    const auto* lock = selectedResolvedLock (row);
    // Discrete targets use the menu instead, and a second press during a drag must not open
    // another edit.
    if (lock == nullptr || row->isDiscrete != 0 || valueEditActive)
        return;

    hideValueEntry();
    valueEditActive = true;
    valueEditWrote = false;
    // Note, target and mode are fixed for the whole drag, so later steps write to this lock
    // whatever the list selects by then.
    valueEditNote = list.currentNote();
    valueEditTarget = row->id;
    valueEditMode = lock->absolute ? 1 : 0;
    valueEditStartY = mouseY;
    // The drag moves a normalised position, so equal mouse travel covers equal parts of the
    // control's range even where its native scale is not linear.
    valueEditStartPosition = normaliseNoteDnaValue (*row, list.storedNativeValue (*lock, *row));
    valueEditRevision = lockRevision();
    // Kept whole so that a refused write can put back the mode and value the drag began with.
    valueEditOriginal = *lock;

    // Opens the edit that collects each write of the drag. Every way out of the drag has to end or
    // abort it.
    controller.beginEdit (dragActionName);
    // A note chosen during the drag waits until it ends.
    service.beginNoteHold();
}

void NoteDnaLockEditor::dragValue (float mouseY, bool fine)
{
    if (! valueEditActive || abandonIfStateReplaced())
        return;

    const auto& row = getNoteDnaTarget (valueEditTarget);
    // Screen y grows downwards, so moving up raises the value. Travel is measured from the press,
    // not the last event: half of kDragSpanPixels upwards adds 0.5, taking a start of 0.3 to 0.8,
    // while a start of 0.7 stops at 1.0. Changing the fine setting in mid-drag rescales the whole
    // travel.
    const auto travel = (valueEditStartY - mouseY) / kDragSpanPixels * (fine ? kFineDragFactor : 1.0f);
    const auto position = juce::jlimit (0.0f, 1.0f, valueEditStartPosition + travel);
    const auto value = clampNoteDnaValue (row, row.range.convertFrom0to1 (position));

    juce::String error;
    // The parent value is read again for each step, as it may have moved since the drag began.
    if (controller.setLock (valueEditNote, valueEditTarget, valueEditMode,
                            toNoteDnaLockValue (row, controller.getTargetValue (valueEditTarget), valueEditMode, value), &error))
    {
        // Decides later whether the edit is ended or aborted, and whether locked parameters are
        // refreshed.
        valueEditWrote = true;
        service.onLockChanged (valueEditNote, (std::uint16_t) valueEditTarget, true);
        locksChanged();
        return;
    }

    // A refused write ends the drag with the lock it started from.
    juce::String restoreError;
    // The original lock is put back while the edit is still open, and the service is told only if
    // that worked.
    const auto restored = controller.restoreLock (valueEditNote, valueEditOriginal.targetId, valueEditOriginal.absolute ? 1 : 0,
                                                  valueEditOriginal.value, &restoreError);
    if (restored)
        service.onLockChanged (valueEditNote, valueEditOriginal.targetId, true);
    controller.abortEdit();
    service.applyPendingNoteAndNotify();
    // With the flag cleared, further dragValue() calls and the final endValueDrag() do nothing.
    valueEditActive = false;
    valueEditNote = -1;

    auto message = error;
    // A failed restore is added to the first error, so the user sees both reasons.
    if (! restored && restoreError.isNotEmpty())
        message << " " << middleDot << " Rollback: " << restoreError;
    actions.showFailure ("VALUE EDIT", message);
    locksChanged();
}

void NoteDnaLockEditor::endValueDrag()
{
    if (! valueEditActive || abandonIfStateReplaced())
        return;

    // A click that moved nothing is aborted, so it does not end as a finished edit.
    if (valueEditWrote)
        controller.endEdit();
    else
        controller.abortEdit();
    valueEditActive = false;
    valueEditNote = -1;
    releaseNoteHold (valueEditWrote);
    locksChanged();
}

// Returns true when it has closed the drag itself; the caller must then return without touching
// the edit again.
bool NoteDnaLockEditor::abandonIfStateReplaced()
{
    if (! valueEditActive || ! isStateReplacedSince (valueEditRevision))
        return false;
    abandonValueEdit();
    return true;
}

void NoteDnaLockEditor::abandonValueEdit()
{
    // What the drag wrote went with the replaced state; its undo transaction goes too.
    controller.abortEdit();
    service.applyPendingNoteAndNotify();
    valueEditActive = false;
    valueEditNote = -1;
    // The selected lock came from the replaced state, so the selection is dropped before the list
    // reloads.
    list.clearSelection();
    locksChanged();
    reportStateReplaced();
}

void NoteDnaLockEditor::releaseNoteHold (bool refreshLockedTargets)
{
    // Without a hold there is no waiting note to apply, so the call does nothing.
    if (! service.isNoteHeld())
        return;
    // Locked parameters are refreshed before a note that waited during the drag is applied.
    if (refreshLockedTargets)
        service.refreshLockedParameters();
    service.applyPendingNoteAndNotify();
}

//==============================================================================
void NoteDnaLockEditor::showValueEntry (juce::Component& page, juce::Rectangle<float> valueField)
{
    const NoteDnaTargetInfo* row = nullptr;
    const auto* lock = selectedResolvedLock (row);
    if (lock == nullptr)
        return;
    // Discrete targets have named choices rather than numbers, so they get the menu.
    if (row->isDiscrete != 0)
    {
        showAbsChoiceMenu (page, valueField);
        return;
    }

    // Showing the entry and moving focus could set off a focus loss; the flag stays set until this
    // method returns, so none of that commits.
    const juce::ScopedValueSetter<bool> quiet (suppressEntryFocusLoss, true);
    // Revision, note and target are what commitValueEntry() compares before it writes.
    entryRevision = lockRevision();
    entryNote = list.currentNote();
    entryTarget = row->id;
    layoutValueEntry (valueField);
    valueEntry.setText (noteDnaNativeValueText (*row, list.storedNativeValue (*lock, *row), service.getContext().parameters),
                        juce::dontSendNotification);
    valueEntry.setVisible (true);
    valueEntry.toFront (false);
    valueEntry.grabKeyboardFocus();
    valueEntry.selectAll();
}

void NoteDnaLockEditor::layoutValueEntry (juce::Rectangle<float> valueField)
{
    const auto w = 0.84f * valueField.getWidth();
    // The height has a floor of 26: a field 200 wide and 80 high gives an entry of 168 by 26,
    // since 0.24 of 80 is only 19.2.
    const auto h = juce::jmax (0.24f * valueField.getHeight(), 26.0f);
    valueEntry.setBounds (juce::Rectangle<float> (w, h).withCentre (valueField.getCentre()).getSmallestIntegerContainer());
}

void NoteDnaLockEditor::hideValueEntry()
{
    if (! valueEntry.isVisible())
        return;
    setEntryHidden();
    repaintPage();
}

void NoteDnaLockEditor::setEntryHidden()
{
    // Hiding a focused entry makes it lose focus, which would otherwise commit the text being
    // dismissed.
    const juce::ScopedValueSetter<bool> quiet (suppressEntryFocusLoss, true);
    valueEntry.setVisible (false);
}

void NoteDnaLockEditor::commitValueEntry()
{
    // The visibility check keeps a late Return or focus loss from committing an entry that is
    // already closed.
    if (! valueEntry.isVisible() || suppressEntryFocusLoss)
        return;

    // A value typed for one lock of one sound is written to that lock or nowhere.
    if (isStateReplacedSince (entryRevision))
    {
        setEntryHidden();
        list.clearSelection();
        locksChanged();
        reportStateReplaced();
        return;
    }

    const NoteDnaTargetInfo* row = nullptr;
    // If the selection has moved to another lock or note, the typed text is discarded without an
    // error.
    if (selectedResolvedLock (row) == nullptr || row->id != entryTarget || list.currentNote() != entryNote)
    {
        hideValueEntry();
        return;
    }

    if (const auto value = parseNoteDnaValueEntry (*row, valueEntry.getText()))
    {
        // The entry closes even when the write fails, because writeAsOneStep() has already shown
        // the failure.
        applyTypedValue (*value, typedValueActionName);
        hideValueEntry();
        return;
    }
    // Text that cannot be parsed leaves the entry open and selected, ready to be overtyped.
    valueEntry.selectAll();
    actions.showFailure ("VALUE ENTRY", "Enter a numeric native value. Hz, kHz, ms, s, st, ct, x, x/s, /s and % suffixes are accepted.");
}

bool NoteDnaLockEditor::applyTypedValue (float value, const juce::String& actionName)
{
    const NoteDnaTargetInfo* row = nullptr;
    const auto* lock = selectedResolvedLock (row);
    if (lock == nullptr || row->isDiscrete != 0)
        return false;

    const auto note = list.currentNote();
    const std::uint8_t mode = lock->absolute ? 1 : 0;
    // The typed value is in native units. It is converted for the mode the lock already has, so
    // typing does not switch between REL and ABS.
    const auto stored = toNoteDnaLockValue (*row, controller.getTargetValue (row->id), mode, value);
    // Capturing locals by reference works because writeAsOneStep() runs the write before it
    // returns.
    return writeAsOneStep (actionName, note, row->id, [&] (juce::String& error)
                           { return controller.setLock (note, row->id, mode, stored, &error); });
}

// Wraps a single write in its own controller edit. A refused write aborts the edit and reports the
// error; the service and list hear only of a write that succeeded.
bool NoteDnaLockEditor::writeAsOneStep (const juce::String& actionName, int note, int targetId,
                                        const std::function<bool (juce::String& error)>& write)
{
    juce::String error;
    controller.beginEdit (actionName);
    if (! write (error))
    {
        controller.abortEdit();
        actions.showFailure ("VALUE EDIT", error);
        return false;
    }
    controller.endEdit();
    service.onLockChanged (note, (std::uint16_t) targetId, true);
    locksChanged();
    return true;
}

//==============================================================================
juce::PopupMenu NoteDnaLockEditor::buildAbsChoiceMenu() const
{
    juce::PopupMenu menu;
    const NoteDnaTargetInfo* row = nullptr;
    const auto* lock = selectedResolvedLock (row);
    // Without a selected discrete lock the menu comes back empty.
    if (lock == nullptr || row->isDiscrete == 0)
        return menu;

    const auto note = list.currentNote();
    const auto current = list.storedDiscreteIndex (*lock, *row);
    menu.addSectionHeader (juce::String (row->displayName).toUpperCase() + "  " + middleDot + "  ABS CHOICE");

    if (! isRouteDestinationTarget (row->id))
    {
        // Item ids start at 1 because a popup menu returns 0 when dismissed. With a minimum of 2,
        // index 2 gets id 1 and index 5 gets id 4. Choices not allowed stay visible but disabled.
        for (int i = row->discreteMin; i <= row->discreteMax; ++i)
            menu.addItem (i - row->discreteMin + 1, noteDnaDiscreteText (*row, i, service.getContext().parameters),
                          controller.isDiscreteValueAllowed (row->id, note, i), i == current);
        return menu;
    }

    // A route's destination: "Off", then the allowed destinations under their groups.
    if (controller.isDiscreteValueAllowed (row->id, note, 0))
    {
        // Id 1 stands for destination 0, in step with the id + 1 used for the destinations below.
        menu.addItem (1, "Off", true, current == 0);
        menu.addSeparator();
    }
    // The map keeps the submenus in ascending group order, and a group with no allowed destination
    // gets no submenu.
    std::map<int, juce::PopupMenu> groups;
    // Destination 0 is skipped as it is already offered as "Off". The callback adds the row's
    // minimum to result - 1, so these ids match only while that minimum is 0.
    for (const auto& destination : modulationDestinationTable)
        if (destination.id != 0 && controller.isDiscreteValueAllowed (row->id, note, destination.id))
            groups[destination.group].addItem (destination.id + 1, destination.name, true, destination.id == current);
    for (auto& [group, submenu] : groups)
        menu.addSubMenu (destinationGroupTitle (group), submenu);
    return menu;
}

std::function<void (int)> NoteDnaLockEditor::makeAbsChoiceCallback()
{
    const NoteDnaTargetInfo* row = nullptr;
    const auto targetId = selectedResolvedLock (row) != nullptr ? (int) row->id : -1;
    const auto minimum = row != nullptr ? row->discreteMin : 0;
    const auto note = list.currentNote();
    const auto revision = lockRevision();
    // The menu answers later, when the editor may be gone, so the callback holds a weak reference
    // and copies of what it must compare.
    return [editor = juce::WeakReference<NoteDnaLockEditor> (this), targetId, minimum, note, revision] (int result)
    {
        // A result of 0 means the menu was dismissed.
        if (result <= 0 || editor == nullptr || editor->isStateReplacedSince (revision))
            return;
        // The choice applies only if the same target on the same note is still selected.
        const auto* selected = editor->list.selectedTarget();
        if (selected == nullptr || selected->id != targetId || editor->list.currentNote() != note)
            return;
        // Undoes the menu's numbering: minimum 2 and result 3 give index 4.
        editor->applyAbsChoice (minimum + result - 1, choiceActionName);
    };
}

void NoteDnaLockEditor::showAbsChoiceMenu (juce::Component& page, juce::Rectangle<float> valueField)
{
    hideValueEntry();
    const NoteDnaTargetInfo* row = nullptr;
    if (selectedResolvedLock (row) == nullptr || row->isDiscrete == 0)
        return;
    buildAbsChoiceMenu().showMenuAsync (
        juce::PopupMenu::Options().withTargetScreenArea (page.localAreaToGlobal (valueField.getSmallestIntegerContainer())),
        makeAbsChoiceCallback());
}

// Checks again that the index is allowed, since the context may have changed while the menu was
// open.
bool NoteDnaLockEditor::applyAbsChoice (int index, const juce::String& actionName)
{
    const NoteDnaTargetInfo* row = nullptr;
    const auto note = list.currentNote();
    if (selectedResolvedLock (row) == nullptr || row->isDiscrete == 0
        || ! controller.isDiscreteValueAllowed (row->id, note, index))
        return false;

    // The failure text is already set at this point, so returning here keeps it from being
    // overwritten by the success status.
    if (! writeAsOneStep (actionName, note, row->id, [&] (juce::String& error)
                          { return controller.setDiscreteLock (note, row->id, index, &error); }))
        return false;
    actions.showStatus ("ABS CHOICE UPDATED");
    return true;
}

//==============================================================================
std::uint64_t NoteDnaLockEditor::lockRevision() const
{
    return service.getContext().lockStore.getLockRevision();
}

bool NoteDnaLockEditor::isStateReplacedSince (std::uint64_t revision) const
{
    // Any difference counts as a replacement; the revisions are not compared for order.
    return lockRevision() != revision;
}

// Sets row from the selected target and returns its lock. Null can also mean a target without a
// lock, so callers test the result before using row.
const NoteDnaLockView* NoteDnaLockEditor::selectedResolvedLock (const NoteDnaTargetInfo*& row) const
{
    row = list.selectedTarget();
    return row != nullptr ? list.selectedLock() : nullptr;
}

void NoteDnaLockEditor::reportStateReplaced()
{
    actions.showFailure ("STATE REPLACED", "EDIT CANCELLED");
}

void NoteDnaLockEditor::locksChanged()
{
    // The list reloads before the page repaints, so the repaint draws the new values.
    list.refresh();
    repaintPage();
}

void NoteDnaLockEditor::repaintPage()
{
    if (onChanged)
        onChanged();
}
} // namespace OMBRIX::UI
