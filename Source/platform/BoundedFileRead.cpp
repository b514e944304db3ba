/*
 * Tells regular files from other kinds and reads text files up to a size limit that holds even
 * while a file grows. The two checks look at a path; the reader tests the descriptor it has opened
 * instead, so the file it checks is the file it reads.
 */
#include "platform/BoundedFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OMBRIX::Platform
{
bool isRegularFile (const juce::File& file)
{
    struct stat info
    {
    };
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool isRegularFileWithin (const juce::File& file, juce::int64 maxBytes)
{
    struct stat info
    {
    };
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode)
           && (juce::int64) info.st_size <= maxBytes;
}

juce::Result readTextFileWithinLimit (const juce::File& file, juce::int64 maxBytes, juce::String& text)
{
    // Emptied first, so each failure below leaves no old text behind.
    text = {};
    const auto path = file.getFullPathName();

    if (file == juce::File())
        return juce::Result::fail ("No file was named.");

    // Opened without blocking, so a pipe that took a file's place cannot hang
    // the reader before the type check below turns it away.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

    if (fd < 0)
        return juce::Result::fail ("The file " + path + " could not be opened.");

    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return juce::Result::fail ("The file " + path + " is not a regular file.");
    }

    if ((juce::int64) info.st_size > maxBytes)
    {
        ::close (fd);
        return juce::Result::fail ("The file " + path + " is larger than " + juce::String (maxBytes) + " bytes.");
    }

    // The file may grow while it is read: one byte beyond the limit is
    // enough to tell.
    juce::MemoryBlock data ((size_t) info.st_size + 1);
    size_t filled = 0;

    while (filled < data.getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (data.getData()) + filled, data.getSize() - filled);

        // A signal interrupted the call before any byte came; this is no read error, so it is
        // tried again.
        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            ::close (fd);
            return juce::Result::fail ("The file " + path + " could not be read.");
        }

        // The spare byte lets an unchanged file end here: 10 bytes in a buffer of 11 give one read
        // of 10 and then one of 0.
        if (got == 0)
            break;

        filled += (size_t) got;

        if ((juce::int64) filled > maxBytes)
        {
            ::close (fd);
            return juce::Result::fail ("The file " + path + " is larger than " + juce::String (maxBytes) + " bytes.");
        }

        // Only a file that grew fills the buffer. Without more room the next read would ask for 0
        // bytes, and its result of 0 would look like the end of the file.
        if (filled == data.getSize())
            data.ensureSize (data.getSize() * 2);
    }

    ::close (fd);
    text = juce::String::createStringFromData (data.getData(), (int) filled);
    return juce::Result::ok();
}
} // namespace OMBRIX::Platform
