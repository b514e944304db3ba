/*
 * Runs one child program to its end and returns how it ended, its exit code and the tail of its
 * output. The runner opens a pipe, spawns the child with the pipe as standard output, then loops:
 * test for exit, ask for cancel, test the time-out, and wait briefly for output. A cancel or
 * time-out goes through the terminate-then-kill helper, which also reaps the child. The caller's
 * clock drives both time limits, so it has to keep advancing.
 */
#include "services/korrin/KorrinLauncherProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace ombrix::korrin
{
namespace
{
/** Reads what the pipe holds now, keeping the last bytes only. */
void drainPipe (int fd, std::string& output)
{
    // Needs a non-blocking descriptor: the loop stops only when read gives 0 or an error, and a
    // blocking read would wait on an empty pipe.
    char buffer[4096];
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        if (got <= 0)
            return;
        output.append (buffer, static_cast<size_t> (got));
        // Trimmed after each chunk, so the buffer peaks at 65,536 + 4,096 = 69,632 bytes.
        if (output.size() > static_cast<size_t> (kMaxLauncherOutputBytes))
            output.erase (0, output.size() - static_cast<size_t> (kMaxLauncherOutputBytes));
    }
}

/** Exit status once the child has ended; -1 while it runs. A child reaped elsewhere counts as ended with 0. */
int reapIfEnded (pid_t pid, int& exitCode)
{
    int status = 0;
    const auto result = ::waitpid (pid, &status, WNOHANG);
    if (result == 0)
        return -1;
    // A child killed by a signal has no exit status and also gives 0, so 0 alone does not prove
    // success.
    exitCode = (result == pid && WIFEXITED (status)) ? WEXITSTATUS (status) : 0;
    return 0;
}

void endChild (pid_t pid, const KorrinClock& clock)
{
    int ignored = 0;
    ::kill (pid, SIGTERM);
    const auto asked = clock();
    while (clock() - asked < kLauncherTerminateGraceMs)
    {
        // Once reaped, the pid may belong to another process, so it must not be signalled again.
        if (reapIfEnded (pid, ignored) == 0)
            return;
        ::usleep (5000);
    }
    ::kill (pid, SIGKILL);
    while (::waitpid (pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}

// The actions run in the order they were added. Closing from descriptor 3 up comes last, because
// the pipe's write end must still be open when it is duplicated to 1.
struct SpawnSetup
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

    SpawnSetup (int pipeWriteEnd)
    {
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2 (&actions, pipeWriteEnd, 1);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np (&actions, 3);

        // The host may block or ignore signals; the launcher starts with the defaults.
        posix_spawnattr_init (&attributes);
        sigset_t none, defaults;
        sigemptyset (&none);
        sigemptyset (&defaults);
        for (const int number : { SIGPIPE, SIGTERM, SIGINT, SIGHUP, SIGCHLD })
            sigaddset (&defaults, number);
        // Signal masks and ignored signals survive exec; a launcher that inherited a blocked
        // SIGTERM would sit out the whole grace time in endChild.
        posix_spawnattr_setsigmask (&attributes, &none);
        posix_spawnattr_setsigdefault (&attributes, &defaults);
        posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
    }
};
} // namespace

double korrinSteadyNowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

KorrinChildOutcome runKorrinChildProcess (const juce::StringArray& argv, const std::function<bool()>& shouldCancel,
                                          double timeoutMs, const KorrinClock& clock)
{
    KorrinChildOutcome outcome;
    if (argv.isEmpty() || ! juce::File::isAbsolutePath (argv[0]))
        return outcome;

    std::vector<std::string> arguments;
    for (const auto& argument : argv)
        arguments.emplace_back (argument.toStdString());
    // Taken only once the vector is full: growing it moves the strings, and pointers to their text
    // could dangle.
    std::vector<char*> pointers;
    for (auto& argument : arguments)
        pointers.push_back (argument.data());
    pointers.push_back (nullptr);

    int fds[2] = { -1, -1 };
    if (::pipe2 (fds, O_CLOEXEC) != 0)
        return outcome;

    pid_t pid = 0;
    int spawned = 0;
    {
        SpawnSetup setup (fds[1]);
        spawned = ::posix_spawn (&pid, pointers[0], &setup.actions, &setup.attributes, pointers.data(), environ);
    }
    ::close (fds[1]);
    if (spawned != 0)
    {
        ::close (fds[0]);
        return outcome;
    }
    ::fcntl (fds[0], F_SETFL, ::fcntl (fds[0], F_GETFL) | O_NONBLOCK);

    std::string output;
    const auto started = clock();
    for (;;)
    {
        // Exit is tested first, so a program that has already ended counts as exited even if a
        // cancel or the time-out falls in the same round.
        if (reapIfEnded (pid, outcome.exitCode) == 0)
        {
            // Only what is there now: a daemon the launcher left may hold the pipe open for ever.
            drainPipe (fds[0], output);
            outcome.end = KorrinChildOutcome::End::exited;
            break;
        }
        if (shouldCancel != nullptr && shouldCancel())
        {
            endChild (pid, clock);
            outcome.end = KorrinChildOutcome::End::cancelled;
            break;
        }
        if (clock() - started > timeoutMs)
        {
            endChild (pid, clock);
            outcome.end = KorrinChildOutcome::End::timedOut;
            break;
        }
        pollfd readable { fds[0], POLLIN, 0 };
        // A closed pipe makes poll return at once instead of after 2 ms; without the sleep the
        // loop would spin until the exit.
        if (::poll (&readable, 1, 2) > 0)
        {
            if ((readable.revents & POLLIN) != 0)
                drainPipe (fds[0], output);
            else if ((readable.revents & (POLLHUP | POLLERR)) != 0)
                ::usleep (2000); // the pipe closed; wait for the exit itself
        }
    }
    ::close (fds[0]);
    outcome.output = juce::String::fromUTF8 (output.data(), static_cast<int> (output.size()));
    return outcome;
}
} // namespace ombrix::korrin
