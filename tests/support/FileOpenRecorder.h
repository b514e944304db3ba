/*
    FileOpenRecorder: the paths this process opens while a recorder is
    alive, and no other process's.

    The test binary defines the C library's open, open64, openat, openat64,
    fopen and fopen64 itself and exports them, so every library the process
    loads (FreeType among them) binds to these first; each passes the call
    on to the C library's own, found with dlsym (RTLD_NEXT). The C library's
    own internal opens (fopen's, for one) do not pass through here, so a file
    is recorded once. While a recorder is alive, every path opened, by any
    thread, is copied into a fixed table without allocating or locking;
    paths beyond the table's room are counted, not kept. One recorder at a
    time.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
class FileOpenRecorder
{
public:
    /** Starts recording. */
    FileOpenRecorder();

    /** Stops recording. */
    ~FileOpenRecorder();

    /** The paths opened since recording started, in the order their opens began (a path
        longer than the table's entries is cut short). */
    juce::StringArray paths() const;

    /** Opens recorded but not kept, for want of room. */
    int getNumDropped() const;

    FileOpenRecorder (const FileOpenRecorder&) = delete;
    FileOpenRecorder& operator= (const FileOpenRecorder&) = delete;
};
} // namespace OMBRIX::Testing
