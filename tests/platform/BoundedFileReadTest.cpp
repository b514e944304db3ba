// Outside files are read only when they are regular files within a size
// limit: a pipe, a folder or a huge file is refused at once.
#include <gtest/gtest.h>

#include "platform/BoundedFileRead.h"
#include "support/ScopedTestFolder.h"

#include <sys/stat.h>

using OMBRIX::Platform::isRegularFile;
using OMBRIX::Platform::readTextFileWithinLimit;

TEST (BoundedFileRead, ReadsARegularFileWithinTheLimit)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / "text.json";
    file.replaceWithData ("\xef\xbb\xbf{\"a\": 1}", 11);

    juce::String text;
    ASSERT_TRUE (readTextFileWithinLimit (file, 11, text).wasOk());
    EXPECT_EQ (text, "{\"a\": 1}"); // the byte-order mark is dropped
    EXPECT_TRUE (isRegularFile (file));
}

TEST (BoundedFileRead, RefusesWhatIsNotARegularFileWithinTheLimit)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto large = folder / "large.txt";
    large.replaceWithText (juce::String::repeatedString ("x", 101));
    const auto pipe = folder / "pipe.obxpreset";
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto subfolder = folder / "sub";
    subfolder.createDirectory();

    for (const auto& file : { large, pipe, subfolder, folder / "missing", juce::File() })
    {
        juce::String text ("left over");
        // A pipe must be refused without waiting for a writer.
        EXPECT_TRUE (readTextFileWithinLimit (file, 100, text).failed()) << file.getFullPathName();
        EXPECT_TRUE (text.isEmpty());
    }

    EXPECT_FALSE (isRegularFile (pipe));
    EXPECT_FALSE (isRegularFile (subfolder));
    EXPECT_TRUE (OMBRIX::Platform::isRegularFileWithin (large, 101));
    EXPECT_FALSE (OMBRIX::Platform::isRegularFileWithin (large, 100));
}
