#include <gtest/gtest.h>

#include "platform/UserFolders.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

namespace
{
using OMBRIX::Platform::getUserFolder;
using OMBRIX::Platform::UserFolderKind;

// Sets one environment variable for the scope of a test and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* nameToSet, const juce::String& value) : name (nameToSet)
    {
        if (const char* old = std::getenv (name))
            previous = juce::String (old), hadPrevious = true;
        ::setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment()
    {
        if (hadPrevious)
            ::setenv (name, previous.toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    juce::String previous;
    bool hadPrevious = false;
};

TEST (UserFolders, EachKindLivesInItsXdgFolder)
{
    const auto root = OMBRIX::Testing::temporaryUserRoot();
    const struct
    {
        UserFolderKind kind;
        const char* below;
    } cases[] = {
        { UserFolderKind::applicationData, ".config/OMBRIX" },
        { UserFolderKind::commonApplicationData, ".local/share/OMBRIX" },
        { UserFolderKind::documents, "Documents/OMBRIX" },
        { UserFolderKind::downloads, "Downloads/OMBRIX" },
    };
    for (const auto& c : cases)
    {
        juce::File folder;
        ASSERT_TRUE (getUserFolder (c.kind, folder).wasOk()) << c.below;
        EXPECT_EQ (folder, root.getChildFile (c.below));
        EXPECT_TRUE (folder.isDirectory());
    }
}

TEST (UserFolders, RelativeXdgValuesAreIgnoredForTheHomeDefault)
{
    const auto home = OMBRIX::Testing::temporaryUserRoot().getChildFile ("home");
    ScopedEnvironment homeVar ("HOME", home.getFullPathName());
    ScopedEnvironment config ("XDG_CONFIG_HOME", "relative/config");

    juce::File folder;
    ASSERT_TRUE (getUserFolder (UserFolderKind::applicationData, folder).wasOk());
    EXPECT_EQ (folder, home.getChildFile (".config/OMBRIX"));
}

TEST (UserFolders, UserDirsFileNamesTheDocumentsFolder)
{
    const auto home = OMBRIX::Testing::temporaryUserRoot().getChildFile ("dirs-home");
    home.getChildFile (".config").createDirectory();
    home.getChildFile (".config/user-dirs.dirs").replaceWithText ("# written by xdg-user-dirs\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    ScopedEnvironment homeVar ("HOME", home.getFullPathName());
    ScopedEnvironment config ("XDG_CONFIG_HOME", "");
    ScopedEnvironment documents ("XDG_DOCUMENTS_DIR", "");

    juce::File folder;
    ASSERT_TRUE (getUserFolder (UserFolderKind::documents, folder).wasOk());
    EXPECT_EQ (folder, home.getChildFile ("Papers/OMBRIX"));
}

TEST (UserFolders, AFolderThatCannotBeMadeIsAClearErrorAndNoPath)
{
    const auto blocker = OMBRIX::Testing::temporaryUserRoot().getChildFile ("not-a-folder");
    blocker.replaceWithText ("a file where the folder should go");
    ScopedEnvironment config ("XDG_CONFIG_HOME", blocker.getFullPathName());

    juce::File folder ("/tmp");
    const auto result = getUserFolder (UserFolderKind::applicationData, folder);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains (blocker.getFullPathName()));
    EXPECT_EQ (folder, juce::File());
}
} // namespace
