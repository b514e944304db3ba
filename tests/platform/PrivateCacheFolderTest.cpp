// The private folder of the user's cache: made 0700, tightened again when
// something loosened it, and never outside the cache folder.
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST (PrivateCacheFolder, IsTheOwnersAloneAndIsTightenedWhenLoosened)
{
    const auto folder = OMBRIX::Platform::getPrivateCacheFolder ("PrivateFolderTest");
    ASSERT_NE (folder, juce::File());
    ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
    const auto again = OMBRIX::Platform::getPrivateCacheFolder ("PrivateFolderTest");
    struct stat info
    {
    };
    ASSERT_EQ (::stat (again.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u) << "a loosened folder is tightened again";
    EXPECT_EQ (OMBRIX::Platform::getPrivateCacheFolder ("../x"), juce::File());
    folder.deleteRecursively();
}
