/*
 * Puts its own pthread_create in front of the C library's and either refuses the call with EAGAIN
 * or forwards it. The flag and count are thread-local, so a refusal leaves other threads free to
 * start threads.
 */
#include "support/ThreadStartGuard.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

namespace
{
thread_local bool refusingStarts = false;
thread_local int refusedStarts = 0;

using CreateFunction = int (*) (pthread_t*, const pthread_attr_t*, void* (*) (void*), void*);
std::atomic<void*> realCreate { nullptr };
} // namespace

extern "C" int pthread_create (pthread_t* thread, const pthread_attr_t* attributes, void* (*start) (void*), void* argument)
{
    if (refusingStarts)
    {
        ++refusedStarts;
        return EAGAIN;
    }

    auto* function = realCreate.load (std::memory_order_acquire);

    // Threads that race here look up and store the same pointer, so no lock is needed.
    if (function == nullptr)
    {
        function = dlsym (RTLD_NEXT, "pthread_create");
        realCreate.store (function, std::memory_order_release);
    }

    return reinterpret_cast<CreateFunction> (function) (thread, attributes, start, argument);
}

namespace OMBRIX::Testing
{
ScopedThreadStartRefusal::ScopedThreadStartRefusal()
{
    refusingStarts = true;
    refusedStarts = 0;
}

ScopedThreadStartRefusal::~ScopedThreadStartRefusal()
{
    refusingStarts = false;
}

int ScopedThreadStartRefusal::refusals() const
{
    return refusedStarts;
}
} // namespace OMBRIX::Testing
