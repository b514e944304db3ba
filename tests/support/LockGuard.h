/*
    The lock guard: counts the locks the calling thread takes while a
    ScopedLockCounter is alive, beside the allocation guard.

    The test binary replaces pthread_mutex_lock, pthread_mutex_trylock,
    pthread_mutex_timedlock, pthread_mutex_clocklock and every
    pthread_rwlock_* acquisition, each forwarding to the C library's own. A
    juce::CriticalSection and a std::mutex are pthread mutexes, a
    std::shared_mutex a pthread read-write lock, so each of their
    acquisitions passes through here. A juce::SpinLock never calls pthread:
    it spins on an atomic and yields, which blocks the audio thread as surely
    as a mutex, so the test binaries' linker routes juce::SpinLock::enter
    through the guard as well (its tryEnter is inline and is not seen).

    A blocking acquisition always counts. A try-lock counts too, unless the
    lock was permitted: the audio thread may try a lock without waiting only
    where the design names that lock, and a test permits exactly those.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
class ScopedLockCounter
{
public:
    ScopedLockCounter();
    ~ScopedLockCounter();

    /** Lets the counted code try the lock without it counting; a blocking acquisition of it still counts. */
    void permitTryLock (const juce::CriticalSection& lock);

    /** Blocking acquisitions, and try-locks of locks not permitted, made on this thread since the counter was created. */
    int count() const;

    /** Try-locks of permitted locks made on this thread since the counter was created. */
    int permittedTryLocks() const;

    ScopedLockCounter (const ScopedLockCounter&) = delete;
    ScopedLockCounter& operator= (const ScopedLockCounter&) = delete;
};
} // namespace OMBRIX::Testing
