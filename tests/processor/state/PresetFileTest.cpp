// The preset file: every validation code with its message, the untrusted
// reader, and a staged write that leaves the destination untouched on every
// failure before the final move and never shows a scan a half-written file.
#include <gtest/gtest.h>

#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <sys/stat.h>

using namespace ombrix;
using OMBRIX::Platform::StagedWriteFaults;
using OMBRIX::Platform::StagedWriteStep;
using OMBRIX::Testing::makePresetState;

namespace
{
// The tree is taken by value but shares its data with the argument, so the child is added to the
// caller's tree as well. The callers pass a tree made on the spot.
juce::ValueTree withChild (juce::ValueTree tree, const juce::ValueTree& child)
{
    tree.appendChild (child, nullptr);
    return tree;
}

// Version 1 without notes is valid. Version 2, or a Note that carries no properties, makes the
// validation return code 4.
juce::ValueTree noteDna (int version, bool withNote)
{
    juce::ValueTree dna ("NoteDNA");
    dna.setProperty ("version", version, nullptr);
    if (withNote)
        dna.appendChild (juce::ValueTree ("Note"), nullptr);
    return dna;
}
} // namespace

TEST (PresetFile, ValidationCodesAndMessages)
{
    // An empty id is refused on PARAM children only; this child has another type and must pass.
    juce::ValueTree otherTyped ("OTHER");
    otherTyped.setProperty ("id", "", nullptr);

    // Code 0 comes with an empty message. The first problem in the order of the children is the
    // one told: in "empty id first" the nameless PARAM stands before the second A, so the
    // duplicate is not mentioned. Ids differ by case, so "A" and "a" may stand together. "1e999"
    // looks like a number but overflows to infinity and is refused like "inf".
    const struct
    {
        const char* what;
        juce::ValueTree tree;
        int code;
        juce::String message;
    } cases[] = {
        { "empty state", juce::ValueTree (kPresetStateType), 0, {} },
        { "parameters", makePresetState ({ { "A", "0.5" }, { "a", "1.0e-6" }, { "B", "-3" } }), 0, {} },
        { "other child with empty id", withChild (makePresetState(), otherTyped), 0, {} },
        { "Note DNA without notes", withChild (makePresetState(), noteDna (1, false)), 0, {} },
        { "invalid tree", juce::ValueTree(), 1, "Preset state is not a valid ValueTree." },
        { "wrong root", juce::ValueTree ("PARAMS"), 2, "Preset state root is 'PARAMS', expected 'PARAMS_V2'." },
        { "empty id first", makePresetState ({ { "A", "1" }, { "", "1" }, { "A", "1" } }), 3, "Preset contains a PARAM without an id." },
        { "duplicate id", makePresetState ({ { "A", "1" }, { "B", "1" }, { "A", "1" } }), 3, "Preset contains duplicate PARAM id 'A'." },
        { "nan value", makePresetState ({ { "CUTOFF", "nan" } }), 3, "Preset contains PARAM 'CUTOFF' whose value is not a number." },
        { "inf value", makePresetState ({ { "CUTOFF", "-inf" } }), 3, "Preset contains PARAM 'CUTOFF' whose value is not a number." },
        { "overflowing value", makePresetState ({ { "CUTOFF", "1e999" } }), 3, "Preset contains PARAM 'CUTOFF' whose value is not a number." },
        { "Note DNA version", withChild (makePresetState(), noteDna (2, false)), 4, "Note DNA compile: unsupported schema version 2." },
    };

    for (const auto& c : cases)
    {
        const auto result = validatePresetState (c.tree);
        EXPECT_EQ (result.code, c.code) << c.what;
        EXPECT_EQ (result.message, c.message) << c.what;
    }

    // Only the code is checked for a note without properties; the wording of the message is left
    // open.
    EXPECT_EQ (validatePresetState (withChild (makePresetState(), noteDna (1, true))).code, 4);
}

TEST (PresetFile, WritesJuceXmlThatReadsBackAsTheSameTree)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    auto state = makePresetState ({ { "MASTER", "0.25" }, { "OSC1_WAVE", "2" } });
    // The name has a letter outside ASCII, so the text must go out and come back as UTF-8.
    state.setProperty ("uiPresetName", juce::String::fromUTF8 ("Caf\xc3\xa9"), nullptr);
    state.setProperty ("number", 1.5, nullptr);

    // None of these folders exists yet; the write has to create the whole chain.
    const auto destination = folder / "not/yet/there/Warm Pad.obxpreset";
    // The string starts with old text to show that a successful write clears it, so a caller may
    // reuse one string for several writes.
    juce::String error ("stale");
    ASSERT_TRUE (writePresetStateFile (destination, state, &error));
    EXPECT_TRUE (error.isEmpty());

    const auto text = destination.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // One file in the folder means the staged file has become the destination and nothing is left
    // beside it.
    EXPECT_EQ (destination.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);

    const auto readBack = loadPresetStateTree (destination);
    auto expected = state.createCopy();
    expected.setProperty ("number", "1.5", nullptr); // values come back as text
    EXPECT_TRUE (readBack.isEquivalentTo (expected));
}

TEST (PresetFile, RefusedWritesTouchNothing)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    juce::String error;

    // An empty juce::File has no path and is refused with its own message.
    EXPECT_FALSE (writePresetStateFile ({}, makePresetState(), &error));
    EXPECT_EQ (error, "Preset destination path is empty.");

    // The state is validated before the disk is touched: a refused state must not even leave the
    // new folder behind.
    const auto destination = folder / "new/Bad.obxpreset";
    EXPECT_FALSE (writePresetStateFile (destination, juce::ValueTree ("PARAMS"), &error));
    EXPECT_EQ (error, "Preset state failed pre-save validation: Preset state root is 'PARAMS', expected 'PARAMS_V2'.");
    EXPECT_FALSE (destination.getParentDirectory().exists());

    // An ordinary file stands where the folder should be, so no folder can be made there.
    const auto blocker = folder / "file";
    blocker.replaceWithText ("x");
    EXPECT_FALSE (writePresetStateFile (blocker.getChildFile ("a.obxpreset"), makePresetState(), &error));
    EXPECT_TRUE (error.startsWith ("Could not create preset directory: ")) << error;
}

TEST (PresetFile, AFailedStagedStepLeavesTheDestinationUntouched)
{
    // The cases follow the order of the write. The messages are compared as beginnings, since the
    // one about the folder goes on after the colon.
    const struct
    {
        StagedWriteStep step;
        const char* message;
    } cases[] = {
        { StagedWriteStep::createFolder, "Could not create preset directory: " },
        { StagedWriteStep::writeStaged, "Could not write staged preset state." },
        { StagedWriteStep::verifyStaged, "The staged file did not pass its check." },
        { StagedWriteStep::replaceTarget, "Could not atomically replace the preset state file." },
    };

    for (const auto& c : cases)
    {
        // Each case gets a new folder with one preset in it, so the count of 1 at the end is
        // exact.
        OMBRIX::Testing::ScopedTestFolder folder;
        const auto destination = OMBRIX::Testing::writeTestPreset (folder.get(), "Keep");
        juce::MemoryBlock before;
        destination.loadFileAsData (before);

        StagedWriteFaults faults;
        // The hook is asked at the steps of the write and fails just the one under test; those
        // before it really run. At replaceTarget a complete staged file already lies in the
        // folder.
        faults.failAt = [&c] (StagedWriteStep step)
        { return step == c.step; };
        juce::String error;

        EXPECT_FALSE (writePresetStateFile (destination, makePresetState ({ { "OTHER", "1" } }), &error, &faults));
        EXPECT_TRUE (error.startsWith (c.message)) << error;

        juce::MemoryBlock after;
        destination.loadFileAsData (after);
        // The bytes are compared rather than the parsed trees, so a rewrite with equal content but
        // another layout would show too.
        EXPECT_EQ (after, before) << c.message;
        // A staged file left behind by the failed write would make this 2.
        EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1) << c.message;
    }
}

TEST (PresetFile, AScanDuringASaveNeverListsTheStagedFile)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::writeTestPreset (folder.get(), "Existing");

    PresetScanRequest request;
    request.partial = true;
    request.sourceType = PresetSourceType::User;
    request.userFolder = folder.get();

    // Scan at the moment the staged file is complete and about to be moved into place.
    std::vector<PresetInfo> seen;
    int filesOnDisk = 0;
    StagedWriteFaults probe;
    // The fault hook serves as a probe here: it runs the scan in the middle of the save and
    // returns false, so no step fails and the write goes on.
    probe.failAt = [&] (StagedWriteStep step)
    {
        if (step == StagedWriteStep::replaceTarget)
        {
            filesOnDisk = folder.get().getNumberOfChildFiles (juce::File::findFiles);
            seen = PresetIndex::ScanThread::scan (request, []
                                                  { return false; });
        }
        return false;
    };

    juce::String error;
    ASSERT_TRUE (writePresetStateFile (folder / "New.obxpreset", makePresetState(), &error, &probe)) << error;
    // Two files on disk prove that the staged file was there during the scan. Without this check a
    // list of one preset could simply mean that it had not been written yet.
    EXPECT_EQ (filesOnDisk, 2);
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].name, "Existing");
}

TEST (PresetFile, ReadingRefusesWhatIsNotASafePresetDocument)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto text = folder / "plain.obxpreset";
    text.replaceWithText ("just some words");
    const auto entity = folder / "entity.obxpreset";
    // The root has the expected name, so it is not the reason for the refusal; the document type
    // with its entity is.
    entity.replaceWithText ("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><PARAMS_V2 v=\"&a;\"/>");
    const auto huge = folder / "huge.obxpreset";
    // The padding alone is as long as the limit, so the tags around it push the file over. It is
    // otherwise well-formed XML with the right root, which leaves the size as the reason.
    huge.replaceWithText ("<PARAMS_V2 pad=\"" + juce::String::repeatedString ("x", (int) kMaxPresetFileBytes) + "\"/>");
    const auto pipe = folder / "pipe.obxpreset";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. A reader
    // that opened it like a plain file would hang the test, so the kind of file has to be checked
    // first.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    // The list also holds a folder, a missing file and an empty path. Each gives an invalid tree,
    // which is how a caller learns of a failure.
    for (const auto& file : { folder.get(), folder / "missing.obxpreset", text, entity, huge, pipe, juce::File() })
        EXPECT_FALSE (loadPresetStateTree (file).isValid()) << file.getFileName();

    // A good preset from the same folder must still load; a reader that refused everything would
    // pass the loop above.
    const auto good = OMBRIX::Testing::writeTestPreset (folder.get(), "Good");
    EXPECT_TRUE (loadPresetStateTree (good).isValid());
}

TEST (PresetFile, StaleTemporariesAreSweptAndFreshOnesKept)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    // The three names share one pattern, a leading dot and a .tmp ending, with the side-car's file
    // covered too. That leaves their age as the only thing to tell them apart.
    const auto stale = folder / ".Pad.obxpreset.00ff.tmp";
    const auto staleSideCar = folder / ".Pad.obxpreset.meta.json.00ff.tmp";
    const auto fresh = folder / ".Pad.obxpreset.0abc.tmp";
    for (const auto& file : { stale, staleSideCar, fresh })
        file.replaceWithText ("<PARAMS_V2");
    // Two files are dated one day back. The third keeps the present time, as a file would that
    // another save is still writing, and must stay.
    for (const auto& file : { stale, staleSideCar })
        file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (1));

    // The result is the number of files removed.
    EXPECT_EQ (sweepStalePresetTemporaries (folder.get()), 2);
    EXPECT_FALSE (stale.exists());
    EXPECT_FALSE (staleSideCar.exists());
    EXPECT_TRUE (fresh.exists());
}
