// The Note DNA tree edits: what each writes and in which order, the texts of
// their refusals, the pruning of empty nodes, the exact snapshot a discrete
// rollback puts back, and copy and paste between notes.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaCompiler.h"
#include "engine/notedna/NoteDnaLockModel.h"
#include "processor/notedna/NoteDnaTreeEdits.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
constexpr int kCutoff = OMBRIX::NoteDNA::FILTER1_CUTOFF;
constexpr int kWave = 164; // OSC1_WAVE, choices 0..3

// A sound with no NoteDNA node; the first write has to create it.
juce::ValueTree emptySound() { return juce::ValueTree ("PARAMS_V2"); }

// The returned tree is a handle to the same node, not a copy, so appending to it changes root. It
// is invalid when the note has no node.
juce::ValueTree noteOf (const juce::ValueTree& root, int note)
{
    return findNoteDnaNote (root.getChildWithName ("NoteDNA"), note);
}
} // namespace

TEST (NoteDnaTreeEdits, RefusalsAndTheirTexts)
{
    // Note 60 is filled to the limit of 16 with targets 0 to 15. Cases on note 60 can meet the
    // full note, while those on note 61 start from an empty one and so fail for their target,
    // index or value.
    auto full = emptySound();
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE (writeNoteDnaLock (full, 60, i, 1, 0.5f, nullptr));

    // Each row pairs one bad edit with the exact text it must report. In the case with the mirror
    // apart, index 2 of choices 0 to 3 belongs to 2/3, so a value of 0.1 contradicts it.
    const struct
    {
        const char* what;
        // One signature for all edits, which lets the rows call different functions; each lambda
        // passes on the tree and the error string it is given.
        std::function<bool (juce::ValueTree&, juce::String*)> edit;
        const char* error;
    } cases[] = {
        { "note 128", [] (auto& r, auto* e)
          { return writeNoteDnaLock (r, 128, kCutoff, 1, 0.5f, e); },
          "MIDI note must be 0..127." },
        { "continuous write of a choice", [] (auto& r, auto* e)
          { return writeNoteDnaLock (r, 60, kWave, 1, 0.5f, e); },
          "Note DNA lock mode/value is invalid." },
        { "absolute value 1.5", [] (auto& r, auto* e)
          { return writeNoteDnaLock (r, 60, kCutoff, 1, 1.5f, e); },
          "Note DNA lock mode/value is invalid." },
        { "seventeenth target", [] (auto& r, auto* e)
          { return writeNoteDnaLock (r, 60, 40, 1, 0.5f, e); },
          "This note already contains 16 locks." },
        { "seventeenth choice", [] (auto& r, auto* e)
          { return writeNoteDnaDiscreteLock (r, 60, kWave, 1, e); },
          "This note already contains 16 locks." },
        { "discrete write of a continuous target", [] (auto& r, auto* e)
          { return writeNoteDnaDiscreteLock (r, 61, kCutoff, 0, e); },
          "Note DNA discrete target/index is invalid." },
        { "choice 4 of 0..3", [] (auto& r, auto* e)
          { return writeNoteDnaDiscreteLock (r, 61, kWave, 4, e); },
          "Note DNA discrete target/index is invalid." },
        { "discrete note 200", [] (auto& r, auto* e)
          { return writeNoteDnaDiscreteLock (r, 200, kWave, 1, e); },
          "MIDI note must be 0..127." },
        { "rollback of a continuous target", [] (auto& r, auto* e)
          { return restoreNoteDnaDiscreteLock (r, 61, kCutoff, 0.5f, false, 0, e); },
          "Note DNA discrete rollback snapshot is invalid." },
        { "rollback value 1.2", [] (auto& r, auto* e)
          { return restoreNoteDnaDiscreteLock (r, 61, kWave, 1.2f, false, 0, e); },
          "Note DNA discrete rollback snapshot is invalid." },
        { "rollback index 7", [] (auto& r, auto* e)
          { return restoreNoteDnaDiscreteLock (r, 61, kWave, 1.0f, true, 7, e); },
          "Note DNA discrete rollback index is invalid." },
        { "rollback mirror apart", [] (auto& r, auto* e)
          { return restoreNoteDnaDiscreteLock (r, 61, kWave, 0.1f, true, 2, e); },
          "Note DNA discrete rollback mirror is inconsistent." },
        { "rollback on a full note", [] (auto& r, auto* e)
          { return restoreNoteDnaDiscreteLock (r, 60, kWave, 0.0f, false, 0, e); },
          "This note already contains 16 locks." },
        { "blank target text", [] (auto& r, auto* e)
          { return removeNoteDnaLockByTargetText (r, 60, "  ", e); },
          "Note DNA persistent target identity is invalid." },
        { "paste on note 128", [] (auto& r, auto* e)
          { return pasteNoteDnaNote (r, 128, {}, e); },
          "MIDI note must be 0..127." },
        { "paste of a Lock", [] (auto& r, auto* e)
          { return pasteNoteDnaNote (r, 72, juce::ValueTree ("Lock"), e); },
          "Copied Note DNA payload has invalid node type." },
    };

    for (const auto& c : cases)
    {
        // A fresh copy for each case, so whatever a refused edit leaves in its tree cannot reach
        // the next one.
        auto root = full.createCopy();
        juce::String error;
        EXPECT_FALSE (c.edit (root, &error)) << c.what;
        EXPECT_EQ (error, c.error) << c.what;
    }

    // The sixteenth write of a target the note already locks is an edit in place.
    auto root = full.createCopy();
    // The note is full, but target 3 is already among its locks, so the limit does not apply.
    ASSERT_TRUE (writeNoteDnaLock (root, 60, 3, 0, -0.5f, nullptr));
    // The lock keeps its place as child 3, and mode 0 is stored as the text "rel".
    EXPECT_EQ (noteOf (root, 60).getChild (3).getProperty ("mode").toString(), "rel");
    EXPECT_EQ ((double) noteOf (root, 60).getChild (3).getProperty ("value"), -0.5);

    // A payload of 17 locks fails after the target note was cleared in the tree it was given.
    auto payload = noteOf (full, 60).createCopy();
    // The 16 copied locks and one bare Lock node make 17. The payload is a copy, so the full tree
    // keeps its 16.
    payload.appendChild (juce::ValueTree ("Lock"), nullptr);
    // Note 72 gets a lock first, so that its absence after the failed paste shows the clearing.
    ASSERT_TRUE (writeNoteDnaLock (root, 72, kCutoff, 1, 0.5f, nullptr));
    juce::String error;
    EXPECT_FALSE (pasteNoteDnaNote (root, 72, payload, &error));
    EXPECT_EQ (error, "Copied Note DNA payload exceeds 16 locks.");
    // A failed paste is not undone here: a caller who wants the old note back has to work on a
    // copy or in a transaction it can discard.
    EXPECT_FALSE (noteOf (root, 72).isValid());
}

TEST (NoteDnaTreeEdits, WritesNodesInTheirOrderAndPrunesWhatEmpties)
{
    auto root = emptySound();
    // An unrelated child ahead of the locks: NoteDNA must be appended after it, and pruning must
    // leave it alone.
    root.appendChild (juce::ValueTree ("Other"), nullptr);
    ASSERT_TRUE (writeNoteDnaLock (root, 60, kCutoff, 1, 0.3f, nullptr));
    ASSERT_TRUE (writeNoteDnaDiscreteLock (root, 60, kWave, 2, nullptr));

    const auto dna = root.getChild (1);
    EXPECT_EQ (dna.getType().toString(), "NoteDNA");
    // The schema number that goes with the node.
    EXPECT_EQ ((int) dna.getProperty ("version"), 1);
    const auto note = dna.getChild (0);
    EXPECT_EQ ((int) note.getProperty ("midi"), 60);

    // Children stand in the order of their writes, and the order of the properties is fixed too,
    // so equal edits give equal XML.
    const auto continuous = note.getChild (0);
    EXPECT_EQ (continuous.getPropertyName (0).toString(), "target");
    EXPECT_EQ (continuous.getPropertyName (1).toString(), "mode");
    EXPECT_EQ (continuous.getPropertyName (2).toString(), "value");
    EXPECT_EQ ((double) continuous.getProperty ("value"), (double) 0.3f); // the float, widened exactly

    const auto discrete = note.getChild (1);
    EXPECT_EQ (discrete.getProperty ("target").toString(), "OSC1_WAVE");
    // A discrete lock has nativeIndex third, where a continuous one has its value.
    EXPECT_EQ (discrete.getPropertyName (2).toString(), "nativeIndex");
    EXPECT_EQ ((int) discrete.getProperty ("nativeIndex"), 2);
    // The value mirrors the index on a scale of 0 to 1: choice 2 of 0 to 3 is 2/3, computed as a
    // float and then widened.
    EXPECT_EQ ((double) discrete.getProperty ("value"), (double) (2.0f / 3.0f));

    // What the edits write compiles.
    NoteDnaRuntimeTable table;
    EXPECT_TRUE (compileNoteDna (root, table));
    // Both kinds of lock are counted in the runtime table.
    EXPECT_EQ (table.notes[60].count, 2);

    // Removing a lock that is not there changes nothing; removing the last lock of the last note prunes.
    const auto before = root.toXmlString();
    // Note 61 has no node at all, while note 60 exists but holds no lock on target 21. Both return
    // true, so true does not mean that something was removed.
    EXPECT_TRUE (removeNoteDnaLock (root, 61, kCutoff));
    EXPECT_TRUE (removeNoteDnaLock (root, 60, 21));
    EXPECT_EQ (root.toXmlString(), before);
    // A note outside 0 to 127 is a failure, unlike a lock that is merely absent.
    EXPECT_FALSE (removeNoteDnaLock (root, 128, kCutoff));
    // After this removal the note still holds its wave lock. The next one empties the note, and
    // with it the NoteDNA node, so both go.
    EXPECT_TRUE (removeNoteDnaLock (root, 60, kCutoff));
    EXPECT_TRUE (removeNoteDnaLock (root, 60, kWave));
    EXPECT_FALSE (root.getChildWithName ("NoteDNA").isValid());
    // Only the unrelated child is left.
    EXPECT_EQ (root.getNumChildren(), 1);

    // A lock no catalogue row names is removed by its text; clearing prunes as well.
    ASSERT_TRUE (writeNoteDnaLock (root, 50, kCutoff, 1, 0.3f, nullptr));
    // Built by hand with nothing but a target text, because a write takes a catalogue id and this
    // name has none.
    juce::ValueTree stranger ("Lock");
    stranger.setProperty ("target", "FUTURE_TARGET", nullptr);
    noteOf (root, 50).appendChild (stranger, nullptr);
    const auto views = readNoteDnaNoteLocks (root, 50);
    // Reading keeps the unknown lock in the list, marked as not known, instead of dropping it, so
    // it can still be shown and removed.
    ASSERT_EQ (views.size(), 2u);
    EXPECT_TRUE (views[0].known);
    EXPECT_EQ (views[0].targetId, kCutoff);
    EXPECT_TRUE (views[0].absolute);
    EXPECT_FALSE (views[1].known);
    EXPECT_TRUE (removeNoteDnaLockByTargetText (root, 50, "FUTURE_TARGET", nullptr));
    // Removal by text takes out the named lock alone; the cutoff lock stays.
    EXPECT_EQ (noteOf (root, 50).getNumChildren(), 1);
    EXPECT_TRUE (clearNoteDnaNote (root, 50));
    EXPECT_FALSE (root.getChildWithName ("NoteDNA").isValid());
    EXPECT_FALSE (clearNoteDnaNote (root, 128));
}

TEST (NoteDnaTreeEdits, RollbackPutsBackTheSnapshotExactly)
{
    auto root = emptySound();
    // Starts with index 3 stored, so the rollback has an index to take away and not just a value
    // to change.
    ASSERT_TRUE (writeNoteDnaDiscreteLock (root, 60, kWave, 3, nullptr));

    // A snapshot without an index: the lock gets no index and the snapshot's own value.
    const auto value = 0.34f; // names choice 1, but is not its mirror
    ASSERT_TRUE (restoreNoteDnaDiscreteLock (root, 60, kWave, value, false, 0, nullptr));
    const auto lock = noteOf (root, 60).getChild (0);
    EXPECT_FALSE (lock.hasProperty ("nativeIndex"));
    // The value comes back as given and is not snapped to 1/3, the mirror of choice 1.
    EXPECT_EQ ((double) lock.getProperty ("value"), (double) value);
    const auto views = readNoteDnaNoteLocks (root, 60);
    ASSERT_EQ (views.size(), 1u);
    EXPECT_FALSE (views[0].hasNativeIndex);
    // The view still reports a choice, worked out from the value: 0.34 lies closest to 1/3, so it
    // is choice 1, while hasNativeIndex tells that it was not stored.
    EXPECT_EQ (views[0].nativeIndex, 1);

    // With an index the index is stored again.
    ASSERT_TRUE (restoreNoteDnaDiscreteLock (root, 60, kWave, noteDnaDiscreteToNormalised (getNoteDnaTarget (kWave), 2), true, 2, nullptr));
    // A snapshot with an index must carry the matching value, so the call computes it from the
    // same index; a value apart from it is refused.
    EXPECT_EQ ((int) noteOf (root, 60).getChild (0).getProperty ("nativeIndex"), 2);
}

TEST (NoteDnaTreeEdits, CopyAndPasteMoveANoteWithoutTouchingTheSource)
{
    auto root = emptySound();
    ASSERT_TRUE (writeNoteDnaLock (root, 60, kCutoff, 1, 0.3f, nullptr));
    ASSERT_TRUE (writeNoteDnaLock (root, 60, 21, 0, -0.2f, nullptr));
    // A lock on a target the source note lacks, which the paste has to remove.
    ASSERT_TRUE (writeNoteDnaLock (root, 72, 22 + 1, 1, 0.9f, nullptr));

    // A note without locks and a note out of range both give an invalid tree, with no error text
    // to tell them apart.
    EXPECT_FALSE (copyNoteDnaNote (root, 61).isValid());
    EXPECT_FALSE (copyNoteDnaNote (root, 200).isValid());
    const auto payload = copyNoteDnaNote (root, 60);
    ASSERT_TRUE (pasteNoteDnaNote (root, 72, payload, nullptr));

    const auto pasted = noteOf (root, 72);
    // The paste writes the number of its target note over the 60 that the payload carries.
    EXPECT_EQ ((int) pasted.getProperty ("midi"), 72);
    // Two locks and not three: the paste replaces what the note held and does not merge.
    ASSERT_EQ (pasted.getNumChildren(), 2);
    EXPECT_EQ (pasted.getChild (0).getProperty ("target").toString(), "FILTER1_CUTOFF");
    EXPECT_EQ (noteOf (root, 60).getNumChildren(), 2);
    // The payload keeps its own number, so it can be pasted again elsewhere.
    EXPECT_EQ ((int) payload.getProperty ("midi"), 60);

    // An invalid payload just clears the note.
    ASSERT_TRUE (pasteNoteDnaNote (root, 60, {}, nullptr));
    // An invalid tree counts as an empty note and succeeds, whereas a valid node of the wrong type
    // is refused.
    EXPECT_FALSE (noteOf (root, 60).isValid());
}
