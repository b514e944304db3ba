/*
 * Carries one note-local edit from a control to the lock store and reports it on the readout card.
 * A gesture moves from begin, which checks everything before it changes any state, through value
 * writes that run check, record and store passes, to one of the endings, which release the service
 * and then clear the members. The target list built by begin is the shared record: writes update
 * its current values, the card is drawn from it, and rollback rebuilds the earlier locks from it.
 * Writes and finish first compare the store's revision with the one noted at begin, because the
 * recorded locks mean nothing in another store.
 */
#include "ui/notedna/NoteDnaWriteGesture.h"

#include "processor/notedna/NoteDnaController.h"
#include "engine/notedna/NoteDnaLockModel.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/notedna/NoteDnaLockTexts.h"
#include "ui/notedna/NoteDnaValueConversions.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
// The lockLimit card spells this number out in its text, so the two must change together.
constexpr int kMaxLocksPerNote = 16;
const juce::String separator = juce::String::fromUTF8 (" \xc2\xb7 ");
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");
constexpr const char* kRejected = "Note DNA rejected the edit";

// The result points into the caller's vector, so it is valid only while that vector lives. Entries
// not marked known are skipped, though they still count towards the lock limit in begin.
const NoteDnaLockView* findLock (const std::vector<NoteDnaLockView>& locks, int targetId)
{
    for (const auto& lock : locks)
        if (lock.known && lock.targetId == targetId)
            return &lock;
    return nullptr;
}

// Null when the id names no parameter.
juce::RangedAudioParameter* parameterFor (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId)
{
    return parameters.getParameter (parameterId);
}

// Reads the parameter's value at the moment of the call, not the one recorded when the gesture
// began. Without a raw value it falls back to the start of the row's range, so the conversion
// still has a parent to work from.
float parentValueOf (juce::AudioProcessorValueTreeState& parameters, const NoteDnaTargetInfo& row)
{
    if (const auto* raw = parameters.getRawParameterValue (row.parameterId))
        return raw->load();
    return row.range.start;
}
} // namespace

// An unknown id also gives false, so false alone does not mean that the id is a continuous target.
bool isDiscreteNoteDnaTarget (const juce::String& parameterId)
{
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    return row != nullptr && row->isDiscrete != 0;
}

// Both references are kept for the object's whole life and are used by the destructor when a
// gesture is running, so the service and the controller must outlive it.
NoteDnaWriteGesture::NoteDnaWriteGesture (NoteDnaInteractionService& s, NoteDnaController& c) : service (s), controller (c) {}

NoteDnaWriteGesture::~NoteDnaWriteGesture()
{
    // Does nothing after finish, revert or abandon, since each of them clears the active flag.
    revert();
}

//==============================================================================
int NoteDnaWriteGesture::begin (juce::Component* source, const juce::StringArray& parameterIds, const juce::String& gestureName)
{
    if (service.isIdle())
        return notHandled;

    // Empty and repeated ids are dropped, so "a", "", "a", "b" becomes "a", "b". A repeat would
    // otherwise be counted twice against the lock limit and appear twice in the target list.
    juce::StringArray ids;
    for (const auto& id : parameterIds)
    {
        if (id.isEmpty() || ids.contains (id))
            continue;
        // One unknown id hands the whole call back to the control. This comes before the refusals
        // below, so a control outside Note DNA never gets a card that blames the note or the lock
        // count.
        if (findNoteDnaTargetByParameterId (id) == nullptr)
            return notHandled;
        ids.add (id);
    }
    if (ids.isEmpty())
        return notHandled;

    // The first test covers this object, the second any gesture registered on the service. Going
    // on would overwrite the targets and earlier locks that a running gesture needs for its
    // rollback.
    if (active || service.activeGesture != nullptr)
    {
        showBlockedFeedback (source, Refusal::gestureActive, {});
        return refused;
    }

    const auto selected = service.selectedNote;
    if (selected < 0)
    {
        showBlockedFeedback (source, Refusal::chooseNote, {});
        return refused;
    }

    // One target that cannot be locked refuses the whole group, so a control with several
    // parameters is never written in part. The edit bracket is not open yet, so returning here
    // leaves nothing to undo.
    for (const auto& id : ids)
    {
        if (! controller.canLockParameter (id, selected))
        {
            showBlockedFeedback (source, Refusal::targetDormant, findNoteDnaTargetByParameterId (id)->displayName);
            return refused;
        }
    }

    // This snapshot serves both the limit check and the earlier locks copied into the targets
    // below, so it must be taken before anything is written.
    const auto locks = controller.getNoteLocks (selected);
    auto added = 0;
    for (const auto& id : ids)
        if (findLock (locks, findNoteDnaTargetByParameterId (id)->id) == nullptr)
            ++added;
    // Only targets without a lock add to the count. With 15 locks, two new targets give 17 and are
    // refused; with 16 locks, editing one that is already locked adds 0 and goes ahead.
    if (added + (int) locks.size() > kMaxLocksPerNote)
    {
        showBlockedFeedback (source, Refusal::lockLimit, {});
        return refused;
    }

    targets.clear();
    for (const auto& id : ids)
    {
        const auto& row = *findNoteDnaTargetByParameterId (id);
        NoteDnaWriteTarget target;
        target.parameterId = id;
        target.targetId = row.id;
        target.discrete = row.isDiscrete != 0;
        if (target.discrete)
        {
            target.mode = 1;
            target.parentIndex = controller.getTargetDiscreteIndex (row.id);
            // Start and current index begin at what the note plays now, so a control can show the
            // right choice before the first write.
            target.startIndex = target.currentIndex = controller.getEffectiveDiscreteIndex (selected, row.id);
        }
        else
        {
            // New continuous locks are relative. An existing lock's own mode replaces this below,
            // so editing an absolute lock keeps it absolute.
            target.mode = 0;
            target.parentValue = controller.getTargetValue (row.id);
            target.startValue = target.currentValue = controller.getEffectiveValue (selected, row.id);
        }
        if (const auto* lock = findLock (locks, row.id))
        {
            target.hadLock = true;
            // Copied by value, because the snapshot it points into ends with this call while
            // rollback may need the lock much later.
            target.previousLock = *lock;
            if (! target.discrete)
                target.mode = lock->absolute ? 1 : 0;
        }
        targets.push_back (target);
    }

    note = selected;
    name = gestureName.isNotEmpty() ? gestureName : juce::String (sliderGestureName);
    control = source;
    // Later writes compare against this number, so it has to belong to the same store as the locks
    // read above.
    revision = service.context.lockStore.getLockRevision();
    wroteAny = false;
    active = true;

    controller.beginEdit (name);
    service.activeGesture = this;
    service.gestureNote = note;
    service.state = NoteDnaInteractionService::State::Capturing;
    service.notify();
    // Must follow the assignments above: the readout returns early unless the gesture is active
    // and has a control and targets.
    updateReadout (false, true);
    return writing;
}

bool NoteDnaWriteGesture::setContinuousValues (const ContinuousValues& values)
{
    if (! canWrite())
        return false;

    // Checks each entry before any target changes, so a bad entry leaves both the locks and the
    // recorded values as they were. The pointers stay valid because the target list is not resized
    // while a gesture runs.
    std::vector<NoteDnaWriteTarget*> written;
    for (const auto& [parameterId, value] : values)
    {
        auto* target = writableTarget (parameterId);
        if (target == nullptr || target->discrete || ! std::isfinite (value))
            return false;
        written.push_back (target);
    }

    // Entry i of the list belongs to pointer i. With a range of 0 to 1, a value of 1.4 is recorded
    // as 1.0. If an id appears twice, both entries reach the same target, so the last value wins
    // and is written twice.
    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto& row = getNoteDnaTarget (written[i]->targetId);
        written[i]->currentValue = juce::jlimit (row.range.start, row.range.end, values[i].second);
    }

    return writeEach (written, [this] (const NoteDnaWriteTarget& target, juce::String& error)
                      {
        const auto& row = getNoteDnaTarget (target.targetId);
        // The parent is read again for each write, so a relative offset fits the parent as it
        // stands now, even if it has moved since begin.
        const auto stored = toNoteDnaLockValue (row, parentValueOf (service.context.parameters, row), target.mode, target.currentValue);
        return controller.setLock (note, target.targetId, target.mode, stored, &error); });
}

bool NoteDnaWriteGesture::setContinuousValue (const juce::String& parameterId, float value)
{
    return setContinuousValues ({ { parameterId, value } });
}

bool NoteDnaWriteGesture::setDiscreteValues (const DiscreteValues& values)
{
    if (! canWrite())
        return false;

    std::vector<NoteDnaWriteTarget*> written;
    for (const auto& [parameterId, index] : values)
    {
        auto* target = writableTarget (parameterId);
        if (target == nullptr || ! target->discrete)
            return false;
        const auto& row = getNoteDnaTarget (target->targetId);
        // A minimum above the maximum marks a row without a usable index range, and no index is
        // accepted for it. An index within the bounds can still be refused by the controller for
        // this note.
        if (row.discreteMin > row.discreteMax || index < row.discreteMin || index > row.discreteMax
            || ! controller.isDiscreteValueAllowed (target->targetId, note, index))
            return false;
        written.push_back (target);
    }

    for (size_t i = 0; i < values.size(); ++i)
        written[i]->currentIndex = values[i].second;

    return writeEach (written, [this] (const NoteDnaWriteTarget& target, juce::String& error)
                      { return controller.setDiscreteLock (note, target.targetId, target.currentIndex, &error); });
}

bool NoteDnaWriteGesture::writeEach (const std::vector<NoteDnaWriteTarget*>& written, const TargetWrite& write)
{
    // Stops at the first refusal. With three targets and the second refused, the first is already
    // stored, which is why writeFailed puts back the whole list and not just the failed one. It
    // also clears the targets, so the loop must not go on after it.
    for (const auto* target : written)
    {
        juce::String error;
        if (! write (*target, error))
            return writeFailed (error);
        // Set once a single write succeeds and handed to the service by finish, so a gesture that
        // was begun but wrote nothing can be told apart.
        wroteAny = true;
        service.onLockChanged (note, (std::uint16_t) target->targetId, true);
    }

    updateReadout (false, false);
    return true;
}

bool NoteDnaWriteGesture::setDiscreteValue (const juce::String& parameterId, int index)
{
    return setDiscreteValues ({ { parameterId, index } });
}

bool NoteDnaWriteGesture::canWrite()
{
    if (! active)
        return false;
    if (storeReplaced())
    {
        // Clears the active flag, so later writes from a control still being dragged return false
        // at once.
        abandon();
        return false;
    }
    return true;
}

NoteDnaWriteTarget* NoteDnaWriteGesture::writableTarget (const juce::String& parameterId)
{
    for (auto& target : targets)
        if (target.parameterId == parameterId)
            return &target;
    return nullptr;
}

const NoteDnaWriteTarget* NoteDnaWriteGesture::findTarget (const juce::String& parameterId) const
{
    for (const auto& target : targets)
        if (target.parameterId == parameterId)
            return &target;
    return nullptr;
}

//==============================================================================
void NoteDnaWriteGesture::finish()
{
    if (! active)
        return;
    if (storeReplaced())
    {
        abandon();
        return;
    }

    // The bracket closes first, then the final card is drawn while the targets and control are
    // still set, and reset comes last because it clears both along with the written flag.
    controller.endEdit();
    updateReadout (true, true);
    if (auto* source = control.getComponent())
        service.readoutOverlay.hideFor (source);
    service.endGesture (this, wroteAny);
    reset();
}

void NoteDnaWriteGesture::revert()
{
    if (! active)
        return;

    juce::String restoreError;
    // Runs before the abort and before reset, as it needs the recorded targets and the note. Its
    // result is kept so that a failed restore can be shown after the running card is hidden.
    const auto restored = restoreTargets (restoreError);
    controller.abortEdit();
    if (auto* source = control.getComponent())
    {
        service.readoutOverlay.hideNow();
        // A lock left half put back must not pass unnoticed.
        if (! restored)
            showBlockedFeedback (source, Refusal::editNotApplied, {}, "Rollback: " + restoreError);
    }
    service.refreshNoteBit (note);
    service.refreshLockedParameters();
    endOnService();
    reset();
}

void NoteDnaWriteGesture::abandon()
{
    if (! active)
        return;

    // The recorded locks are not put back here: they were read from the earlier store and would
    // overwrite what the new one holds.
    controller.abortEdit();
    if (control != nullptr)
        service.readoutOverlay.hideNow();

    // The service is changed only if it still points at this gesture. A waiting note is dropped
    // rather than applied, unlike in endOnService, because it was chosen before the store changed.
    if (service.activeGesture == this)
    {
        service.activeGesture = nullptr;
        service.gestureNote = -1;
        service.pendingNote = -1;
        service.state = NoteDnaInteractionService::State::Idle;
        if (service.panelOpen)
        {
            // With the panel open the selection follows the controller's edit note, held within 0
            // to 127. With it closed there is no selection, so the locked targets go too.
            service.selectedNote = juce::jlimit (0, 127, controller.getEditNote());
        }
        else
        {
            service.selectedNote = -1;
            service.lockedTargets.clear();
        }
        service.refreshNoteMap (true);
        service.notify();
    }
    reset();
}

bool NoteDnaWriteGesture::removeLock (juce::Component* source, const juce::String& parameterId)
{
    if (service.isIdle())
        return false;
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    if (row == nullptr)
        return false;

    // From here on the result is true, even for a refusal, so that the caller does not go on to
    // reset the global value.
    const auto selected = service.selectedNote;
    if (selected < 0)
    {
        showBlockedFeedback (source, Refusal::chooseNote, {});
        return true;
    }
    if (! controller.canLockParameter (parameterId, selected))
    {
        showBlockedFeedback (source, Refusal::targetDormant, row->displayName);
        return true;
    }

    const auto title = juce::String (row->displayName).toUpperCase();
    // The temporary lock list lives until this condition is evaluated, so comparing the pointer
    // with null is fine, but it must not be kept.
    if (findLock (controller.getNoteLocks (selected), row->id) == nullptr)
    {
        showCard (source, title, "NO LOCK", "Nothing to remove", formatNoteName (selected), 1, true);
        if (source != nullptr)
            service.readoutOverlay.hideFor (source);
        return true;
    }

    // Opened only once there is a lock to remove, so a reset with nothing to do starts no edit.
    // Each path below closes it, by endEdit on success or abortEdit on failure.
    controller.beginEdit ("Remove Note DNA Lock");
    juce::String error;
    if (controller.removeLock (selected, row->id, &error))
    {
        controller.endEdit();
        service.onLockChanged (selected, row->id, false);
        showCard (source, title, "LOCK REMOVED", "Parent value restored for this note", formatNoteName (selected), 4, true);
        if (source != nullptr)
            service.readoutOverlay.hideFor (source);
    }
    else
    {
        controller.abortEdit();
        showBlockedFeedback (source, Refusal::editNotApplied, error);
    }
    return true;
}

//==============================================================================
bool NoteDnaWriteGesture::storeReplaced() const
{
    // Tests for a difference, not for a larger number, so a move in either direction counts as a
    // replaced store.
    return service.context.lockStore.getLockRevision() != revision;
}

bool NoteDnaWriteGesture::writeFailed (const juce::String& error)
{
    // Read before reset clears it. The controller's error leads the card text, and a rollback
    // failure is added after it, so neither hides the other.
    auto* source = control.getComponent();
    juce::String restoreError;
    const auto restored = restoreTargets (restoreError);
    controller.abortEdit();
    service.refreshNoteBit (note);
    service.refreshLockedParameters();
    if (source != nullptr)
    {
        auto base = error.isNotEmpty() ? error : juce::String (kRejected);
        if (! restored)
            base << separator << "Rollback: " << restoreError;
        showBlockedFeedback (source, Refusal::editNotApplied, error, base);
    }
    endOnService();
    reset();
    return false;
}

bool NoteDnaWriteGesture::restoreTargets (juce::String& error)
{
    juce::StringArray failures;
    // A failed target does not stop the loop, so the remaining ones still get their earlier state
    // back. There are three cases: no lock before means removal, a discrete lock needs its index
    // data, and a continuous one needs its mode and value.
    for (const auto& target : targets)
    {
        const auto targetId = target.targetId;
        const auto n = (std::uint32_t) note;
        juce::String text;
        bool ok = false;
        if (! target.hadLock)
        {
            ok = controller.performAction (
                "Restore Note DNA Lock", [=] (juce::ValueTree& tree, juce::String&)
                { return removeNoteDnaLock (tree, n, targetId); },
                &text);
        }
        else if (target.discrete)
        {
            // Copied into a local so that the lambda captures its own lock. The stored value and
            // the native index, with its flag, go back as they were read, not through a new choice
            // of index.
            const auto previous = target.previousLock;
            ok = controller.performAction (
                "Restore Note DNA Discrete Lock",
                [=] (juce::ValueTree& tree, juce::String& edit)
                {
                    return restoreNoteDnaDiscreteLock (tree, n, targetId, previous.value, previous.hasNativeIndex,
                                                       previous.nativeIndex, &edit);
                },
                &text);
        }
        else
        {
            // Passes the stored lock value as it was, with no conversion through the parent, so a
            // parent that has moved since begin does not alter the restored offset.
            ok = controller.restoreLock (note, targetId, target.previousLock.absolute ? 1 : 0, target.previousLock.value, &text);
        }
        // Two targets failing with the same text are reported once. Without a text, the target's
        // display name stands in, so a failure is never blank in the list.
        if (! ok)
            failures.addIfNotAlreadyThere (text.isNotEmpty() ? text : juce::String (getNoteDnaTarget (targetId).displayName));
    }
    error = failures.joinIntoString (separator);
    return failures.isEmpty();
}

void NoteDnaWriteGesture::endOnService()
{
    if (service.activeGesture != this)
        return;

    service.activeGesture = nullptr;
    service.gestureNote = -1;
    // Comes after the gesture is released and before the state is chosen, so the state reflects
    // the note selected by then. A service that is idle stays idle.
    service.applyPendingNote();
    if (! service.isIdle())
        service.state = service.selectedNote >= 0 ? NoteDnaInteractionService::State::NoteSelected
                                                  : NoteDnaInteractionService::State::Armed;
    service.notify();
}

void NoteDnaWriteGesture::reset()
{
    targets.clear();
    control = nullptr;
    name.clear();
    revision = 0;
    active = false;
    wroteAny = false;
    note = -1;
}

//==============================================================================
void NoteDnaWriteGesture::updateReadout (bool final, bool force)
{
    auto* source = control.getComponent();
    if (! active || source == nullptr || targets.empty())
        return;

    // The card describes the first target only; the title counts the rest, so three targets read
    // as the first name followed by " + 2".
    const auto& target = targets.front();
    const auto& row = getNoteDnaTarget (target.targetId);
    auto title = juce::String (row.displayName).toUpperCase();
    if (targets.size() > 1)
        title << " + " << (int) targets.size() - 1;

    juce::String value, base, detail;
    const auto noteName = formatNoteName (note);
    if (target.discrete)
    {
        const auto nextNote = row.lockClass == (std::uint8_t) NoteDnaLockClass::NextNote;
        value = (nextNote ? "NEXT NOTE " : "LOCAL ") + discreteText (target, target.currentIndex);
        base = "Parent " + discreteText (target, controller.getTargetDiscreteIndex (target.targetId));
        if (nextNote)
            base << " " << middleDot << " Applies on next note trigger";
        detail = noteName + " " + middleDot + " ABS";
    }
    else
    {
        // Asked for again at each refresh, so the card follows a parent that changes during the
        // gesture instead of showing the one recorded at begin.
        const auto parent = controller.getTargetValue (target.targetId);
        value = "LOCAL " + continuousText (target, target.currentValue);
        base = "Parent " + continuousText (target, parent);
        // A relative lock also shows its offset, computed with the same conversion that a write
        // uses. An absolute lock does not depend on the parent, so no offset is shown.
        if (target.mode == 0)
            base << separator << noteDnaDeltaSign() << " " << formatSignedPercent (toNoteDnaLockValue (row, parent, 0, target.currentValue), 0);
        detail = noteName + separator + (target.mode == 1 ? "ABS" : "REL");
    }

    service.showReadout (source, { (float) (source->getWidth() / 2), (float) (source->getHeight() / 2) },
                         source->getLocalBounds().toFloat(), { title, value, base, detail, kAccent, false }, final ? 4 : 2, force);
}

void NoteDnaWriteGesture::showBlockedFeedback (juce::Component* source, Refusal reason, const juce::String& text,
                                               const juce::String& base)
{
    juce::String value, shownBase;
    switch (reason)
    {
        case Refusal::chooseNote:
            value = "CHOOSE A NOTE";
            shownBase = "Play or select a note after arming WRITE";
            break;
        case Refusal::targetDormant:
            value = "TARGET DORMANT";
            shownBase = "This target is unavailable in the current context";
            break;
        case Refusal::lockLimit:
            value = "16 / 16 LOCKS";
            shownBase = "Remove one to add another";
            break;
        case Refusal::gestureActive:
            value = "GESTURE ACTIVE";
            shownBase = "Finish the current Note DNA edit first";
            break;
        case Refusal::editNotApplied:
            value = "EDIT NOT APPLIED";
            // Prefers the composed base, then the plain text, then the general message, so the
            // card always has an explanation.
            shownBase = base.isNotEmpty() ? base : text.isNotEmpty() ? text
                                                                     : juce::String (kRejected);
            break;
    }
    // A dormant target passes its display name as the text, so the card is titled with that
    // target. Refusals without a text get the general title.
    const auto title = text.isNotEmpty() ? text.toUpperCase() : juce::String ("NOTE DNA");
    const auto detail = service.selectedNote < 0 ? juce::String ("WRITE") : formatNoteName (service.selectedNote);
    showCard (source, title, value, shownBase, detail, 1, true);
    if (source != nullptr)
        service.readoutOverlay.hideFor (source);
}

void NoteDnaWriteGesture::showCard (juce::Component* source, const juce::String& title, const juce::String& value,
                                    const juce::String& base, const juce::String& detail, int kind, bool force)
{
    if (source == nullptr)
        return;
    // Anchored at the middle of the control in its own coordinates. The halves are whole numbers:
    // a control 41 wide and 20 high gives (20, 10).
    service.showReadout (source, { (float) (source->getWidth() / 2), (float) (source->getHeight() / 2) },
                         source->getLocalBounds().toFloat(), { title, value, base, detail, kAccent, false }, kind, force);
}

juce::String NoteDnaWriteGesture::continuousText (const NoteDnaWriteTarget& target, float value) const
{
    // The parameter may be null here. If formatting yields no text, the bare number is shown so
    // the card is not left without a value.
    const auto formatted = formatParameterValue (target.parameterId, value, parameterFor (service.context.parameters, target.parameterId));
    return formatted.text.isNotEmpty() ? formatted.text : formatNumber ((double) value, 3);
}

juce::String NoteDnaWriteGesture::discreteText (const NoteDnaWriteTarget& target, int index) const
{
    return noteDnaDiscreteText (getNoteDnaTarget (target.targetId), index, service.context.parameters);
}
} // namespace OMBRIX::UI
