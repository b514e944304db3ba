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
    // The name carries a double quote and a command substitution, so a shell that read it, even
    // between double quotes, would run touch x and leave a file named x behind.
    const auto hostile = root / "a\"$(touch x)";
    ASSERT_TRUE (hostile.createDirectory());
    const auto sample = hostile.getChildFile ("Kick.wav");
    ASSERT_TRUE (sample.replaceWithText ("RIFF"));

    EXPECT_EQ (folderRevealCommand (sample), (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    // Nothing to reveal: an empty File, a folder where a file is expected, and a missing file in a
    // folder that does exist.
    for (const auto& none : { juce::File(), hostile, hostile.getChildFile ("Gone.wav") })
    {
        EXPECT_TRUE (folderRevealCommand (none).isEmpty()) << none.getFullPathName();
        // /bin/true would start and succeed, so false comes from the refused path and not from an
        // opener that failed.
        EXPECT_FALSE (revealFileInFolder (none, "/bin/true"));
    }

    // touch stands in for the desktop's opener: it takes the folder's name literally and marks it as touched.
    const auto old = juce::Time (2001, 0, 1, 0, 0);
    // Set after Kick.wav is written, since a new entry renews the folder's own time.
    ASSERT_TRUE (hostile.setLastModificationTime (old));
    // A relative x would land in the working directory, where one may already exist, hence the
    // before and after.
    const juce::File x = juce::File::getCurrentWorkingDirectory().getChildFile ("x");
    const auto xBefore = x.exists();

    ASSERT_TRUE (revealFileInFolder (sample, "touch"));
    // The opener is a process of its own and may finish later, so poll for up to 500 x 10 ms = 5
    // s.
    for (int i = 0; i < 500 && hostile.getLastModificationTime() == old; ++i)
        juce::Thread::sleep (10);
    EXPECT_GT (hostile.getLastModificationTime(), old) << "the opener got the folder";
    EXPECT_FALSE (root.get().getChildFile ("x").exists());
    EXPECT_FALSE (hostile.getChildFile ("x").exists());
    EXPECT_EQ (x.exists(), xBefore) << "nothing was created by the name";
}

TEST (FolderReveal, AFolderOpensItselfWithTheSameCare)
{
    const OMBRIX::Testing::ScopedTestFolder root;
    const auto hostile = root / "b\"$(touch y)";
    ASSERT_TRUE (hostile.createDirectory());
    EXPECT_EQ (folderOpenCommand (hostile), (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    const auto file = hostile.getChildFile ("Kick.wav");
    ASSERT_TRUE (file.replaceWithText ("RIFF"));
    // The roles are swapped here: the folder is accepted and the file inside it is refused.
    for (const auto& none : { juce::File(), file, root / "gone" })
    {
        EXPECT_TRUE (folderOpenCommand (none).isEmpty()) << none.getFullPathName();
        EXPECT_FALSE (openFolder (none, "/bin/true"));
    }

    const auto old = juce::Time (2001, 0, 1, 0, 0);
    ASSERT_TRUE (hostile.setLastModificationTime (old));
    ASSERT_TRUE (openFolder (hostile, "touch"));
    for (int i = 0; i < 500 && hostile.getLastModificationTime() == old; ++i)
        juce::Thread::sleep (10);
    EXPECT_GT (hostile.getLastModificationTime(), old) << "the opener got the folder itself";
    EXPECT_FALSE (root.get().getChildFile ("y").exists());
}
} // namespace
