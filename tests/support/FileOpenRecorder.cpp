/*
 * Records the paths a process opens by defining the C library's open functions itself. Each
 * replacement notes its path and then calls the next definition of the same name, so callers still
 * get the real result. Paths go into a fixed global table that threads fill without locks, each
 * claiming its own slot through an atomic counter. A FileOpenRecorder clears the table and turns
 * recording on while it lives; outside that time the replacements only forward.
 */
#include "support/FileOpenRecorder.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace
{
constexpr int kCapacity = 1024;
constexpr size_t kPathBytes = 512;

struct Entry
{
    // Set last, after the path is written, so a reader can tell a finished slot from one that is
    // merely claimed.
    std::atomic<bool> complete { false };
    char path[kPathBytes];
};

Entry entries[kCapacity];
std::atomic<bool> recording { false };
// Counts every claim, including those past the table's end, so readers must clamp it to kCapacity
// before using it as a length.
std::atomic<int> claimed { 0 };
std::atomic<int> dropped { 0 };

/** Keeps the path while recording: no allocation, no lock, nothing that opens a file. */
void note (const char* path) noexcept
{
    if (path == nullptr || ! recording.load (std::memory_order_acquire))
        return;

    const auto index = claimed.fetch_add (1, std::memory_order_relaxed);
    if (index >= kCapacity)
    {
        // An open that finds the table full is counted but still goes ahead: 1030 opens leave 1024
        // paths and 6 dropped.
        dropped.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    auto& entry = entries[index];
    size_t length = 0;
    // Stops one byte early to leave room for the terminator, so a longer path is cut to its first
    // 511 bytes.
    for (; length + 1 < kPathBytes && path[length] != 0; ++length)
        entry.path[length] = path[length];
    entry.path[length] = 0;
    // The release pairs with the acquire in paths(): whoever sees the flag set also sees the whole
    // path.
    entry.complete.store (true, std::memory_order_release);
}

/** The C library's own function of that name, looked up once. */
template <typename Function>
Function next (std::atomic<void*>& cache, const char* name) noexcept
{
    auto* symbol = cache.load (std::memory_order_acquire);
    if (symbol == nullptr)
    {
        // RTLD_NEXT searches past this definition; an ordinary lookup could find the replacement
        // again and recurse without end. Two threads may both get here on the first call, which is
        // harmless because they store the same address.
        symbol = dlsym (RTLD_NEXT, name);
        cache.store (symbol, std::memory_order_release);
    }
    Function function;
    // The bytes are copied because standard C++ does not guarantee a cast from an object pointer
    // to a function pointer.
    std::memcpy (&function, &symbol, sizeof (function));
    return function;
}

/** Whether the flags bring a mode argument along. */
bool takesMode (int flags) noexcept
{
    // O_TMPFILE shares bits with O_DIRECTORY, so the whole mask is compared; testing for any
    // common bit would take a plain directory open for one that carries a mode.
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

using OpenFunction = int (*) (const char*, int, ...);
using OpenAtFunction = int (*) (int, const char*, int, ...);
using FOpenFunction = FILE* (*) (const char*, const char*);

// One cache per name, since each name resolves to its own function.
std::atomic<void*> realOpen { nullptr }, realOpen64 { nullptr }, realOpenAt { nullptr }, realOpenAt64 { nullptr },
    realFOpen { nullptr }, realFOpen64 { nullptr };

int forwardOpen (std::atomic<void*>& cache, const char* name, const char* path, int flags, mode_t mode) noexcept
{
    // Noted before the call, so an open that fails is recorded too, and nothing runs afterwards
    // that could disturb errno.
    note (path);
    return next<OpenFunction> (cache, name) (path, flags, mode);
}

int forwardOpenAt (std::atomic<void*>& cache, const char* name, int folder, const char* path, int flags, mode_t mode) noexcept
{
    // The path is kept as passed; a relative one is not resolved against the folder descriptor.
    note (path);
    return next<OpenAtFunction> (cache, name) (folder, path, flags, mode);
}

FILE* forwardFOpen (std::atomic<void*>& cache, const char* name, const char* path, const char* modes) noexcept
{
    note (path);
    return next<FOpenFunction> (cache, name) (path, modes);
}
} // namespace

//==============================================================================
// The C library's open functions, by their linker names (whatever the headers redirect them to).
extern "C" int recordedOpen (const char* path, int flags, ...) __asm__("open");
extern "C" int recordedOpen64 (const char* path, int flags, ...) __asm__("open64");
extern "C" int recordedOpenAt (int folder, const char* path, int flags, ...) __asm__("openat");
extern "C" int recordedOpenAt64 (int folder, const char* path, int flags, ...) __asm__("openat64");
extern "C" FILE* recordedFOpen (const char* path, const char* modes) __asm__("fopen");
extern "C" FILE* recordedFOpen64 (const char* path, const char* modes) __asm__("fopen64");

// A macro because va_start must stand in the variadic function itself. The mode is read only when
// the flags announce it, as fetching an argument that was not passed is undefined; otherwise it
// stays 0.
#define OMBRIX_READ_MODE(flags, mode)   \
    mode_t mode = 0;                    \
    if (takesMode (flags))              \
    {                                   \
        va_list arguments;              \
        va_start (arguments, flags);    \
        mode = va_arg (arguments, int); \
        va_end (arguments);             \
    }

extern "C" int recordedOpen (const char* path, int flags, ...)
{
    OMBRIX_READ_MODE (flags, mode)
    return forwardOpen (realOpen, "open", path, flags, mode);
}

extern "C" int recordedOpen64 (const char* path, int flags, ...)
{
    OMBRIX_READ_MODE (flags, mode)
    return forwardOpen (realOpen64, "open64", path, flags, mode);
}

extern "C" int recordedOpenAt (int folder, const char* path, int flags, ...)
{
    OMBRIX_READ_MODE (flags, mode)
    return forwardOpenAt (realOpenAt, "openat", folder, path, flags, mode);
}

extern "C" int recordedOpenAt64 (int folder, const char* path, int flags, ...)
{
    OMBRIX_READ_MODE (flags, mode)
    return forwardOpenAt (realOpenAt64, "openat64", folder, path, flags, mode);
}

#undef OMBRIX_READ_MODE

extern "C" FILE* recordedFOpen (const char* path, const char* modes)
{
    return forwardFOpen (realFOpen, "fopen", path, modes);
}

extern "C" FILE* recordedFOpen64 (const char* path, const char* modes)
{
    return forwardFOpen (realFOpen64, "fopen64", path, modes);
}

//==============================================================================
namespace OMBRIX::Testing
{
FileOpenRecorder::FileOpenRecorder()
{
    jassert (! recording.load()); // one recorder at a time
    // Only slots claimed by the previous recorder can hold a set flag, so only those are cleared.
    // Recording is switched on last, with release, so a thread that sees it on also sees the reset
    // table.
    const auto used = std::min (claimed.load(), kCapacity);
    for (int i = 0; i < used; ++i)
        entries[i].complete.store (false, std::memory_order_relaxed);
    claimed.store (0, std::memory_order_relaxed);
    dropped.store (0, std::memory_order_relaxed);
    recording.store (true, std::memory_order_release);
}

FileOpenRecorder::~FileOpenRecorder()
{
    // The table keeps its contents until the next recorder clears it.
    recording.store (false, std::memory_order_release);
}

juce::StringArray FileOpenRecorder::paths() const
{
    juce::StringArray result;
    const auto used = std::min (claimed.load (std::memory_order_acquire), kCapacity);
    // Paths come in the order their slots were claimed, with repeats kept. A slot still being
    // written by another thread is skipped.
    for (int i = 0; i < used; ++i)
        if (entries[i].complete.load (std::memory_order_acquire))
            result.add (juce::String::fromUTF8 (entries[i].path));
    return result;
}

int FileOpenRecorder::getNumDropped() const
{
    // Anything above zero means paths() is incomplete, so the absence of a path from it proves
    // nothing.
    return dropped.load();
}
} // namespace OMBRIX::Testing
