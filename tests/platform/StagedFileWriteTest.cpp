// A staged write either replaces the target whole or leaves it exactly as it
// was, and never leaves its staged file behind.
#include <gtest/gtest.h>

#include "platform/StagedFileWrite.h"
#include "support/ScopedTestFolder.h"

using OMBRIX::Platform::StagedWriteFaults;
using OMBRIX::Platform::StagedWriteStep;
using OMBRIX::Platform::writeFileStaged;

namespace
{
// The length comes from strlen, so the terminating zero stays out: "new" gives three bytes, and
// the file read back as text compares equal to the same literal.
juce::MemoryBlock bytesOf (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

// Counts only files directly in the folder, hidden ones included, so a staged file left behind
// under its dotted name would raise the number. Subfolders are neither counted nor searched.
int filesIn (const juce::File& folder)
{
    return folder.getNumberOfChildFiles (juce::File::findFiles);
}
} // namespace

TEST (StagedFileWrite, ReplacesTheTargetAndLeavesNoStagedFile)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    // The test never makes "deeper" itself, so the write has to create the target's parent folder
    // before it can stage anything.
    const auto target = folder / "deeper/Warm Pad.obxpreset";
    juce::File checked;

    // The check is handed the staged file before the target is replaced. It keeps the path,
    // because the name is examined further down when the staged file is already gone, and accepts
    // only if the full text reads back.
    const auto outcome = writeFileStaged (target, bytesOf ("new"), [&checked] (const juce::File& staged)
                                          {
                                              checked = staged;
                                              return staged.loadFileAsString() == "new" ? juce::Result::ok() : juce::Result::fail ("short"); });

    ASSERT_TRUE (outcome.succeeded()) << outcome.message;
    EXPECT_EQ (target.loadFileAsString(), "new");
    // The one file is the target itself; a second would be a leftover staged file.
    EXPECT_EQ (filesIn (target.getParentDirectory()), 1);
    // The staged file was hidden, beside the target, and ended ".tmp", so no scan for presets saw it.
    EXPECT_EQ (checked.getParentDirectory(), target.getParentDirectory());
    EXPECT_TRUE (checked.getFileName().startsWith (".Warm Pad.obxpreset."));
    EXPECT_TRUE (checked.getFileName().endsWith (".tmp"));
}

TEST (StagedFileWrite, AFailureAtAnyStepLeavesTheTargetAsItWas)
{
    for (const auto step : { StagedWriteStep::createFolder, StagedWriteStep::writeStaged, StagedWriteStep::verifyStaged,
                             StagedWriteStep::replaceTarget })
    {
        // The folder belongs to one pass of the loop, so a file left by one failed step cannot
        // disturb the count for the next.
        OMBRIX::Testing::ScopedTestFolder folder;
        const auto target = folder / "side.json";
        target.replaceWithText ("good");

        StagedWriteFaults faults;
        // The hook is asked about a step and answers true only for the one under test, so the
        // steps before it run for real. No check function is passed, yet the verify step can still
        // be made to fail this way.
        faults.failAt = [step] (StagedWriteStep asked)
        { return asked == step; };
        const auto outcome = writeFileStaged (target, bytesOf ("half"), {}, &faults);

        EXPECT_EQ (outcome.failedStep, step);
        EXPECT_FALSE (outcome.message.isEmpty());
        EXPECT_EQ (target.loadFileAsString(), "good") << (int) step;
        // Only side.json may remain, even when the failure comes after the staged file was
        // written.
        EXPECT_EQ (filesIn (folder.get()), 1) << (int) step;
    }
}

TEST (StagedFileWrite, RealFailuresAreReportedWithTheirStep)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto blocker = folder / "not-a-folder";
    blocker.replaceWithText ("x");

    // The parent of a.json is a regular file, so no folder can be made there and the write ends at
    // its first step without any injected fault.
    EXPECT_EQ (writeFileStaged (blocker.getChildFile ("a.json"), bytesOf ("x")).failedStep, StagedWriteStep::createFolder);

    const auto target = folder / "checked.json";
    target.replaceWithText ("good");
    const auto refused = writeFileStaged (target, bytesOf ("bad"), [] (const juce::File&)
                                          { return juce::Result::fail ("Did not read back."); });
    EXPECT_EQ (refused.failedStep, StagedWriteStep::verifyStaged);
    EXPECT_EQ (refused.message, "Did not read back.");
    EXPECT_EQ (target.loadFileAsString(), "good");
    // The two files are the blocker and checked.json; the refused staged file has been removed.
    EXPECT_EQ (filesIn (folder.get()), 2);
}

TEST (StagedFileWrite, SweepRemovesOnlyStaleStagedFilesOfTheNamedKind)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    // Stale files are dated two hours back, while a fresh one keeps the time of its writing and
    // could belong to a write still under way.
    const auto old = juce::Time::getCurrentTime() - juce::RelativeTime::hours (2);
    const auto make = [&folder, old] (const char* name, bool stale)
    {
        const auto file = folder / name;
        file.replaceWithText ("x");
        if (stale)
            file.setLastModificationTime (old);
        return file;
    };

    const auto stalePreset = make (".Warm Pad.obxpreset.1f2e3d.tmp", true);
    const auto staleSideCar = make (".Warm Pad.obxpreset.meta.json.abc.tmp", true);
    const auto freshPreset = make (".Bass.obxpreset.99.tmp", false);
    const auto otherKind = make (".notes.txt.abc.tmp", true);
    const auto notStaged = make ("Warm Pad.obxpreset.tmp", true);
    const auto preset = make ("Warm Pad.obxpreset", true);

    // The side-car's name also contains ".obxpreset.", so a plain substring match would remove two
    // files here. A count of 1 shows that what follows the suffix matters, and the side-car goes
    // only when its own suffix is named.
    EXPECT_EQ (OMBRIX::Platform::sweepStaleStagedFiles (folder.get(), ".obxpreset"), 1);
    EXPECT_EQ (OMBRIX::Platform::sweepStaleStagedFiles (folder.get(), ".obxpreset.meta.json"), 1);
    EXPECT_FALSE (stalePreset.exists());
    EXPECT_FALSE (staleSideCar.exists());
    // Each survivor misses one condition: too young, another suffix, no leading dot, or no ".tmp"
    // ending.
    for (const auto& kept : { freshPreset, otherKind, notStaged, preset })
        EXPECT_TRUE (kept.exists()) << kept.getFileName();
}
