#include "support/PointerHold.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace OMBRIX::Testing
{
namespace
{
/** One file per display, in the system's temporary folder, which every test process of a run shares. */
juce::String lockPath()
{
    const auto* display = std::getenv ("DISPLAY");
    const auto name = juce::String (display != nullptr ? display : "none").retainCharacters ("0123456789.");
    return "/tmp/ombrix-test-pointer-" + name + ".lock";
}

int openLock()
{
    return ::open (lockPath().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}
} // namespace

PointerHold::PointerHold (int timeoutMs)
{
    const auto fd = openLock();
    if (fd < 0)
        return;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
    {
        if (errno != EWOULDBLOCK || juce::Time::getMillisecondCounter() > deadline)
        {
            ::close (fd);
            return;
        }
        juce::Thread::sleep (10);
    }
    descriptor = fd;
}

PointerHold::~PointerHold()
{
    if (descriptor >= 0)
        ::close (descriptor); // closing the file lets the lock go
}

bool PointerHold::isFree()
{
    const auto fd = openLock();
    if (fd < 0)
        return true;
    const auto free = ::flock (fd, LOCK_SH | LOCK_NB) == 0;
    ::close (fd);
    return free;
}
} // namespace OMBRIX::Testing
