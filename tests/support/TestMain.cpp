// The test main: every test runs with JUCE initialised and a message manager
// on the main thread, as the plug-in and the standalone program have, and
// with its user folders in a temporary place. A test that crashes prints the
// crashing thread's stack before it ends.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/TestEnvironment.h"

#include <csignal>
#include <cstdio>
#include <cstring>

namespace
{
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
/** Some crashes show once in hundreds of runs on a loaded machine: the log keeps where. The process
    then ends by its own signal, so that ctest reports the crash it was. */
void printStackAndEnd (void* signalNumber)
{
    const auto signum = (int) (juce::pointer_sized_int) signalNumber;
    const auto stack = juce::SystemStats::getStackBacktrace();
    std::fprintf (stderr, "\n*** signal %d (%s) on this stack:\n%s\n", signum, strsignal (signum), stack.toRawUTF8());
    std::fflush (stderr);
    std::signal (signum, SIG_DFL);
    std::raise (signum);
}
#endif
} // namespace

int main (int argc, char** argv)
{
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    // The sanitisers report a crash themselves.
    juce::SystemStats::setApplicationCrashHandler (printStackAndEnd);
#endif
    // A test process writes to sockets whose far end can go: the virtual display's, a loopback server's
    // or a client's. A write that meets a closed peer fails with EPIPE and is reported by the code that
    // made it (Xlib names its lost display), instead of the process ending without a word.
    std::signal (SIGPIPE, SIG_IGN);
    OMBRIX::Testing::installTemporaryUserFolders();
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        ::testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }
    OMBRIX::Testing::temporaryUserRoot().deleteRecursively();
    return result;
}
