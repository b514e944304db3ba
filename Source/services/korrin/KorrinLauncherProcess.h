/*
    Running the sound engine's launcher as a child process, bounded in time
    and in what it may hold on to.

    JUCE's ChildProcess forks the whole threaded host, lets the child inherit
    every open descriptor and reads the child's output only after it ended,
    so a launcher whose daemon keeps standard output open would hang the
    session's worker for good. This runner starts the program with
    posix_spawn from an argument list (no shell ever parses it), gives it
    /dev/null as standard input and error, closes every other descriptor in
    the child, and reads its standard output while it runs, keeping the last
    kMaxOutputBytes. It stops reading as soon as the launcher itself has
    ended, whoever still holds the pipe. A cancel or the time-out ends the
    launcher with SIGTERM, then SIGKILL after kTerminateGraceMs.

    Blocking: call it on a worker thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrix::korrin
{
struct KorrinChildOutcome
{
    enum class End
    {
        exited,        ///< the program ended by itself; exitCode and output are set
        couldNotStart, ///< posix_spawn or the pipe failed
        cancelled,     ///< the cancel question answered true; the program was ended
        timedOut       ///< the program ran past the time-out; it was ended
    };

    End end = End::couldNotStart;
    int exitCode = 0; ///< 0 when it could not be read
    juce::String output;
};

/** Milliseconds of a monotonic clock. */
using KorrinClock = std::function<double()>;

/** The high-resolution millisecond counter (a double, so it does not wrap as the 32-bit counter does). */
double korrinSteadyNowMs();

/** Most bytes of standard output kept (the last ones). */
constexpr int kMaxLauncherOutputBytes = 64 * 1024;
/** Time between SIGTERM and SIGKILL, in milliseconds. */
constexpr int kLauncherTerminateGraceMs = 2000;

/** Starts argv[0] (an absolute path) with the remaining arguments and waits for its end, the time-out or the
    cancel question (asked every few milliseconds, so a cancel is served within 100 ms). */
KorrinChildOutcome runKorrinChildProcess (const juce::StringArray& argv, const std::function<bool()>& shouldCancel,
                                          double timeoutMs, const KorrinClock& clock = korrinSteadyNowMs);
} // namespace ombrix::korrin
