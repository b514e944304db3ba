/*
 * Runs the state machine behind writing locks to a note and keeps cached bit sets of the locks the
 * controller holds. Clicked and played notes meet in selectNote, which applies them at once or
 * parks them in pendingNote while a write captures or the page holds its note; endGesture and
 * applyPendingNoteAndNotify let a parked note through. The locked-target mask describes the
 * selected note only, so it has to be reloaded or cleared whenever that note changes. poll
 * compares two processor counters with the values last seen and reacts to a difference once.
 */
#include "ui/controls/NoteDnaInteractionService.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "processor/performance/PerformanceState.h"

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
int clampNote (int note)
{
    return juce::jlimit (0, 127, note);
}
} // namespace

// writeGesture receives *this while the members declared after it, such as state and
// readoutOverlay, are not yet initialised, so its constructor must not use them.
NoteDnaInteractionService::NoteDnaInteractionService (const NoteDnaServiceContext& p, juce::Component* editorComponent)
    : context (p), editor (editorComponent), writeGesture (*this, p.lockStore.getController())
{
    copyProcessorCounters();
    refreshNoteMap (true);
}

NoteDnaInteractionService::~NoteDnaInteractionService()
{
    // The running write is undone first, while the overlay and the callback are still in place.
    if (writeGesture.isActive())
        writeGesture.revert();
    readoutOverlay.hideNow();
    onStateChanged = nullptr;
}

//==============================================================================
void NoteDnaInteractionService::toggleWriteArm()
{
    if (state != State::Idle)
    {
        disarm (true);
        return;
    }

    context.midiLearn.cancelLearn();
    auto& controller = context.lockStore.getController();
    if (! panelOpen)
    {
        // With the page closed WRITE starts without a note; the first selectNote moves Armed on to
        // NoteSelected.
        selectedNote = gestureNote = pendingNote = -1;
        activeGesture = nullptr;
        lockedTargets.clear();
        state = State::Armed;
    }
    else
    {
        if (selectedNote < 0)
            selectedNote = clampNote (controller.getEditNote());
        controller.setEditNote (selectedNote);
        state = State::NoteSelected;
    }

    refreshNoteMap (true);
    // A note played before arming must not select itself.
    copyProcessorCounters();
    notify();
}

void NoteDnaInteractionService::disarm (bool restoreRunningWrite)
{
    if (state == State::Idle)
        return;

    // The write ends before state is set to Idle, so an endGesture call made on the way, which
    // picks NoteSelected or Armed, cannot have the last word.
    if (writeGesture.isActive())
    {
        if (restoreRunningWrite)
            writeGesture.revert();
        else
            writeGesture.abandon();
    }

    state = State::Idle;
    gestureNote = pendingNote = -1;
    activeGesture = nullptr;
    // A selection outlives WRITE only while the page is open; setPanelOpen keeps the same rule
    // when the page closes with WRITE off.
    if (panelOpen)
        refreshLockedParameters();
    else
        clearSelection();

    readoutOverlay.hideNow();
    notify();
}

void NoteDnaInteractionService::setPanelOpen (bool open)
{
    if (open == panelOpen)
        return;

    panelOpen = open;
    // A hold or a parked note belongs to the page session that began it and must not take effect
    // after the switch.
    noteHold = false;
    pendingNote = -1;

    if (open)
    {
        auto& controller = context.lockStore.getController();
        if (selectedNote < 0)
            selectedNote = clampNote (controller.getEditNote());
        controller.setEditNote (selectedNote);
        if (state == State::Armed)
            state = State::NoteSelected;
        copyProcessorCounters();
        refreshNoteMap (true);
    }
    else if (state == State::Idle)
    {
        clearSelection();
    }

    notify();
}

void NoteDnaInteractionService::selectNote (int note)
{
    note = clampNote (note);
    // Only the latest choice is parked: if 60 and then 64 arrive during a write, the write keeps
    // its own note and 64 is selected when it ends.
    if (state == State::Capturing || noteHold)
    {
        pendingNote = note;
    }
    else
    {
        selectedNote = note;
        pendingNote = -1;
        context.lockStore.getController().setEditNote (note);
        if (state != State::Idle)
            state = State::NoteSelected;
        refreshLockedParameters();
    }
    notify();
}

void NoteDnaInteractionService::applyPendingNote()
{
    if (pendingNote < 0)
        return;

    selectedNote = pendingNote;
    pendingNote = -1;
    context.lockStore.getController().setEditNote (selectedNote);
    if (state != State::Idle)
        state = State::NoteSelected;
    refreshLockedParameters();
}

void NoteDnaInteractionService::applyPendingNoteAndNotify()
{
    if (! noteHold)
        return;
    noteHold = false;
    applyPendingNote();
    notify();
}

void NoteDnaInteractionService::beginNoteHold()
{
    // A second begin during a hold is ignored, so it cannot drop a note already parked.
    if (! panelOpen || noteHold)
        return;
    noteHold = true;
    pendingNote = -1;
}

void NoteDnaInteractionService::endGesture (NoteDnaWriteGesture* gesture, bool refreshLocks)
{
    // Only the gesture registered as active may end the capture; a repeated or late call changes
    // nothing.
    if (gesture == nullptr || gesture != activeGesture)
        return;

    activeGesture = nullptr;
    gestureNote = -1;
    if (refreshLocks)
        refreshLockedParameters();
    // The parked note is applied before the state is chosen, because the choice depends on
    // selectedNote.
    applyPendingNote();
    if (state != State::Idle)
        state = selectedNote >= 0 ? State::NoteSelected : State::Armed;
    notify();
}

void NoteDnaInteractionService::refreshNoteMap (bool rebuild)
{
    if (rebuild)
    {
        notesWithLocks.reset();
        auto& controller = context.lockStore.getController();
        for (int n = 0; n < 128; ++n)
            notesWithLocks.set ((size_t) n, ! controller.getNoteLocks (n).empty());
    }
    refreshLockedParameters();
}

void NoteDnaInteractionService::refreshLockedParameters()
{
    lockedTargets.clear();
    if (selectedNote < 0)
        return;
    // Locks with an unknown target stay out of the mask, yet their note still counts in
    // notesWithLocks, which asks only whether the list is empty.
    for (const auto& lock : context.lockStore.getController().getNoteLocks (selectedNote))
        if (lock.known)
            lockedTargets.set (lock.targetId, true);
}

void NoteDnaInteractionService::onLockChanged (int note, std::uint16_t targetId, bool added)
{
    // An added lock proves the bit, but a removal has to ask the controller: a note that loses one
    // of two locks keeps its bit.
    if (added && note >= 0 && note <= 127)
        notesWithLocks.set ((size_t) note);
    else
        refreshNoteBit (note);
    if (note == selectedNote)
        lockedTargets.set (targetId, added);
    notify();
}

bool NoteDnaInteractionService::describeTarget (const juce::String& parameterId, NoteDnaTargetDescription& out)
{
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    if (row == nullptr)
        return false;

    auto& controller = context.lockStore.getController();
    out.found = true;
    out.targetId = row->id;
    out.discrete = row->isDiscrete;
    // With a note selected the question is whether that note can take the lock; without one, only
    // whether the target is available at all.
    out.available = selectedNote >= 0 ? controller.canLockParameter (parameterId, selectedNote)
                                      : controller.isTargetAvailable (row->id);
    out.lockedOnNote = selectedNote >= 0 && lockedTargets.test (row->id);

    if (row->isDiscrete != 0)
    {
        out.baseIndex = controller.getTargetDiscreteIndex (row->id);
        out.effectiveIndex = selectedNote >= 0 ? controller.getEffectiveDiscreteIndex (selectedNote, row->id) : out.baseIndex;
        // Discrete rows repeat the index in the float fields, so a reader of either pair gets the
        // same value.
        out.baseValue = (float) out.baseIndex;
        out.effectiveValue = (float) out.effectiveIndex;
    }
    else
    {
        out.baseValue = controller.getTargetValue (row->id);
        out.effectiveValue = selectedNote >= 0 ? controller.getEffectiveValue (selectedNote, row->id) : out.baseValue;
    }
    return true;
}

void NoteDnaInteractionService::setReadoutHost (juce::Component* host)
{
    // Compared with the host in effect, so passing the editor while no other host is set does
    // nothing. A change hides the card first, so none is left on the old host.
    if (host == getReadoutHost())
        return;
    readoutOverlay.hideNow();
    readoutHost = host;
}

void NoteDnaInteractionService::showReadout (juce::Component* source, juce::Point<float> anchor,
                                             const juce::Rectangle<float>& area, const NativeReadoutPayload& payload,
                                             int kind, bool force)
{
    const auto k = (kind == 0 || kind == 2 || kind == 3 || kind == 4) ? kind : 1;
    readoutOverlay.show (source, getReadoutHost(), anchor, area, payload.title, payload.value, payload.base, payload.detail,
                         payload.accent, payload.subdued, k, force);
}

//==============================================================================
void NoteDnaInteractionService::poll()
{
    const auto revision = context.lockStore.getLockRevision();
    if (revision != lastLockRevision)
    {
        // Stored before it is handled, so one new revision is handled once.
        lastLockRevision = revision;
        if (writeGesture.isActive())
        {
            // Abandoned, not reverted: restoring would put locks from the earlier contents into
            // the new ones.
            writeGesture.abandon();
        }
        else
        {
            if (noteHold)
            {
                noteHold = false;
                pendingNote = -1;
            }
            if (state != State::Idle)
                disarm (false);
            if (panelOpen)
            {
                // The selection is read back from the controller, because the new contents may
                // come with another edit note.
                selectedNote = clampNote (context.lockStore.getController().getEditNote());
                refreshNoteMap (true);
                notify();
            }
            else
            {
                refreshNoteMap (true);
            }
        }
    }

    // The counter is loaded with acquire before the note number, so with a releasing writer the
    // number is at least as new as the count. Several notes between two polls give one selection,
    // the latest.
    const auto count = context.performance.noteOnCounter.load (std::memory_order_acquire);
    if (count != lastNoteOnCount)
    {
        // Taken even with WRITE off and the page closed, so a note played then cannot select
        // itself later.
        lastNoteOnCount = count;
        if (state != State::Idle || panelOpen)
        {
            const auto note = context.performance.lastNoteOnNumber.load (std::memory_order_relaxed);
            if (note >= 0 && note <= 127)
                selectNote (note);
        }
    }
}

void NoteDnaInteractionService::notify()
{
    if (onStateChanged)
        onStateChanged();
}

void NoteDnaInteractionService::copyProcessorCounters()
{
    lastNoteOnCount = context.performance.noteOnCounter.load (std::memory_order_acquire);
    lastLockRevision = context.lockStore.getLockRevision();
}

void NoteDnaInteractionService::refreshNoteBit (int note)
{
    if (note >= 0 && note <= 127)
        notesWithLocks.set ((size_t) note, ! context.lockStore.getController().getNoteLocks (note).empty());
}

void NoteDnaInteractionService::clearSelection()
{
    selectedNote = -1;
    lockedTargets.clear();
}
} // namespace OMBRIX::UI
