/*
 * Keeps a copy of the current note's locks together with the selection and the scroll position,
 * and turns each lock into the texts shown for it. The copy changes only in refresh(), which has
 * to run after the locks or the note change. Active states, effective values and relative results
 * are asked of the controller at each call. The selection is held as target text, not as an index,
 * so it survives a reordered list.
 */
#include "ui/notedna/NoteDnaLockList.h"

#include "processor/notedna/NoteDnaController.h"
#include "engine/notedna/NoteDnaLockModel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaValueConversions.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
NoteDnaLockList::NoteDnaLockList (NoteDnaController& c, NoteDnaInteractionService& s, juce::AudioProcessorValueTreeState& p)
    : controller (c), service (s), parameters (p)
{
}

// The service's selected note comes first, then the controller's edit note, then note 0. A
// negative number means none, and 127 is the highest MIDI note.
int NoteDnaLockList::currentNote() const
{
    if (service.getSelectedNote() >= 0)
        return juce::jmin (127, service.getSelectedNote());
    if (controller.getEditNote() >= 0)
        return juce::jmin (127, controller.getEditNote());
    return 0;
}

// Replaces the list, so pointers taken from selectedLock() before are no longer valid. A selection
// that has vanished moves to the first lock, or to none when the list is empty.
void NoteDnaLockList::refresh()
{
    locks = controller.getNoteLocks (currentNote());
    if (selectedKey.isNotEmpty() && selectedLockIndex() < 0)
        selectedKey.clear();
    if (selectedKey.isEmpty() && ! locks.empty())
        selectedKey = locks.front().targetText;
    scrollToSelectedLock();
}

//==============================================================================
int NoteDnaLockList::selectedLockIndex() const
{
    if (selectedKey.isEmpty())
        return -1;
    for (size_t i = 0; i < locks.size(); ++i)
        if (locks[i].targetText == selectedKey)
            return (int) i;
    return -1;
}

const NoteDnaLockView* NoteDnaLockList::selectedLock() const
{
    const auto index = selectedLockIndex();
    return index >= 0 ? &locks[(size_t) index] : nullptr;
}

// Null for a legacy lock too, since only a known lock's targetId may be looked up.
const NoteDnaTargetInfo* NoteDnaLockList::selectedTarget() const
{
    const auto* lock = selectedLock();
    return lock != nullptr && lock->known ? &getNoteDnaTarget (lock->targetId) : nullptr;
}

void NoteDnaLockList::setFirstVisibleRow (int row)
{
    // The inner maximum keeps the upper limit at 0 when all locks fit; with three locks more than
    // kVisibleRows it is 3.
    firstVisibleRow = juce::jlimit (0, juce::jmax ((int) locks.size() - kVisibleRows, 0), row);
}

void NoteDnaLockList::scrollToSelectedLock()
{
    // Clamps the old position first, as the list may have become shorter, then scrolls no farther
    // than the selection needs.
    setFirstVisibleRow (firstVisibleRow);
    const auto k = selectedLockIndex();
    if (k < 0)
        return;
    if (k < firstVisibleRow)
        setFirstVisibleRow (k);
    else if (k >= firstVisibleRow + kVisibleRows)
        setFirstVisibleRow (k - (kVisibleRows - 1));
}

bool NoteDnaLockList::scrollByWheel (float deltaY)
{
    // False means there is nothing to scroll. Otherwise a wheel event moves one row, whatever its
    // size.
    if ((int) locks.size() <= kVisibleRows)
        return false;
    setFirstVisibleRow (firstVisibleRow + (deltaY > 0.0f ? -1 : 1));
    return true;
}

//==============================================================================
bool NoteDnaLockList::isLockActive (const NoteDnaLockView& lock) const
{
    if (! lock.known)
        return false;
    const auto* row = findNoteDnaTargetByParameterId (getNoteDnaTarget (lock.targetId).parameterId);
    return row != nullptr && controller.isNoteEditable (row->id, currentNote());
}

float NoteDnaLockList::storedNativeValue (const NoteDnaLockView& lock, const NoteDnaTargetInfo& row) const
{
    if (row.isDiscrete != 0)
        return (float) noteDnaDiscreteIndexFromNormalised (row, lock.value);
    // A relative lock is applied to the target's present value, so the result moves with it; the
    // clamp keeps it in the row's range.
    return clampNoteDnaValue (row, applyNoteDnaLock (row, controller.getTargetValue (row.id), lock.absolute ? 1 : 0, lock.value));
}

int NoteDnaLockList::storedDiscreteIndex (const NoteDnaLockView& lock, const NoteDnaTargetInfo& row) const
{
    if (row.isDiscrete == 0)
        return row.discreteMin;
    // A stored native index wins over the normalised value and is limited to the row's range: with
    // 0..3, 5 becomes 3 and -1 becomes 0.
    if (lock.hasNativeIndex)
        return row.discreteMax >= row.discreteMin && lock.nativeIndex >= row.discreteMin ? juce::jmin (lock.nativeIndex, row.discreteMax)
                                                                                         : row.discreteMin;
    return noteDnaDiscreteIndexFromNormalised (row, lock.value);
}

juce::String NoteDnaLockList::nameText (const NoteDnaLockView& lock) const
{
    return lock.known ? juce::String (getNoteDnaTarget (lock.targetId).displayName) : lock.targetText;
}

juce::String NoteDnaLockList::valueText (const NoteDnaLockView& lock) const
{
    if (! lock.known)
        return "LEGACY";
    const auto& row = getNoteDnaTarget (lock.targetId);
    if (row.isDiscrete != 0)
        return noteDnaDiscreteText (row, storedDiscreteIndex (lock, row), parameters);
    // A relative lock shows its offset, not the value it leads to.
    if (! lock.absolute)
        return formatSignedPercent (lock.value, 1);
    return noteDnaNativeValueText (row, storedNativeValue (lock, row), parameters);
}

juce::String NoteDnaLockList::effectiveText (const NoteDnaLockView& lock) const
{
    if (! lock.known)
        return juce::String::fromUTF8 ("\xe2\x80\x94");
    const auto& row = getNoteDnaTarget (lock.targetId);
    if (row.isDiscrete != 0)
        return noteDnaDiscreteText (row, controller.getEffectiveDiscreteIndex (currentNote(), row.id), parameters);
    return noteDnaNativeValueText (row, controller.getEffectiveValue (currentNote(), row.id), parameters);
}

juce::String NoteDnaLockList::stateText (const NoteDnaLockView& lock) const
{
    if (! lock.known)
        return "LEGACY";
    return isLockActive (lock) ? "ACTIVE" : "DORMANT";
}
} // namespace OMBRIX::UI
