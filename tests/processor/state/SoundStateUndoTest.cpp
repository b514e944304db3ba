// Undo and redo through the processor: gestures on real parameters become
// steps after the deferred commit, undo and redo restore the whole state
// under the state authority, a held knob is recorded before it is undone,
// and the parameter changes of a host restore never become steps, nor do an
// intent preview's writes and chain edits: accepting it is one step. A
// pitch/time switch is a step of its own.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/ProcessorTimer.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/StateTestHelpers.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"

using namespace OMBRIX::Processor;

namespace
{
// Deferred commits and a restore's notifications arrive through the message loop, so nothing of
// them happens in a test until this runs.
void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Waits three times the commit delay, which leaves room for a late timer. Tests also use it to
// show that no step appears, where a shorter wait would prove nothing.
void waitForTheDeferredCommit() { runMessageLoopFor (3 * UndoHistory::kDeferredCommitDelayMs); }

// Runs against a complete processor, so steps come from real parameter gestures and restores pass
// through the real engines.
class ProcessorUndo : public ::testing::Test
{
protected:
    // Gives the value in the parameter's own units, while getValue() on the result of parameter()
    // is normalised to 0 to 1.
    float plain (const char* id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* found = processor.parameters.getParameter (id);
        EXPECT_NE (found, nullptr) << id;
        return *found;
    }

    // A knob drag as the editor makes it: a gesture around the value changes.
    void drag (const char* id, float from0to1, float to0to1)
    {
        // Two values are written within one gesture, so a history that made a step of each write
        // would show two steps where one is expected.
        auto& knob = parameter (id);
        knob.beginChangeGesture();
        knob.setValueNotifyingHost (from0to1);
        knob.setValueNotifyingHost (to0to1);
        knob.endChangeGesture();
    }

    TarnwickAudioProcessor processor;
    // Refers into the processor, so it has to be declared after it. Being const, it serves for
    // looking at the stacks, and tests that change the history go through the processor.
    const UndoHistory& history = processor.getSoundState().getUndoHistory();
};
} // namespace

TEST_F (ProcessorUndo, ADragIsOneStepThatUndoAndRedoMoveBetweenTheStacks)
{
    const auto start = parameter ("MASTER_LEVEL").getValue();

    // A drag that ends where it began records nothing.
    drag ("MASTER_LEVEL", 0.9f, start);
    waitForTheDeferredCommit();
    EXPECT_TRUE (history.getUndoStack().empty());

    drag ("MASTER_LEVEL", 0.3f, 0.2f);
    waitForTheDeferredCommit();
    ASSERT_EQ (history.getUndoStack().size(), 1u);
    // Read back from the parameter, so redo is compared with what the drag really left there and
    // not with the 0.2 that was asked for.
    const auto moved = parameter ("MASTER_LEVEL").getValue();

    // The step leaves the undo stack and the sound it is undone from goes onto the redo stack, so
    // the sizes change from 1 and 0 to 0 and 1.
    processor.getSoundState().undo();
    EXPECT_FLOAT_EQ (parameter ("MASTER_LEVEL").getValue(), start);
    EXPECT_TRUE (history.getUndoStack().empty());
    EXPECT_EQ (history.getRedoStack().size(), 1u);

    // The restore's own parameter notifications record nothing.
    waitForTheDeferredCommit();
    EXPECT_TRUE (history.getUndoStack().empty());

    processor.getSoundState().redo();
    EXPECT_FLOAT_EQ (parameter ("MASTER_LEVEL").getValue(), moved);
    EXPECT_EQ (history.getUndoStack().size(), 1u);
    EXPECT_TRUE (history.getRedoStack().empty());

    // Nothing to redo: nothing happens.
    processor.getSoundState().redo();
    EXPECT_FLOAT_EQ (parameter ("MASTER_LEVEL").getValue(), moved);
}

TEST_F (ProcessorUndo, UndoWhileAKnobIsHeldRecordsTheDragFirst)
{
    const auto start = parameter ("NOISE_LEVEL").getValue();
    auto& knob = parameter ("NOISE_LEVEL");
    knob.beginChangeGesture();
    // Picks a value well away from the start: a start of 0.3 goes to 0.9 and one of 0.8 to 0.1.
    // The distance is at least 0.4, so the drag cannot end up where it began.
    knob.setValueNotifyingHost (start > 0.5f ? 0.1f : 0.9f);

    // The gesture is still open and nothing has been committed. Undo first turns the drag into a
    // step and then takes that step back, which is why the redo stack holds one entry afterwards.
    processor.getSoundState().undo();
    knob.endChangeGesture();

    EXPECT_FLOAT_EQ (knob.getValue(), start);
    EXPECT_TRUE (history.getUndoStack().empty());
    EXPECT_EQ (history.getRedoStack().size(), 1u);
    waitForTheDeferredCommit();
    EXPECT_TRUE (history.getUndoStack().empty()) << "the gesture's end after the undo records nothing";
}

TEST_F (ProcessorUndo, AHostRestoreAddsNoStepAndGesturesDuringItsNotificationsAreIgnored)
{
    // Saved before the drag, so restoring it really changes a parameter and sends notifications.
    auto blob = OMBRIX::Testing::saveState (processor);
    drag ("FILTER_ATTACK", 0.2f, 0.7f);
    waitForTheDeferredCommit();
    ASSERT_EQ (history.getUndoStack().size(), 1u);

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_TRUE (processor.getSoundState().isStateLoadInProgress());

    // Until the message loop has delivered the restore's notifications, a gesture is not an edit.
    drag ("MASTER_LEVEL", 0.1f, 0.6f);
    EXPECT_FALSE (history.isGestureOpen());
    waitForTheDeferredCommit();
    EXPECT_FALSE (processor.getSoundState().isStateLoadInProgress());
    // The one step is the drag from before the restore. Neither the restore nor the gesture made
    // during it has added to it, and the restore has not cleared it.
    EXPECT_EQ (history.getUndoStack().size(), 1u);
}

TEST_F (ProcessorUndo, EachPitchTimeSwitchIsAStepOfItsOwnThatUndoTakesBackAlone)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder.get().getChildFile ("Hit.wav");
    ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (file, 2, 3));
    auto& samples = processor.getOscillatorSamples();
    // A result other than 0 means the request was accepted. The sample itself arrives later, so
    // the loop below waits for its record.
    ASSERT_NE (samples.loadOscillatorSample (1, file.getFullPathName()), 0u);
    // Needs both the message loop and the processor's timer to move the load along. It gives up
    // after 2000 rounds of 5 ms, about 10 seconds, and the assertion after it then fails.
    for (int i = 0; i < 2000 && ! samples.getOscillatorSampleInfo (1).hasRecord; ++i)
    {
        runMessageLoopFor (5);
        processor.getProcessorTimer().tick();
    }
    ASSERT_TRUE (samples.getOscillatorSampleInfo (1).hasRecord);
    const auto keepLength = [&samples]
    {
        const auto tempo = samples.getSampleTempoSettings (1);
        // Returns -1 when there are no tempo settings, so that case cannot be mistaken for the
        // switch being off (0) or on (1).
        return tempo.has_value() ? tempo->keepLength : -1;
    };
    ASSERT_EQ (keepLength(), 0);
    // Loading the sample may have left steps of its own, so the counts below are taken relative to
    // this one.
    const auto steps = history.getUndoStack().size();

    drag ("FILTER1_CUTOFF", 0.2f, 0.7f);
    waitForTheDeferredCommit();
    ASSERT_EQ (history.getUndoStack().size(), steps + 1);
    const auto turned = parameter ("FILTER1_CUTOFF").getValue();

    samples.setSampleKeepLength (1, true);
    ASSERT_EQ (keepLength(), 1);
    // Checked without waiting for the deferred commit, so the switch has to be recorded at once
    // and cannot be merged with the drag before it.
    EXPECT_EQ (history.getUndoStack().size(), steps + 2) << "the switch is a step of its own";

    processor.getSoundState().undo();
    EXPECT_EQ (keepLength(), 0) << "undo takes the switch back";
    EXPECT_FLOAT_EQ (parameter ("FILTER1_CUTOFF").getValue(), turned) << "and leaves the knob turned before it";

    // Each restore's notifications are delivered before the next command, as between two key presses.
    runMessageLoopFor (50);
    processor.getSoundState().undo();
    // The second undo reaches the drag, which shows that the two edits were kept as separate
    // steps.
    EXPECT_NE (parameter ("FILTER1_CUTOFF").getValue(), turned);
    runMessageLoopFor (50);
    // Redo goes through the steps in their original order: this one turns the knob again and the
    // next sets the switch.
    processor.getSoundState().redo();
    runMessageLoopFor (50);
    processor.getSoundState().redo();
    EXPECT_EQ (keepLength(), 1);
    EXPECT_FLOAT_EQ (parameter ("FILTER1_CUTOFF").getValue(), turned);
}

TEST_F (ProcessorUndo, ATransactionIsOneStepAndSnapshotsLeaveOutTheSession)
{
    // A reference to the processor's tree member and not a copy of it, so reading through it after
    // the undo shows the restored state.
    auto& live = processor.parameters.state;
    processor.getSoundState().getUndoHistory().beginTransaction ("Amp MSEG Edit");
    live.setProperty ("MACRO1_LABEL", "Sweep", nullptr);
    // Opens a transaction inside the first. Ending the inner one must not commit, so the label and
    // the noise level end up in one step when the outer one ends.
    processor.getSoundState().getUndoHistory().beginTransaction ("MSEG Edit");
    parameter ("NOISE_LEVEL").setValueNotifyingHost (0.8f);
    processor.getSoundState().getUndoHistory().endTransaction();
    processor.getSoundState().getUndoHistory().endTransaction();
    ASSERT_EQ (history.getUndoStack().size(), 1u);

    // MIDI learn and the Korrin session belong to the session: a host save carries them, undo snapshots do not.
    juce::MemoryBlock reduced;
    processor.getSoundState().captureStateBinary (reduced);
    EXPECT_FALSE (reduced.toString().contains ("MidiLearnMap"));
    EXPECT_FALSE (reduced.toString().contains ("KorrinSession"));

    processor.getSoundState().undo();
    EXPECT_NE (live["MACRO1_LABEL"].toString(), "Sweep");
    EXPECT_NE (parameter ("NOISE_LEVEL").getValue(), 0.8f);
    // Delivers the undo's notifications before redo starts another restore.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    processor.getSoundState().redo();
    EXPECT_EQ (processor.parameters.state["MACRO1_LABEL"].toString(), "Sweep");
    EXPECT_FLOAT_EQ (parameter ("NOISE_LEVEL").getValue(), 0.8f);
}

TEST_F (ProcessorUndo, AnIntentPreviewAndItsRestoreLeaveTheUndoStepsAsTheyWere)
{
    // Puts a genuine step on the stack first, so the test would notice a preview that removed or
    // replaced steps as well as one that added them.
    drag ("NOISE_LEVEL", 0.2f, 0.6f);
    waitForTheDeferredCommit();
    ASSERT_EQ (history.getUndoStack().size(), 1u);
    // The step's hash is compared again after the preview is taken out, because an equal count
    // alone would not show that it is still the same step.
    const auto stepBefore = history.getUndoStack().back().md5Hex;

    // Up to a hundred writes, each its own host gesture, and a Distortion added through the rack.
    auto& intent = processor.getIntentTransactions();
    juce::String message;
    ASSERT_TRUE (intent.previewIntentCandidate (OMBRIX::Testing::intentCandidate ({ { "ATTACK", 1.0f }, { "DECAY", 2.0f }, { "DIST_MIX", 0.5f }, { "OSC1_LEVEL", 0.3f } }), &message))
        << message;
    // The candidate sets DIST_MIX, and the preview adds the module that parameter needs to the
    // chain.
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1);
    waitForTheDeferredCommit();
    EXPECT_EQ (history.getUndoStack().size(), 1u) << "the preview's writes are not the musician's edits";
    EXPECT_FALSE (history.isGestureOpen());

    ASSERT_TRUE (intent.restoreIntentPreview (&message)) << message;
    waitForTheDeferredCommit();
    EXPECT_EQ (history.getUndoStack().size(), 1u) << "nor is taking it out again";
    EXPECT_EQ (history.getUndoStack().back().md5Hex, stepBefore);
    EXPECT_TRUE (history.getRedoStack().empty());
    EXPECT_FALSE (history.isIntentTransactionActive());

    // A failed preview, rolled back, leaves nothing either.
    EXPECT_FALSE (intent.previewIntentCandidate (processor.getSoundState().copyCurrentState()));
    waitForTheDeferredCommit();
    EXPECT_EQ (history.getUndoStack().size(), 1u);
}

TEST_F (ProcessorUndo, AcceptingAnIntentPreviewIsOneStepThatUndoTakesBack)
{
    auto& intent = processor.getIntentTransactions();
    // The sound before the first preview, and so the one a single undo has to return to, however
    // many candidates followed.
    juce::MemoryBlock before;
    processor.getSoundState().captureStateBinary (before);

    ASSERT_TRUE (intent.previewIntentCandidate (OMBRIX::Testing::intentCandidate ({ { "ATTACK", 1.0f }, { "CHORUS_MIX", 0.4f } })));
    ASSERT_TRUE (intent.previewIntentCandidate (OMBRIX::Testing::intentCandidate ({ { "DECAY", 2.0f } }))) << "a series";
    juce::String message;
    ASSERT_TRUE (intent.acceptIntentPreview (&message));
    EXPECT_EQ (message, "Intent preview accepted. Snapshot cleared; current live APVTS state is kept.");
    EXPECT_FALSE (intent.isIntentPreviewActive());
    // Checked right after accepting, so the step is made by the accept itself and not by a
    // deferred commit.
    ASSERT_EQ (history.getUndoStack().size(), 1u) << "the whole series is one step";
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1) << "the Chorus the preview inserted stays";
    waitForTheDeferredCommit();
    EXPECT_EQ (history.getUndoStack().size(), 1u);

    processor.getSoundState().undo();
    juce::MemoryBlock undone;
    processor.getSoundState().captureStateBinary (undone);
    // Compares the complete captured state, so anything the previews left behind would show, not
    // just the parameters they named.
    EXPECT_EQ (undone, before) << "undo brings the sound from before the preview back";
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);
    waitForTheDeferredCommit();

    processor.getSoundState().redo();
    // ATTACK comes from the first candidate and DECAY from the second, so a single redo has to
    // bring back the whole series, with the inserted module.
    EXPECT_FLOAT_EQ (plain ("ATTACK"), 1.0f);
    EXPECT_FLOAT_EQ (plain ("DECAY"), 2.0f);
    EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1);
}
