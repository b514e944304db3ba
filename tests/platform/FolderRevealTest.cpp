// Revealing a file's folder: the opener gets the folder as its one
// argument, and no shell reads the name, whatever it holds.
#include "platform/FolderReveal.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Platform;

namespace
{
TEST (FolderReveal, TheOpenerGetsTheFolderAsOneArgumentAndNoShellReadsIt)
{
    const OMBRIX::Testing::ScopedTestFolder root;
    const auto hostile = root / "a\"$(touch x)";
    ASSERT_TRUE (hostile.createDirectory());
    const auto sample = hostile.getChildFile ("Kick.wav");
    ASSERT_TRUE (sample.replaceWithText ("RIFF"));

    EXPECT_EQ (folderRevealCommand (sample), (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    for (const auto& none : { juce::File(), hostile, hostile.getChildFile ("Gone.wav") })
    {
        EXPECT_TRUE (folderRevealCommand (none).isEmpty()) << none.getFullPathName();
        EXPECT_FALSE (revealFileInFolder (none, "/bin/true"));
    }

    // A stand-in opener that records its arguments, run from the hostile folder's parent.
    const auto record = root / "args.txt";
    const auto opener = root / "opener.sh";
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + record.getFullPathName() + "'\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));
    const juce::File x = juce::File::getCurrentWorkingDirectory().getChildFile ("x");
    const auto xBefore = x.exists();

    ASSERT_TRUE (revealFileInFolder (sample, opener.getFullPathName()));
    for (int i = 0; i < 500 && record.loadFileAsString().isEmpty(); ++i)
        juce::Thread::sleep (10);
    EXPECT_EQ (record.loadFileAsString(), "1|" + hostile.getFullPathName());
    EXPECT_FALSE (root.get().getChildFile ("x").exists());
    EXPECT_FALSE (hostile.getChildFile ("x").exists());
    EXPECT_EQ (x.exists(), xBefore) << "nothing was created by the name";
}
} // namespace
