/*
    The realtime section flag of Diver Uror: a thread-local mark that the
    audio thread sets while it runs Diver Uror's control pass, its scheduling
    pass and the Diver Uror part of the voice render (the processor holds it
    across its whole sub-block loop). Code that may allocate or wait (a
    material build, a preview render) checks it first and refuses to run on a
    thread that has it set.
*/
#pragma once

namespace obdna
{
/** True while the calling thread is inside a realtime section. */
bool isRealtimeSection() noexcept;

/** Marks the calling thread as inside a realtime section for its scope. Scopes nest: the end of an
    inner one leaves the flag as the outer one set it. */
class ScopedRealtimeSection
{
public:
    ScopedRealtimeSection() noexcept;
    ~ScopedRealtimeSection();

    ScopedRealtimeSection (const ScopedRealtimeSection&) = delete;
    ScopedRealtimeSection& operator= (const ScopedRealtimeSection&) = delete;

private:
    bool wasSet;
};
} // namespace obdna
