/*
 * Checks where the user, system data and private cache folders land for given environment
 * variables, and that asking for a user folder also makes it. The tests build their directories
 * below one shared temporary root, under names of their own, and redirect variables through
 * ScopedEnvironment locals that must outlive the lookup. User folder lookups return a result and
 * fill a file passed in, so a failure is judged by both. The later tests cover many threads making
 * folders at once and the permissions of the private cache folder.
 */
#include <gtest/gtest.h>

#include "platform/UserFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using OMBRIX::Platform::getUserFolder;
using OMBRIX::Platform::UserFolderKind;

using OMBRIX::Testing::ScopedEnvironment;

TEST (UserFolders, EachKindLivesInItsXdgFolder)
{
    // The test sets no variables itself: the expected paths hold because the environment of the
    // run already points below this root.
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
        { UserFolderKind::cache, ".cache/OMBRIX" },
    };
    for (const auto& c : cases)
    {
        juce::File folder;
        ASSERT_TRUE (getUserFolder (c.kind, folder).wasOk()) << c.below;
        EXPECT_EQ (folder, root.getChildFile (c.below));
        // Nothing here makes the folder, so its existence shows that the lookup did.
        EXPECT_TRUE (folder.isDirectory());
    }
}

TEST (UserFolders, RelativeXdgValuesAreIgnoredForTheHomeDefault)
{
    const auto home = OMBRIX::Testing::temporaryUserRoot().getChildFile ("home");
    ScopedEnvironment homeVar ("HOME", home.getFullPathName());
    // The XDG rules accept absolute paths only. This value is therefore passed over, and the
    // result falls back to .config below HOME, not to a path below the working directory.
    ScopedEnvironment config ("XDG_CONFIG_HOME", "relative/config");

    juce::File folder;
    ASSERT_TRUE (getUserFolder (UserFolderKind::applicationData, folder).wasOk());
    EXPECT_EQ (folder, home.getChildFile (".config/OMBRIX"));
}

TEST (UserFolders, UserDirsFileNamesTheDocumentsFolder)
{
    const auto home = OMBRIX::Testing::temporaryUserRoot().getChildFile ("dirs-home");
    home.getChildFile (".config").createDirectory();
    // The documents folder comes from this file, found in .config below HOME. The comment line has
    // to be skipped and $HOME expanded, so "$HOME/Papers" becomes dirs-home/Papers.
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
    // The configuration folder is a regular file here, so creating OMBRIX below it must fail
    // whatever rights the user has.
    ScopedEnvironment config ("XDG_CONFIG_HOME", blocker.getFullPathName());

    // It starts with a real path, so the empty file expected below proves that a failure clears
    // the output and a caller cannot go on with an old folder.
    juce::File folder ("/tmp");
    const auto result = getUserFolder (UserFolderKind::applicationData, folder);
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().contains (blocker.getFullPathName()));
    EXPECT_EQ (folder, juce::File());
}

TEST (UserFolders, SystemDataFoldersAreFoundInXdgOrderAndNeverMade)
{
    const auto root = OMBRIX::Testing::temporaryUserRoot().getChildFile ("system-data");
    // The first two get an OMBRIX folder; "absent" exists but has none, which separates a missing
    // application folder from a missing base folder.
    const auto first = root.getChildFile ("first"), second = root.getChildFile ("second"), absent = root.getChildFile ("absent");
    first.getChildFile ("OMBRIX").createDirectory();
    second.getChildFile ("OMBRIX").createDirectory();
    absent.createDirectory();

    // Of five entries two remain: "second" and then "first". The relative entry and the one
    // without an OMBRIX folder are skipped, and the repeated "second" is dropped. Listing "second"
    // before "first" shows that the order of the variable counts, not that of the names.
    ScopedEnvironment dirs ("XDG_DATA_DIRS", second.getFullPathName() + ":relative/share:" + absent.getFullPathName() + ":"
                                                 + first.getFullPathName() + ":" + second.getFullPathName());
    const auto folders = OMBRIX::Platform::getSystemDataFolders();

    ASSERT_EQ (folders.size(), 2);
    EXPECT_EQ (folders[0], second.getChildFile ("OMBRIX"));
    EXPECT_EQ (folders[1], first.getChildFile ("OMBRIX"));
    EXPECT_FALSE (absent.getChildFile ("OMBRIX").exists()) << "a system folder is only ever read";
    root.deleteRecursively();
}

TEST (UserFolders, FoldersMadeAtOnceOnManyThreadsAreAllMade)
{
    // Two makers racing on a shared parent once failed the one whose mkdir came second.
    for (int round = 0; round < 20; ++round)
    {
        // A new root for each round means that a, b and c are all missing when the threads start,
        // so they compete for every shared level and not just for their own last folder.
        const auto root = OMBRIX::Testing::temporaryUserRoot().getChildFile ("race-" + juce::String (round));
        // The vector has its full size before any thread starts. Each thread writes only its own
        // element, so no lock is needed, but the vector must not grow while they run.
        std::vector<juce::Result> results (8, juce::Result::ok());
        std::vector<std::thread> makers;

        // The index is captured by value because the loop goes on changing it. The root and the
        // results are captured by reference, so the threads must be joined before the round ends.
        for (size_t i = 0; i < results.size(); ++i)
            makers.emplace_back ([&, i]
                                 { results[i] = OMBRIX::Platform::makeFolder (root.getChildFile ("a/b/c").getChildFile (juce::String ((int) i))); });

        // All threads are joined before any result is read; otherwise the reads below would race
        // with the writes.
        for (auto& maker : makers)
            maker.join();

        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_TRUE (results[i].wasOk()) << "round " << round << ", maker " << i << ": " << results[i].getErrorMessage();

        root.deleteRecursively();
    }

    const auto blocker = OMBRIX::Testing::temporaryUserRoot().getChildFile ("blocked");
    blocker.replaceWithText ("a file where the folder should go");
    // A parent that is a regular file is a real failure, so tolerating folders that another thread
    // made first must not hide it.
    const auto refused = OMBRIX::Platform::makeFolder (blocker.getChildFile ("below"));
    EXPECT_TRUE (refused.failed());
    EXPECT_TRUE (refused.getErrorMessage().contains (blocker.getFullPathName()));
}
TEST (UserFolders, APrivateCacheFolderIsTheOwnersAloneAndIsTightenedWhenLoosened)
{
    const auto folder = OMBRIX::Platform::getPrivateCacheFolder ("PrivateFolderTest");
    ASSERT_NE (folder, juce::File());
    ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
    // The second call finds the folder already there with its rights opened to everyone, and has
    // to correct them instead of accepting it as it is.
    const auto again = OMBRIX::Platform::getPrivateCacheFolder ("PrivateFolderTest");
    struct stat info
    {
    };
    ASSERT_EQ (::stat (again.getFullPathName().toRawUTF8(), &info), 0);
    // The mask removes the file type bits that stat also reports: a directory's 040700 becomes
    // 0700, with read, write and enter for the owner and nothing for group or others.
    EXPECT_EQ (info.st_mode & 0777, 0700u) << "a loosened folder is tightened again";
    // A name that would climb out of the cache folder gives an empty file, not a path.
    EXPECT_EQ (OMBRIX::Platform::getPrivateCacheFolder ("../x"), juce::File());
    folder.deleteRecursively();
}

} // namespace
