/*
 * Defines the pthread acquisition functions itself, so a lock taken through them is noted in
 * thread-local counters and then forwarded to the C library. ScopedLockCounter holds no data of
 * its own: its constructor clears those counters and turns counting on, its destructor turns it
 * off. With counting off the wrappers only forward. The counter, its permits and the counted code
 * must share one thread, as another thread has its own set.
 */
#include "support/LockGuard.h"

#include <array>
#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

namespace
{
// initial-exec TLS, as in the allocation guard: locks are taken before a thread's dynamic TLS exists.
constexpr int kMaxPermittedLocks = 8;

__attribute__ ((tls_model ("initial-exec"))) thread_local bool countingLocks = false;
__attribute__ ((tls_model ("initial-exec"))) thread_local int lockCount = 0;
__attribute__ ((tls_model ("initial-exec"))) thread_local int permittedTryLockCount = 0;
__attribute__ ((tls_model ("initial-exec"))) thread_local int numPermittedLocks = 0;
// Addresses for comparison only; the first numPermittedLocks entries are in use.
__attribute__ ((tls_model ("initial-exec"))) thread_local const void* permittedLocks[kMaxPermittedLocks] = {};

// Runs before the real call, so an acquisition counts whether or not it has to wait, and also when
// it times out.
inline void noteBlockingLock() noexcept
{
    if (countingLocks)
        ++lockCount;
}

inline void noteTryLock (const void* lock) noexcept
{
    if (! countingLocks)
        return;

    for (int i = 0; i < numPermittedLocks; ++i)
    {
        // A permitted try goes to its own counter, so a test can see that it took place without
        // count() rising.
        if (permittedLocks[i] == lock)
        {
            ++permittedTryLockCount;
            return;
        }
    }

    ++lockCount;
}

// The C library's own functions, looked up once. A lookup needs no lock of its
// own that passes through here, and no function-local static (whose guard could
// itself take a mutex).
enum RealFunction
{
    mutexLock,
    mutexTryLock,
    mutexTimedLock,
    mutexClockLock,
    rwlockRdLock,
    rwlockWrLock,
    rwlockTryRdLock,
    rwlockTryWrLock,
    rwlockTimedRdLock,
    rwlockTimedWrLock,
    rwlockClockRdLock,
    rwlockClockWrLock,
    numRealFunctions
};

// Same order as RealFunction, whose values index both this table and the slots; a name out of
// place would forward one kind of lock to another's function.
constexpr const char* realFunctionNames[numRealFunctions] = {
    "pthread_mutex_lock", "pthread_mutex_trylock", "pthread_mutex_timedlock", "pthread_mutex_clocklock",
    "pthread_rwlock_rdlock", "pthread_rwlock_wrlock", "pthread_rwlock_tryrdlock", "pthread_rwlock_trywrlock",
    "pthread_rwlock_timedrdlock", "pthread_rwlock_timedwrlock", "pthread_rwlock_clockrdlock", "pthread_rwlock_clockwrlock"
};

// Null means not looked up yet.
std::array<std::atomic<void*>, numRealFunctions> realFunctions {};

template <typename Function>
Function real (RealFunction which) noexcept
{
    auto& slot = realFunctions[(size_t) which];
    auto* function = slot.load (std::memory_order_acquire);

    if (function == nullptr)
    {
        // RTLD_NEXT searches past this binary's own definitions; a plain lookup could find the
        // wrapper again and recurse without end. Two threads that arrive together both store the
        // same address.
        function = dlsym (RTLD_NEXT, realFunctionNames[which]);
        slot.store (function, std::memory_order_release);
    }

    return reinterpret_cast<Function> (function);
}

// Fills the slots at load, so counted code need not wait for a symbol lookup; a lock taken even
// earlier is looked up by real() on demand.
__attribute__ ((constructor)) void resolveRealFunctions() noexcept
{
    for (int i = 0; i < numRealFunctions; ++i)
        real<void*> ((RealFunction) i);
}

using MutexFunction = int (*) (pthread_mutex_t*);
using MutexTimedFunction = int (*) (pthread_mutex_t*, const timespec*);
using MutexClockFunction = int (*) (pthread_mutex_t*, clockid_t, const timespec*);
using RwlockFunction = int (*) (pthread_rwlock_t*);
using RwlockTimedFunction = int (*) (pthread_rwlock_t*, const timespec*);
using RwlockClockFunction = int (*) (pthread_rwlock_t*, clockid_t, const timespec*);
} // namespace

//==============================================================================
// pthread mutexes: juce::CriticalSection, std::mutex, std::recursive_mutex.
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    noteBlockingLock();
    return real<MutexFunction> (mutexLock) (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    noteTryLock (mutex);
    return real<MutexFunction> (mutexTryLock) (mutex);
}

extern "C" int pthread_mutex_timedlock (pthread_mutex_t* mutex, const timespec* timeout) noexcept
{
    // May wait until the timeout, so it counts as blocking and the permits are not consulted.
    noteBlockingLock();
    return real<MutexTimedFunction> (mutexTimedLock) (mutex, timeout);
}

extern "C" int pthread_mutex_clocklock (pthread_mutex_t* mutex, clockid_t clock, const timespec* timeout) noexcept
{
    noteBlockingLock();
    return real<MutexClockFunction> (mutexClockLock) (mutex, clock, timeout);
}

// pthread read-write locks: std::shared_mutex, std::shared_timed_mutex.
extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    noteBlockingLock();
    return real<RwlockFunction> (rwlockRdLock) (lock);
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    noteBlockingLock();
    return real<RwlockFunction> (rwlockWrLock) (lock);
}

extern "C" int pthread_rwlock_tryrdlock (pthread_rwlock_t* lock) noexcept
{
    // Permits can name only a juce::CriticalSection, so a try of a read-write lock adds to
    // count().
    noteTryLock (lock);
    return real<RwlockFunction> (rwlockTryRdLock) (lock);
}

extern "C" int pthread_rwlock_trywrlock (pthread_rwlock_t* lock) noexcept
{
    noteTryLock (lock);
    return real<RwlockFunction> (rwlockTryWrLock) (lock);
}

extern "C" int pthread_rwlock_timedrdlock (pthread_rwlock_t* lock, const timespec* timeout) noexcept
{
    noteBlockingLock();
    return real<RwlockTimedFunction> (rwlockTimedRdLock) (lock, timeout);
}

extern "C" int pthread_rwlock_timedwrlock (pthread_rwlock_t* lock, const timespec* timeout) noexcept
{
    noteBlockingLock();
    return real<RwlockTimedFunction> (rwlockTimedWrLock) (lock, timeout);
}

extern "C" int pthread_rwlock_clockrdlock (pthread_rwlock_t* lock, clockid_t clock, const timespec* timeout) noexcept
{
    noteBlockingLock();
    return real<RwlockClockFunction> (rwlockClockRdLock) (lock, clock, timeout);
}

extern "C" int pthread_rwlock_clockwrlock (pthread_rwlock_t* lock, clockid_t clock, const timespec* timeout) noexcept
{
    noteBlockingLock();
    return real<RwlockClockFunction> (rwlockClockWrLock) (lock, clock, timeout);
}

// juce::SpinLock::enter, routed here by the linker's --wrap (see tests/CMakeLists.txt).
extern "C" void __real__ZNK4juce8SpinLock5enterEv (const juce::SpinLock* lock) noexcept;

// The mangled name is a member function's, so the spin lock arrives as an ordinary first argument;
// the __real_ name is the linker's for the wrapped function.
extern "C" void __wrap__ZNK4juce8SpinLock5enterEv (const juce::SpinLock* lock) noexcept
{
    noteBlockingLock();
    __real__ZNK4juce8SpinLock5enterEv (lock);
}

//==============================================================================
namespace OMBRIX::Testing
{
// A CriticalSection is its pthread mutex and nothing else, so their addresses agree.
static_assert (sizeof (juce::CriticalSection) == sizeof (pthread_mutex_t));

// One counter per thread at a time: a second would clear the first's counts and, on ending, stop
// its counting.
ScopedLockCounter::ScopedLockCounter()
{
    lockCount = 0;
    permittedTryLockCount = 0;
    numPermittedLocks = 0;
    countingLocks = true;
}

ScopedLockCounter::~ScopedLockCounter()
{
    countingLocks = false;
    numPermittedLocks = 0;
}

void ScopedLockCounter::permitTryLock (const juce::CriticalSection& lock)
{
    // A ninth permit asserts in a debug build and is otherwise dropped, so tries of that lock
    // count.
    jassert (numPermittedLocks < kMaxPermittedLocks);

    if (numPermittedLocks < kMaxPermittedLocks)
        permittedLocks[numPermittedLocks++] = &lock;
}

// Reads the calling thread's counter, so ask on the thread that ran the counted code.
int ScopedLockCounter::count() const
{
    return lockCount;
}

int ScopedLockCounter::permittedTryLocks() const
{
    return permittedTryLockCount;
}
} // namespace OMBRIX::Testing
