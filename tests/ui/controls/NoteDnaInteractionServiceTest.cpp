// The editor's Note DNA service on a real processor: its states as the
// header, the keyboard, played notes and a running write move it; the
// counters it polls; the note map; describeTarget; and each editor handing
// its own service to its controls.
#include "ui/controls/NoteDnaInteractionService.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/oscillators/OscillatorPanel.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using State = NoteDnaInteractionService::State;

// The controller and the bits of getLockedTargets go by these numeric ids, whereas write gestures
// and describeTarget take the parameter's text id. The tests therefore use both forms for the same
// target.
constexpr int kMixTarget = 18; // "MIX" in the catalogue
constexpr int kCutoffTarget = OMBRIX::NoteDNA::FILTER1_CUTOFF;

// Joins a real processor, a bare component standing in for the editor and one control to the
// service under test. The tests call poll() themselves, so they decide when the service notices a
// played note or a replaced lock store.
class NoteDnaService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor.setSize (600, 300);
        control.setBounds (100, 100, 60, 60);
        editor.addAndMakeVisible (control);
        service = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (*processor), &editor);
        // Counts state notifications, so a test can compare the number before and after an action.
        service->onStateChanged = [this]
        { ++notifications; };
    }

    void TearDown() override
    {
        // The service was built on a context taken from the processor, so it goes first.
        service.reset();
        processor.reset();
    }

    /** A note-on as the audio thread records it. */
    void play (int note)
    {
        // The number is stored before the counter moves, so a reader that sees the new count also
        // finds the new note. The service reacts to neither until its next poll().
        processor->getPerformance().lastNoteOnNumber.store (note);
        processor->getPerformance().noteOnCounter.fetch_add (1);
    }

    NoteDnaController& controller() { return processor->getNoteDnaLockStore().getController(); }

    /** Locks count more continuous targets on the note, none of MIX and FILTER1_CUTOFF; their ids. */
    juce::StringArray lockOtherTargets (int note, int count)
    {
        juce::StringArray locked;
        // Stops at the requested count or at the end of the catalogue, so the list can be shorter
        // than asked for; a test that depends on the number checks its size.
        for (int target = 0; target < OMBRIX::NoteDNA::kNumTargets && locked.size() < count; ++target)
        {
            const auto& row = getNoteDnaTarget (target);
            // Targets already locked are skipped, so repeated calls add to the note: 14 and then 1
            // gives 15. A target is listed only if setLock accepted it.
            if (row.isDiscrete == 0 && target != kMixTarget && target != kCutoffTarget
                && ! hasLock (note, target) && controller().isNoteEditable (target, note)
                && controller().setLock (note, target, 1, 0.5f))
                locked.add (row.parameterId);
        }
        // The locks went straight to the controller, past the service, so its note map has to be
        // rebuilt by hand.
        service->refreshNoteMap (true);
        return locked;
    }

    // Entries that are not marked as known are passed over, so their target id is never compared.
    bool hasLock (int note, int targetId)
    {
        for (const auto& lock : controller().getNoteLocks (note))
            if (lock.known && lock.targetId == targetId)
                return true;
        return false;
    }

    // The tests compare this before and after a gesture to see whether it left an undo step.
    size_t undoSteps() { return processor->getSoundState().getUndoHistory().getUndoStack().size(); }

    std::unique_ptr<TarnwickAudioProcessor> processor;
    juce::Component editor, control;
    std::unique_ptr<NoteDnaInteractionService> service;
    int notifications = 0;
};

TEST_F (NoteDnaService, FollowsItsStatesThroughArmingNotesACaptureAndADisarm)
{
    // A note played before arming does not select itself.
    play (64);
    service->toggleWriteArm();
    EXPECT_EQ (service->getState(), State::Armed);
    EXPECT_EQ (service->getSelectedNote(), -1);
    // Note 64 was counted before arming. If arming did not take over the current counter, this
    // poll would select it.
    service->poll();
    EXPECT_EQ (service->getSelectedNote(), -1) << "arming took the note-on counter";

    // A played note selects itself while armed.
    play (62);
    service->poll();
    EXPECT_EQ (service->getState(), State::NoteSelected);
    EXPECT_EQ (service->getSelectedNote(), 62);
    EXPECT_EQ (controller().getEditNote(), 62) << "the page's note follows";

    // A click during a capture waits for the gesture to end.
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, "Note DNA Write"), NoteDnaWriteGesture::writing);
    EXPECT_EQ (service->getState(), State::Capturing);
    EXPECT_EQ (service->getGestureNote(), 62);
    // The gesture keeps writing to the note it began on, 62. The click on 65 becomes the pending
    // note and is then replaced by the played 67.
    service->selectNote (65);
    play (67); // so does a played note, the last one wins
    service->poll();
    EXPECT_EQ (service->getSelectedNote(), 62);
    EXPECT_EQ (service->getPendingNote(), 67);
    ASSERT_TRUE (service->writeGesture.setContinuousValue ("MIX", 0.8f));
    EXPECT_TRUE (service->getNotesWithLocks().test (62));
    // Ending the gesture is what applies the pending note: the selection moves from 62 to 67 and
    // the pending note returns to -1.
    service->writeGesture.finish();
    EXPECT_EQ (service->getState(), State::NoteSelected);
    EXPECT_EQ (service->getSelectedNote(), 67);
    EXPECT_EQ (service->getPendingNote(), -1);
    EXPECT_FALSE (service->getLockedTargets().test (kMixTarget)) << "the lock is on 62, not on 67";
    // The locked targets are those of the selected note, so going back to 62 brings the mix bit
    // back.
    service->selectNote (62);
    EXPECT_TRUE (service->getLockedTargets().test (kMixTarget));

    // A note out of range is clamped; a played one is ignored.
    service->selectNote (300);
    EXPECT_EQ (service->getSelectedNote(), 127);
    // A played -1 still moves the counter, so the poll does see a new note and has to reject it by
    // its number.
    play (-1);
    service->poll();
    EXPECT_EQ (service->getSelectedNote(), 127);

    const auto before = notifications;
    service->toggleWriteArm();
    EXPECT_EQ (service->getState(), State::Idle);
    EXPECT_EQ (service->getSelectedNote(), -1) << "closed page: the note is forgotten";
    EXPECT_TRUE (service->getLockedTargets().none());
    EXPECT_GT (notifications, before);
    play (70);
    service->poll();
    EXPECT_EQ (service->getSelectedNote(), -1) << "idle with the page closed: played notes do nothing";
}

TEST_F (NoteDnaService, ThePageOpenSelectsItsNoteAndKeepsFollowingPlayedNotesWithoutWrite)
{
    service->toggleWriteArm();
    // The service is armed without a note here. Opening the page supplies the controller's edit
    // note, which takes the state from Armed to NoteSelected.
    service->setPanelOpen (true);
    EXPECT_EQ (service->getState(), State::NoteSelected);
    EXPECT_EQ (service->getSelectedNote(), 60) << "the controller's edit note starts at 60";
    service->setPanelOpen (false);
    EXPECT_EQ (service->getState(), State::NoteSelected) << "an armed service keeps its note";
    EXPECT_EQ (service->getSelectedNote(), 60);

    // With the page closed, disarming ends in Idle. Opening the page then selects a note without
    // arming, so selection and write state are separate things.
    service->disarm (true);
    service->setPanelOpen (true);
    EXPECT_TRUE (service->isIdle());
    EXPECT_EQ (service->getSelectedNote(), 60);
    play (48);
    service->poll();
    EXPECT_TRUE (service->isIdle());
    EXPECT_EQ (service->getSelectedNote(), 48);

    // The page holds its note while it edits a lock value.
    service->beginNoteHold();
    service->selectNote (50);
    EXPECT_EQ (service->getSelectedNote(), 48);
    service->applyPendingNoteAndNotify();
    EXPECT_EQ (service->getSelectedNote(), 50);

    // Arming with the page open writes to the page's note at once.
    service->toggleWriteArm();
    EXPECT_EQ (service->getState(), State::NoteSelected);
    EXPECT_EQ (service->getSelectedNote(), 50);
}

TEST_F (NoteDnaService, AReplacedLockStoreDuringACaptureAbandonsTheWriteAndDisarms)
{
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (service->writeGesture.setContinuousValue ("MIX", 0.9f));
    // Leaves a pending note behind, so the checks below can show that an abandoned write drops it
    // instead of selecting 61.
    service->selectNote (61);

    // An undo, preset load or state restore replaces the whole store.
    processor->getNoteDnaLockStore().markLockStoreReplaced();
    // The gesture finds the replacement itself on its next write and ends without touching the
    // store. The service is disarmed by the poll that follows.
    EXPECT_FALSE (service->writeGesture.setContinuousValue ("MIX", 0.2f)) << "no write into a replaced store";
    EXPECT_FALSE (service->writeGesture.isActive());
    service->poll();
    EXPECT_TRUE (service->isIdle());
    EXPECT_EQ (service->getActiveGesture(), nullptr);
    EXPECT_EQ (service->getPendingNote(), -1);
    EXPECT_EQ (service->getSelectedNote(), -1);
    EXPECT_TRUE (service->getNotesWithLocks().test (60)) << "abandoning restores nothing; the map is rebuilt";

    // The same through the timer, with the gesture still running when it sees the revision.
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    processor->getNoteDnaLockStore().markLockStoreReplaced();
    // Here the poll comes before any further write, so it is the service that has to end the
    // gesture as well as disarm.
    service->poll();
    EXPECT_FALSE (service->writeGesture.isActive());
    EXPECT_TRUE (service->isIdle());
}

TEST_F (NoteDnaService, TogglingWriteDuringAWriteRestoresTheLockFromBeforeIt)
{
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (service->writeGesture.setContinuousValue ("MIX", 0.9f));
    service->writeGesture.finish();
    // The value from before the second write. Toggling has to bring back this lock of 0.9, not
    // remove it and fall back to the base value.
    const auto locked = controller().getEffectiveValue (60, kMixTarget);
    ASSERT_NEAR (locked, 0.9f, 1.0e-4f);

    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (service->writeGesture.setContinuousValue ("MIX", 0.1f));
    ASSERT_NEAR (controller().getEffectiveValue (60, kMixTarget), 0.1f, 1.0e-4f);
    // Disarming in mid-write reverts first: 0.1 was already in the store, and it goes back to 0.9.
    service->toggleWriteArm();
    EXPECT_TRUE (service->isIdle());
    EXPECT_NEAR (controller().getEffectiveValue (60, kMixTarget), locked, 1.0e-4f);

    // A write on a note without a lock leaves none behind when restored.
    service->toggleWriteArm();
    service->selectNote (72);
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (service->writeGesture.setContinuousValue ("MIX", 0.3f));
    // Note 72 had no lock when the gesture began, so going back means removing the new one, and
    // the note map has to lose its bit too.
    service->disarm (true);
    EXPECT_TRUE (controller().getNoteLocks (72).empty());
    EXPECT_FALSE (service->getNotesWithLocks().test (72));
}

TEST_F (NoteDnaService, RefusesWritesItCannotTakeAndSaysWhy)
{
    // notHandled covers an idle service, an unknown target and an empty target list; refused is
    // kept for an armed service that knows the target but cannot write it.
    EXPECT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::notHandled) << "idle";
    service->toggleWriteArm();
    EXPECT_EQ (service->writeGesture.begin (&control, { "NOT_A_TARGET" }, {}), NoteDnaWriteGesture::notHandled);
    EXPECT_EQ (service->writeGesture.begin (&control, {}, {}), NoteDnaWriteGesture::notHandled);

    // Armed but without a note: the refusal is explained on the readout card, and the state stays
    // Armed.
    EXPECT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::refused);
    EXPECT_EQ (service->readoutOverlay.getValueText(), "CHOOSE A NOTE");
    EXPECT_EQ (service->readoutOverlay.getDetailText(), "WRITE");
    EXPECT_EQ (service->getState(), State::Armed) << "a refusal changes nothing";

    service->selectNote (60);
    ASSERT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    juce::Component other;
    // One gesture runs at a time. A second component is turned away, and the first keeps its claim
    // until it finishes or reverts.
    EXPECT_EQ (service->writeGesture.begin (&other, { "PAN" }, {}), NoteDnaWriteGesture::refused);
    EXPECT_EQ (service->writeGesture.getComponent(), &control) << "the running write goes on";
    // Ends the gesture so that the next begin() is judged by the lock count and not by a write
    // still running.
    service->writeGesture.revert();

    // 16 locks on the note: a seventeenth target is refused, an existing one may still move.
    const auto locked = lockOtherTargets (60, 16);
    ASSERT_EQ (locked.size(), 16);
    EXPECT_EQ (service->writeGesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::refused);
    EXPECT_EQ (service->readoutOverlay.getValueText(), "16 / 16 LOCKS");
    // The limit counts new locks. This target already holds one of the 16 places, so writing it
    // adds none.
    ASSERT_EQ (service->writeGesture.begin (&control, { locked[0] }, {}), NoteDnaWriteGesture::writing)
        << "a target the note already locks may still move";
    service->writeGesture.revert();
}

TEST_F (NoteDnaService, WritesSeveralTargetsInOneCallAndPutsAllOfThemBackWhenOneIsRefused)
{
    auto& gesture = service->writeGesture;
    service->toggleWriteArm();
    service->selectNote (60);
    // The empty id and the second MIX are dropped, which leaves one target from three entries.
    ASSERT_EQ (gesture.begin (&control, { "", "MIX", "MIX" }, {}), NoteDnaWriteGesture::writing);
    EXPECT_EQ (gesture.getTargets().size(), 1u) << "empty and repeated ids are dropped";
    gesture.revert();

    // 15 locks: two new targets would pass 16, one may still come.
    lockOtherTargets (62, 15);
    service->selectNote (62);
    // The check covers the whole gesture before it starts: 15 locks plus 2 new ones would make 17,
    // so it is refused although one place is free. MIX alone makes 16 and is accepted below.
    EXPECT_EQ (gesture.begin (&control, { "MIX", "FILTER1_CUTOFF" }, {}), NoteDnaWriteGesture::refused);
    EXPECT_EQ (service->readoutOverlay.getValueText(), "16 / 16 LOCKS");
    ASSERT_EQ (gesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    gesture.revert();

    service->selectNote (60);
    lockOtherTargets (60, 14);
    // Taken before the gesture begins, so the comparison at the end covers the gesture and its
    // rollback.
    const auto steps = undoSteps();
    // 14 locks plus 2 new ones make exactly 16, so this gesture may start.
    ASSERT_EQ (gesture.begin (&control, { "MIX", "FILTER1_CUTOFF" }, "Two Targets"), NoteDnaWriteGesture::writing);
    // The title names the first target and counts the others.
    EXPECT_EQ (service->readoutOverlay.getTitle(), "OSCILLATOR MIX + 1");

    // Every entry is checked before anything is written; a bad one leaves the gesture running.
    EXPECT_FALSE (gesture.setContinuousValues ({ { "MIX", 0.9f }, { "FILTER1_CUTOFF", std::numeric_limits<float>::quiet_NaN() } }));
    EXPECT_FALSE (gesture.setContinuousValues ({ { "MIX", 0.9f }, { "PAN", 0.2f } })) << "not a target of this gesture";
    EXPECT_FALSE (gesture.setDiscreteValues ({ { "MIX", 1 } })) << "not a discrete target";
    EXPECT_TRUE (gesture.isActive());
    EXPECT_FALSE (hasLock (60, kMixTarget));

    // Puts another title on the card, so its return to the gesture's own title can be seen after
    // the empty write below.
    service->showReadout (&control, { 30.0f, 30.0f }, control.getLocalBounds().toFloat(), { "OTHER", "", "", "", 0xff000000, false }, 1, true);
    ASSERT_EQ (service->readoutOverlay.getTitle(), "OTHER");
    juce::Thread::sleep ((int) OmbrixNativeReadoutOverlay::kTextIntervalMs + 20); // past the card's text rate limit
    EXPECT_TRUE (gesture.setContinuousValues ({})) << "nothing to write";
    EXPECT_EQ (service->readoutOverlay.getTitle(), "OSCILLATOR MIX + 1") << "the card is refreshed";

    // Another writer takes the last free place: the mix lock goes in, the cutoff's is refused.
    lockOtherTargets (60, 1);
    // The other writer has raised the note from 14 to 15 locks since begin() checked it. MIX takes
    // the 16th place, the cutoff would be the 17th, and the failure removes MIX again and ends the
    // gesture.
    EXPECT_FALSE (gesture.setContinuousValues ({ { "MIX", 0.9f }, { "FILTER1_CUTOFF", 5000.0f } }));
    EXPECT_FALSE (gesture.isActive());
    EXPECT_FALSE (hasLock (60, kMixTarget)) << "the first target is put back too";
    EXPECT_FALSE (hasLock (60, kCutoffTarget));
    EXPECT_EQ (service->readoutOverlay.getValueText(), "EDIT NOT APPLIED");
    EXPECT_EQ (service->readoutOverlay.getTitle(), "THIS NOTE ALREADY CONTAINS 16 LOCKS.");
    EXPECT_EQ (service->readoutOverlay.getBaseText(), "This note already contains 16 locks.");
    EXPECT_EQ (service->getState(), State::NoteSelected);
    EXPECT_EQ (undoSteps(), steps) << "a refused gesture leaves no undo step";
}

TEST_F (NoteDnaService, ALockThatCannotBePutBackIsReported)
{
    auto& gesture = service->writeGesture;
    service->toggleWriteArm();
    service->selectNote (60);
    // The mix lock and the 14 below make 15, so the gesture starts on a target that already has a
    // lock and remembers 0.25 as the value to put back.
    ASSERT_TRUE (controller().setLock (60, kMixTarget, 1, 0.25f));
    lockOtherTargets (60, 14);

    // While the gesture runs another writer removes the mix lock and fills the note, so neither
    // the write nor putting the old lock back finds room.
    ASSERT_EQ (gesture.begin (&control, { "MIX" }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (controller().removeLock (60, kMixTarget));
    // Without the mix lock the note holds 14; two more make 16. Writing MIX would now need a 17th
    // place, and so would restoring its old lock.
    lockOtherTargets (60, 2);
    EXPECT_FALSE (gesture.setContinuousValue ("MIX", 0.9f));
    const auto full = juce::String ("This note already contains 16 locks.");
    EXPECT_EQ (service->readoutOverlay.getValueText(), "EDIT NOT APPLIED");
    // The card carries both failures in order: first why the write was refused, then why the
    // rollback was.
    EXPECT_EQ (service->readoutOverlay.getBaseText(), full + juce::String::fromUTF8 (" \xc2\xb7 Rollback: ") + full);

    // The same through a rollback, which a discrete control asks for after its own failure.
    const auto locks = controller().getNoteLocks (60);
    ASSERT_EQ (locks.size(), 16u);
    const auto first = locks.front().targetText;
    ASSERT_EQ (gesture.begin (&control, { first }, {}), NoteDnaWriteGesture::writing);
    ASSERT_TRUE (controller().removeLock (60, locks.front().targetId));
    // MIX takes the place just freed, so the count is 16 again and the revert finds no room for
    // the lock it has to restore.
    ASSERT_TRUE (controller().setLock (60, kMixTarget, 1, 0.5f));
    gesture.revert();
    EXPECT_EQ (service->readoutOverlay.getValueText(), "EDIT NOT APPLIED");
    // No write was tried in this gesture, so the message holds the rollback's failure alone.
    EXPECT_EQ (service->readoutOverlay.getBaseText(), "Rollback: " + full);
}

TEST_F (NoteDnaService, DescribesATargetWithAndWithoutASelectedNote)
{
    NoteDnaTargetDescription out;
    // A marker value: if a failed lookup wrote to the description, 99 would be gone.
    out.baseIndex = 99;
    EXPECT_FALSE (service->describeTarget ("NOT_A_TARGET", out));
    EXPECT_EQ (out.baseIndex, 99) << "untouched";

    // setValueNotifyingHost takes a value from 0 to 1, so the plain index 2 is converted first and
    // reads back as baseIndex 2.
    processor->parameters.getParameter ("SYNC_MODE")->setValueNotifyingHost (processor->parameters.getParameter ("SYNC_MODE")->convertTo0to1 (2.0f));
    ASSERT_TRUE (service->describeTarget ("SYNC_MODE", out));
    EXPECT_TRUE (out.found);
    EXPECT_EQ (out.discrete, 1);
    EXPECT_EQ (out.baseIndex, 2);
    EXPECT_EQ (out.effectiveIndex, out.baseIndex) << "no note selected";
    EXPECT_FALSE (out.lockedOnNote);

    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_TRUE (controller().setLock (60, kMixTarget, 1, 0.25f));
    // The lock was set directly on the controller, so the service is told about it before the
    // target is described.
    service->onLockChanged (60, kMixTarget, true);
    ASSERT_TRUE (service->describeTarget ("MIX", out));
    EXPECT_TRUE (out.available);
    EXPECT_TRUE (out.lockedOnNote);
    // The base value stays the parameter's own 0.5, while the effective value is the selected
    // note's lock, 0.25.
    EXPECT_NEAR (out.baseValue, 0.5f, 1.0e-4f);
    EXPECT_NEAR (out.effectiveValue, 0.25f, 1.0e-4f);
}

TEST (NoteDnaServicePerEditor, EachEditorHandsItsControlsItsOwnServiceAndClosingOneLeavesTheOther)
{
    // The UI settings are shared by both editors and by other tests, so they are cleared at the
    // start and again at the end.
    getUiSettingsFile().clear();
    // The processors are declared before their editors and so outlive them, also when an ASSERT
    // leaves the test early.
    TarnwickAudioProcessor first, second;
    auto a = std::make_unique<TarnwickAudioProcessorEditor> (first);
    auto b = std::make_unique<TarnwickAudioProcessorEditor> (second);
    auto* serviceA = a->getNoteDnaService();
    auto* serviceB = b->getNoteDnaService();
    ASSERT_NE (serviceA, nullptr);
    ASSERT_NE (serviceB, nullptr);
    ASSERT_NE (serviceA, serviceB);
    for (const auto& [editor, service] : { std::pair { a.get(), serviceA }, std::pair { b.get(), serviceB } })
    {
        // The keyboard, a strip deep inside the synth panel and the knob services are compared
        // with their own editor's service, so a service shared between the editors would show
        // here.
        EXPECT_EQ (editor->getKeyboard()->getNoteDnaService(), service);
        EXPECT_EQ (editor->getSynthPanel()->getOscillatorPanel (1).getUnisonStrip().getNoteDnaService(), service);
        EXPECT_EQ (editor->getKnobServices().noteDna, service);
    }

    serviceA->toggleWriteArm();
    EXPECT_TRUE (serviceB->isIdle()) << "arming one editor leaves the other";

    // serviceA is not used after this point. The checks that follow go through the second editor,
    // with its oscillator panel 2 where the loop looked at panel 1.
    a.reset();
    EXPECT_EQ (b->getSynthPanel()->getOscillatorPanel (2).getUnisonStrip().getNoteDnaService(), serviceB);
    serviceB->toggleWriteArm();
    EXPECT_FALSE (serviceB->isIdle()) << "the other editor's service still works";
    b.reset();
    getUiSettingsFile().clear();
}
} // namespace
