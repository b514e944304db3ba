/*
 * Reads and sets modification times through POSIX calls, which keep the nanoseconds.
 */
#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace OMBRIX::Platform
{
juce::int64 modificationTimeNanos (const juce::File& file)
{
    struct stat info
    {
    };
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return 0;
    // The seconds are widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
    return (juce::int64) info.st_mtim.tv_sec * 1000000000 + (juce::int64) info.st_mtim.tv_nsec;
}

bool touchModificationTime (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty() && ::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), nullptr, 0) == 0;
}
} // namespace OMBRIX::Platform
