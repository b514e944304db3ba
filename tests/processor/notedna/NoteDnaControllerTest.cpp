// Whole-state publication through the controller: a state without Note DNA
// locks publishes the empty table; a state the controller cannot compile is
// refused with a message and leaves the published table alone.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaController.h"
#include "support/SilentProcessor.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
// Edits a small parameter state through the controller and checks the places an edit reaches: the
// live tree, the table in the publication pool and the hooks. A whole state is first prepared and
// then committed once, while setLock and its relatives do their work in one call. A refusal must
// leave the published table as it was, so several tests keep its pointer and compare it later.
// ControllerRig publishes an empty state first, which the reads of the current table depend on.
struct EmptyProcessor : OMBRIX::Testing::SilentProcessor
{
    EmptyProcessor() : SilentProcessor ("test") {}
};
} // namespace

TEST (NoteDnaController, PublishesTheEmptyTableOfAStateWithoutLocks)
{
    EmptyProcessor processor;
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "PARAMS_V2", {});
    NoteDnaPublicationPool pool;
    // The controller is built over the tree and the pool, so both are declared before it and
    // destroyed after it.
    NoteDnaController controller (parameters, pool);

    juce::String error;
    auto prepared = controller.prepareStatePublication (parameters.copyState(), &error);
    ASSERT_TRUE (prepared.isValid());
    EXPECT_TRUE (prepared.commitAndUnlock());
    // The first commit uses the preparation up. A repeated one reports false and publishes nothing
    // more, as the sequence of 1 below shows.
    EXPECT_FALSE (prepared.commitAndUnlock());
    EXPECT_TRUE (error.isEmpty());
    ASSERT_NE (pool.getCurrent(), nullptr);
    EXPECT_EQ (pool.getCurrent()->sequence, 1u);

    // The controller's mutex was released: a second preparation does not block.
    EXPECT_TRUE (controller.prepareStatePublication (parameters.copyState(), nullptr).isValid());
}

TEST (NoteDnaController, RefusesAStateItCannotCompileAndKeepsThePublishedTable)
{
    EmptyProcessor processor;
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "PARAMS_V2", {});
    NoteDnaPublicationPool pool;
    NoteDnaController controller (parameters, pool);

    // Without a first table the last check would compare two null pointers. The commit also
    // releases the controller's mutex, which the second preparation needs.
    auto initial = controller.prepareStatePublication (parameters.copyState(), nullptr);
    ASSERT_TRUE (initial.commitAndUnlock());
    const auto* published = pool.getCurrent();

    auto withLocks = parameters.copyState();
    // copyState returns a separate tree, so the live state stays as it is. The added node has no
    // version property, and that is enough for a refusal although it holds no locks.
    withLocks.appendChild (juce::ValueTree ("NoteDNA"), nullptr);

    juce::String error;
    auto refused = controller.prepareStatePublication (withLocks, &error);
    EXPECT_FALSE (refused.isValid());
    // Committing a refused preparation is allowed and reports false.
    EXPECT_FALSE (refused.commitAndUnlock());
    EXPECT_FALSE (error.isEmpty());
    EXPECT_EQ (pool.getCurrent(), published);
}

namespace
{
// Two continuous parameters and one choice, whose default of 1 can be told from a zeroed index.
// Both ranges are linear, so a normalised 0 is the start of the range: 20 for the cutoff.
juce::AudioProcessorValueTreeState::ParameterLayout smallLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "FILTER1_CUTOFF", 1 }, "Cutoff",
                                                             juce::NormalisableRange<float> (20.0f, 20000.0f), 1000.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "PAN", 1 }, "Pan",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f), 0.0f));
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "OSC1_WAVE", 1 }, "Wave",
                                                              juce::StringArray { "Saw", "Square", "Sine", "Triangle" }, 1));
    return layout;
}

// A controller over a small parameter tree, with hooks that record what they were told.
struct ControllerRig
{
    // The hooks capture this, so a rig must stay where it was built. The empty state is published
    // here because published() follows getCurrent() without a null check. The record is cleared
    // last, so that a test sees its own calls alone.
    ControllerRig()
    {
        NoteDnaControllerHooks recording;
        recording.onBeginEdit = [this] (const juce::String& name)
        { calls.add ("begin " + name); };
        recording.onEndEdit = [this]
        { calls.add ("end"); };
        recording.onAbortEdit = [this]
        { calls.add ("abort"); };
        recording.onLocksChanged = [this]
        { calls.add ("changed"); };
        controller.setHooks (recording);
        auto initial = controller.prepareStatePublication (parameters.copyState(), nullptr);
        initial.commitAndUnlock();
        calls.clear();
    }

    // The reference points into the table that is current now, so fetch it again after an edit,
    // which puts another table in its place.
    const NoteDnaNoteLocks& published (int note) const { return pool.getCurrent()->table.notes[(size_t) note]; }

    EmptyProcessor processor;
    // Members are built in the order of declaration. The controller's initialiser uses parameters
    // and pool, so it has to stay below both.
    juce::AudioProcessorValueTreeState parameters { processor, nullptr, "PARAMS_V2", smallLayout() };
    NoteDnaPublicationPool pool;
    NoteDnaController controller { parameters, pool };
    juce::StringArray calls;
};

constexpr int kCutoff = OMBRIX::NoteDNA::FILTER1_CUTOFF;
constexpr int kWave = 164;
} // namespace

TEST (NoteDnaController, AnActionIsOneBracketAndReachesTheLiveTreeAndTheAudioThread)
{
    ControllerRig rig;
    juce::String error;
    ASSERT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.25f, &error)) << error;
    // The change is announced while the bracket is still open, so a listener hears of it before
    // the action ends.
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Note DNA Lock|changed|end");
    EXPECT_EQ (rig.controller.getEditDepth(), 0);
    // The rig starts without a NoteDNA node; the first lock creates it.
    EXPECT_TRUE (rig.parameters.state.getChildWithName ("NoteDNA").isValid());
    ASSERT_EQ (rig.published (60).count, 1);
    EXPECT_EQ (rig.published (60).locks[0].getFloat(), 0.25f);
    EXPECT_EQ (rig.published (61).count, 0);

    // A refused edit aborts its own bracket and changes nothing.
    rig.calls.clear();
    const auto* before = rig.pool.getCurrent();
    EXPECT_FALSE (rig.controller.setLock (60, kCutoff, 1, 1.5f, &error));
    EXPECT_EQ (error, "Note DNA lock mode/value is invalid.");
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Note DNA Lock|abort");
    // An equal pointer shows that no new table was published at all, not even one with the same
    // contents.
    EXPECT_EQ (rig.pool.getCurrent(), before);

    // The refused value left the earlier lock on this note in place.
    ASSERT_EQ (rig.controller.getNoteLocks (60).size(), 1u);
    EXPECT_EQ (rig.controller.getNoteLocks (60)[0].targetText, "FILTER1_CUTOFF");
    EXPECT_TRUE (rig.controller.getNoteLocks (128).empty());
}

TEST (NoteDnaController, AGestureIsOneUndoStepAndBracketsNest)
{
    ControllerRig rig;
    // The outer bracket absorbs those that setLock opens itself: begin and end are reported once,
    // under the outer name, while each of the three locks still reports its change.
    rig.controller.beginEdit ("Note DNA Write");
    EXPECT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.2f));
    EXPECT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.3f));
    EXPECT_TRUE (rig.controller.setLock (62, kCutoff, 0, -0.3f));
    rig.controller.endEdit();
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Note DNA Write|changed|changed|changed|end");

    // Closing or aborting without a bracket does nothing; an abort at depth 3 aborts once.
    rig.calls.clear();
    rig.controller.endEdit();
    rig.controller.abortEdit();
    EXPECT_TRUE (rig.calls.isEmpty());

    for (int i = 0; i < 3; ++i)
        rig.controller.beginEdit ("Nested");
    EXPECT_EQ (rig.controller.getEditDepth(), 3);
    rig.controller.abortEdit();
    // The depth goes from 3 straight to 0 and not to 2, so no endEdit calls are owed for the outer
    // brackets.
    EXPECT_EQ (rig.controller.getEditDepth(), 0);
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Nested|abort");
}

TEST (NoteDnaController, CopyPasteAndClearAll)
{
    ControllerRig rig;
    juce::String error;
    // Note 40 has no locks, so nothing is copied and the clipboard stays empty, which makes the
    // paste below fail.
    EXPECT_FALSE (rig.controller.copyNote (40));
    EXPECT_FALSE (rig.controller.pasteNote (41, &error));
    EXPECT_EQ (error, "No Note DNA note has been copied.");

    // A full note pasted over one with three locks leaves exactly the pasted sixteen.
    rig.controller.beginEdit ("Setup");
    // Targets 0 to 15 with relative values from 0.00 to 0.15 fill the note to its capacity.
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE (rig.controller.setLock (60, i, 0, 0.01f * (float) i, &error)) << error;
    // Targets 20 to 22 do not occur on note 60. A paste that merged would come to 19 locks, over
    // the limit of 16, so the old ones have to go.
    for (int i = 20; i < 23; ++i)
        ASSERT_TRUE (rig.controller.setLock (72, i, 1, 0.5f, &error)) << error;
    rig.controller.endEdit();

    ASSERT_TRUE (rig.controller.copyNote (60));
    rig.calls.clear();
    ASSERT_TRUE (rig.controller.pasteNote (72, &error)) << error;
    // Sixteen locks arrive with a single changed call, because the paste is one edit.
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Paste Note DNA Note|changed|end");
    ASSERT_EQ (rig.published (72).count, 16);
    // The hash covers the count, targets, modes and values, so it stands in for comparing the
    // sixteen entries one by one.
    EXPECT_EQ (rig.published (72).contentHash, rig.published (60).contentHash);
    EXPECT_EQ (rig.controller.getNoteLocks (60).size(), 16u);
    ASSERT_TRUE (rig.controller.pasteNote (73)); // the clipboard stays
    EXPECT_EQ (rig.published (73).count, 16);

    // Clearing everything publishes the empty table without an undo step.
    rig.calls.clear();
    ASSERT_TRUE (rig.controller.clearAllLocks (&error)) << error;
    // No hook is called, not even the one for changed locks, so code that listens there does not
    // hear of a clear.
    EXPECT_TRUE (rig.calls.isEmpty());
    EXPECT_FALSE (rig.parameters.state.getChildWithName ("NoteDNA").isValid());
    EXPECT_EQ (rig.published (72).count, 0);
    EXPECT_TRUE (rig.controller.clearAllLocks (&error)); // also on a state without locks
}

TEST (NoteDnaController, EffectiveValuesFollowTheLocksWhereTheNoteIsEditable)
{
    ControllerRig rig;
    // The absolute value is normalised: 0.0 in the range 20 to 20000 plays 20, while
    // getTargetValue ignores the lock and keeps returning 1000.
    ASSERT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.0f));
    EXPECT_FLOAT_EQ (rig.controller.getTargetValue (kCutoff), 1000.0f);
    EXPECT_FLOAT_EQ (rig.controller.getEffectiveValue (60, kCutoff), 20.0f);
    EXPECT_FLOAT_EQ (rig.controller.getEffectiveValue (61, kCutoff), 1000.0f);
    EXPECT_FLOAT_EQ (rig.controller.getTargetValue (21), 0.0f); // PAN
    EXPECT_FLOAT_EQ (rig.controller.getTargetValue (19), 0.0f); // SUB_LEVEL: not in this state, the range start

    ASSERT_TRUE (rig.controller.setDiscreteLock (60, kWave, 3));
    EXPECT_EQ (rig.controller.getTargetDiscreteIndex (kWave), 1);
    EXPECT_EQ (rig.controller.getEffectiveDiscreteIndex (60, kWave), 3);
    // The four choices end at index 3.
    EXPECT_FALSE (rig.controller.setDiscreteLock (60, kWave, 4));
    EXPECT_TRUE (rig.controller.canLockParameter ("OSC1_WAVE", 60));
    EXPECT_FALSE (rig.controller.canLockParameter ("NOT_A_TARGET", 60));
    EXPECT_FALSE (rig.controller.canLockParameter ("OSC1_WAVE", 128));

    // Availability decides: a note that is not editable plays the plain value.
    NoteDnaControllerHooks hooks;
    // These hooks replace the recording ones. They close note 60 for every target and choice 2 for
    // every note.
    hooks.noteAvailable = [] (int, int note)
    { return note != 60; };
    hooks.discreteValueAvailable = [] (int, int, int index)
    { return index != 2; };
    rig.controller.setHooks (hooks);
    // Nothing has removed the locks of note 60; the closed note makes the reads fall back to the
    // plain 1000 and choice 1.
    EXPECT_FLOAT_EQ (rig.controller.getEffectiveValue (60, kCutoff), 1000.0f);
    EXPECT_EQ (rig.controller.getEffectiveDiscreteIndex (60, kWave), 1);

    const auto* before = rig.pool.getCurrent();
    juce::String error;
    // Note 61 is open, so the refusal comes from choice 2.
    EXPECT_FALSE (rig.controller.setDiscreteLock (61, kWave, 2, &error));
    EXPECT_FALSE (error.isEmpty());
    EXPECT_EQ (rig.pool.getCurrent(), before);
}

TEST (NoteDnaController, AStateOfAnotherSchemaIsRefusedAndTheOldOneKept)
{
    ControllerRig rig;
    ASSERT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.5f));
    const auto* published = rig.pool.getCurrent();

    auto preset = rig.parameters.copyState();
    // The lock set above gives the copy a NoteDNA child to change. A ValueTree is a handle to
    // shared data, so the property lands in preset itself.
    preset.getChildWithName ("NoteDNA").setProperty ("version", 2, nullptr);
    juce::String error;
    auto prepared = rig.controller.prepareStatePublication (preset, &error);
    EXPECT_FALSE (prepared.isValid());
    EXPECT_EQ (error, "Note DNA compile: unsupported schema version 2.");
    EXPECT_EQ (rig.pool.getCurrent(), published);
    EXPECT_EQ (rig.published (60).count, 1);
}

TEST (NoteDnaController, ASaturatedPoolRefusesEditsAndStateReplacements)
{
    ControllerRig rig;
    ASSERT_TRUE (rig.controller.setLock (60, kCutoff, 1, 0.5f));

    // The audio thread holds every table it was given.
    std::vector<const NoteDnaPublicationPool::PublishedTable*> pins { rig.pool.pin() };
    for (int i = 0; i < NoteDnaPublicationPool::kNumRetirementSlots; ++i)
    {
        // Note and target stay the same, so the note keeps a single lock and the limit reached is
        // the pool's, not the note's.
        ASSERT_TRUE (rig.controller.setLock (61, kCutoff, 1, 0.01f * (float) i));
        pins.push_back (rig.pool.pin());
    }

    // Text compares the whole content of the node, where comparing two ValueTree handles would ask
    // whether they share the same data.
    const auto liveBefore = rig.parameters.copyState().getChildWithName ("NoteDNA").toXmlString();
    const auto* published = rig.pool.getCurrent();
    juce::String error;
    rig.calls.clear();
    EXPECT_FALSE (rig.controller.setLock (62, kCutoff, 1, 0.9f, &error));
    EXPECT_EQ (error, "Note DNA runtime publication is saturated; logical edit was not committed.");
    EXPECT_EQ (rig.calls.joinIntoString ("|"), "begin Note DNA Lock|abort");
    EXPECT_EQ (rig.parameters.copyState().getChildWithName ("NoteDNA").toXmlString(), liveBefore);
    EXPECT_EQ (rig.pool.getCurrent(), published);

    // The refusal comes at the preparation, so a caller learns of the full pool before there is
    // anything to commit.
    EXPECT_FALSE (rig.controller.prepareStatePublication (rig.parameters.copyState(), &error).isValid());
    EXPECT_EQ (error, "Note DNA runtime publication is saturated; state replacement was not committed.");

    // Gives back each pin once. With the tables released, the edit that was refused above goes
    // through unchanged.
    for (const auto* pin : pins)
        NoteDnaPublicationPool::unpin (pin);

    EXPECT_TRUE (rig.controller.setLock (62, kCutoff, 1, 0.9f, &error)) << error;
}
