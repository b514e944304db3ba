// The candidates a saved sound carries: relative to the results root on the
// way out, and on the way in only regular files inside the root, at most
// four, whatever the saved text names.
#include <gtest/gtest.h>

#include "services/korrin/KorrinSavedCandidates.h"
#include "services/korrin/KorrinSession.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using ombrix::korrin::KorrinCandidate;
using ombrix::korrin::KorrinCandidateState;

// Builds one entry with the id and name in a nested sidecar object and the path and loop flag
// beside it. JUCE's JSON writer escapes whatever a path holds, and the final true keeps the entry
// on one line.
juce::String savedEntry (const juce::String& file, const juce::String& id = "art-1", const juce::String& name = "Kick")
{
    auto sidecar = std::make_unique<juce::DynamicObject>();
    sidecar->setProperty ("artifactId", id);
    sidecar->setProperty ("suggestedName", name);
    auto entry = std::make_unique<juce::DynamicObject>();
    entry->setProperty ("sidecar", juce::var (sidecar.release()));
    entry->setProperty ("file", file);
    entry->setProperty ("loop", true);
    return juce::JSON::toString (juce::var (entry.release()), true);
}

// Joins text that is already JSON, so a bare {} serves as an entry as well as the output of
// savedEntry; no entries give [].
juce::String savedList (const juce::StringArray& entries)
{
    return "[" + entries.joinIntoString (", ") + "]";
}
} // namespace

TEST (KorrinSavedCandidates, HostileSavedStateLoadsNothingOutsideTheResultsRoot)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto root = folder / "KORRIN";
    const auto day = root.getChildFile ("2026-12-31");
    ASSERT_TRUE (day.createDirectory());
    ASSERT_TRUE (day.getChildFile ("kick.wav").replaceWithText ("RIFF"));
    // Sits beside the root and really exists, so that an entry reaching it is refused for its
    // place and not because the file is missing.
    ASSERT_TRUE ((folder / "outside.wav").replaceWithText ("RIFF"));
    // Opening a pipe for reading waits until something opens it for writing, so code that opened
    // this entry before checking its type would hang here.
    ASSERT_EQ (::mkfifo (day.getChildFile ("pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);
    // The link itself lies inside the root and its path has no .. in it; only following it shows
    // that the file is outside.
    ASSERT_TRUE ((folder / "outside.wav").createSymbolicLink (day.getChildFile ("link.wav"), true));
    {
        juce::FileOutputStream huge (day.getChildFile ("huge.wav"));
        ASSERT_TRUE (huge.openedOk());
    }
    // Grows the empty file to 2147483648 bytes without writing them, one more than a signed 32-bit
    // int can hold. The LL keeps the product itself from overflowing int.
    ASSERT_EQ (::truncate (day.getChildFile ("huge.wav").getFullPathName().toRawUTF8(), 2LL * 1024 * 1024 * 1024), 0);

    // The path 2026-12-31/../../outside.wav goes into the day folder, back up to the root, then up
    // once more to the outside.wav that exists, so judging it by its first folder alone would let
    // it through.
    const struct
    {
        const char* name;
        juce::String text;
    } rows[] = {
        { "parent escape", savedList ({ savedEntry ("../../x.wav"), savedEntry ("2026-12-31/../../outside.wav") }) },
        { "absolute outside", savedList ({ savedEntry ((folder / "outside.wav").getFullPathName()) }) },
        { "device", savedList ({ savedEntry ("/dev/zero") }) },
        { "fifo", savedList ({ savedEntry ("2026-12-31/pipe.wav") }) },
        { "symlink out", savedList ({ savedEntry ("2026-12-31/link.wav") }) },
        { "2 GiB file", savedList ({ savedEntry ("2026-12-31/huge.wav") }) },
        { "the root itself", savedList ({ savedEntry ("."), savedEntry ("2026-12-31") }) },
    };
    for (const auto& row : rows)
    {
        const auto read = ombrix::korrin::readSavedCandidates (row.text, root);
        // A refused entry stays in the list as failed. Without this check an empty list would skip
        // the loop below and pass.
        ASSERT_FALSE (read.empty()) << row.name;
        for (const auto& candidate : read)
        {
            EXPECT_EQ (candidate.state, (int) KorrinCandidateState::failed) << row.name;
            EXPECT_EQ (candidate.message, "File no longer in the KORRIN folder.") << row.name;
            EXPECT_EQ (candidate.file, juce::File()) << row.name;
        }
    }

    // Ten thousand entries: four read, and none of them names a file. Text too long to be a saved list of four
    // (ten thousand real entries, a megabyte-long name) is not read at all.
    juce::StringArray empties, many;
    // The {} list comes to 10000 x 2 + 9999 x 2 + 2 = 40000 characters and is read, while real
    // entries take over a hundred characters each, so their list passes a million and is refused.
    // The size limit lies between the two.
    for (int i = 0; i < 10000; ++i)
    {
        empties.add ("{}");
        many.add (savedEntry ("2026-12-31/kick.wav", "art-" + juce::String (i)));
    }
    const auto four = ombrix::korrin::readSavedCandidates (savedList (empties), root);
    ASSERT_EQ (four.size(), 4u);
    EXPECT_EQ (four[3].message, "File no longer in the KORRIN folder.");
    EXPECT_TRUE (ombrix::korrin::readSavedCandidates (savedList (many), root).empty());
    // One entry only, so the limit of four can't be what refuses it: the name alone is 1048576
    // characters.
    EXPECT_TRUE (ombrix::korrin::readSavedCandidates (
                     savedList ({ savedEntry ("2026-12-31/kick.wav", "art-1", juce::String::repeatedString ("n", 1 << 20)) }), root)
                     .empty());
    // Ids that could not travel in the engine's paths are dropped; junk is no list.
    EXPECT_TRUE (ombrix::korrin::readSavedCandidates (savedList ({ savedEntry ("2026-12-31/kick.wav", "../../v1") }), root).empty());
    EXPECT_TRUE (ombrix::korrin::readSavedCandidates ("{\"not\": \"a list\"}", root).empty());
    EXPECT_TRUE (ombrix::korrin::readSavedCandidates ("[[[[", root).empty());

    // A file inside the root reads Ready, by its relative name or (older states) its full path.
    for (const auto& named : { juce::String ("2026-12-31/kick.wav"), day.getChildFile ("kick.wav").getFullPathName() })
    {
        const auto read = ombrix::korrin::readSavedCandidates (savedList ({ savedEntry (named) }), root);
        ASSERT_EQ (read.size(), 1u);
        EXPECT_EQ (read[0].state, (int) KorrinCandidateState::ready);
        EXPECT_EQ (read[0].file, day.getChildFile ("kick.wav"));
        EXPECT_TRUE (read[0].loop);
    }
}

TEST (KorrinSavedCandidates, AHostSaveRestoresIntoANewSessionWithItsSettingsAndReadyCandidates)
{
    OMBRIX::Testing::GuiHarness harness;
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto root = folder / "KORRIN";
    const auto day = root.getChildFile ("2026-12-31");
    ASSERT_TRUE (day.createDirectory());
    juce::StringArray six;
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE (day.getChildFile ("s" + juce::String (i) + ".wav").replaceWithText ("RIFF"));
        six.add (savedEntry ("2026-12-31/s" + juce::String (i) + ".wav", "art-" + juce::String (i)));
    }

    ombrix::korrin::KorrinSession first ({}, root, folder / "ledger.json", {});
    // Starting from a tree the session wrote gives restoreFromStateTree a type it accepts; only
    // three properties are then replaced.
    auto tree = first.createStateTree();
    tree.setProperty ("candidates", savedList (six), nullptr);
    tree.setProperty ("make", "legacy", nullptr);
    tree.setProperty ("strength", 0.7, nullptr);
    first.restoreFromStateTree (tree);
    ASSERT_EQ (first.getViewState().candidates.size(), 4u);
    EXPECT_EQ (first.getSettings().make, 0) << "shown as Auto";

    // Off the message thread, as a host saves and restores: the new instance gets the same sound.
    juce::ValueTree saved;
    std::thread hostSave ([&]
                          { saved = first.createStateTree(); });
    // The thread writes saved through a reference, so nothing may read it before this join.
    hostSave.join();
    const auto text = saved.getProperty ("candidates").toString();
    EXPECT_FALSE (text.contains (folder.get().getFullPathName())) << "paths are kept relative to the root";
    EXPECT_TRUE (text.contains ("\"file\": \"2026-12-31/s0.wav\""));

    ombrix::korrin::KorrinSession second ({}, root, folder / "ledger.json", {});
    std::thread hostRestore ([&]
                             { second.restoreFromStateTree (saved); });
    hostRestore.join();
    // The restore ran on another thread, so the test pumps messages until the view shows it; the
    // earlier restore on this thread was checked at once.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return second.getViewState().candidates.size() == 4; },
                                                         2000));
    EXPECT_EQ (second.getSettings().make, 0);
    EXPECT_DOUBLE_EQ (second.getViewState().strengthShown, 0.7);
    // Order is kept and the cut is at the end: s0 to s3 come back, s4 and s5 are lost.
    for (int i = 0; i < 4; ++i)
    {
        const auto& candidate = second.getViewState().candidates[(size_t) i];
        EXPECT_EQ (candidate.state, (int) KorrinCandidateState::ready);
        EXPECT_EQ (candidate.artifact.artifactId, "art-" + juce::String (i));
        EXPECT_EQ (candidate.file, day.getChildFile ("s" + juce::String (i) + ".wav"));
    }

    // A file removed since reads failed and is not saved again; a sound saved without the child changes nothing.
    ASSERT_TRUE (day.getChildFile ("s0.wav").deleteFile());
    // The saved tree still names s0.wav; the entry keeps its place in the list, now as failed, yet
    // is left out of the next save.
    second.restoreFromStateTree (saved);
    EXPECT_EQ (second.getViewState().candidates[0].message, "File no longer in the KORRIN folder.");
    EXPECT_FALSE (second.createStateTree().getProperty ("candidates").toString().contains ("s0.wav"));
    second.restoreFromStateTree (juce::ValueTree ("OtherState"));
    second.restoreFromStateTree ({});
    EXPECT_EQ (second.getViewState().candidates.size(), 4u);
}
