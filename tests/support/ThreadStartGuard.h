/*
    The thread start guard: makes every thread start on the calling thread
    fail while a ScopedThreadStartRefusal is alive, as starts fail when the
    system has no room left for another thread.

    The test binaries replace pthread_create, forwarding to the C library's
    own; while a refusal is alive on the calling thread it returns EAGAIN
    without creating a thread. Tests use it to show that code which starts
    threads reports the failure instead of throwing or hanging.
*/
#pragma once

namespace OMBRIX::Testing
{
class ScopedThreadStartRefusal
{
public:
    ScopedThreadStartRefusal();
    ~ScopedThreadStartRefusal();

    /** Thread starts refused on this thread since the refusal was made. */
    int refusals() const;

    ScopedThreadStartRefusal (const ScopedThreadStartRefusal&) = delete;
    ScopedThreadStartRefusal& operator= (const ScopedThreadStartRefusal&) = delete;
};
} // namespace OMBRIX::Testing
