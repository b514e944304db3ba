/*
 * Polls for the X display named by DISPLAY until it accepts a connection or time runs out.
 * openVirtualDisplay hands the open connection to its caller, who has to close it.
 */
#include "support/VirtualDisplay.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace OMBRIX::Testing
{
void* openVirtualDisplay (int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        if (auto* display = XOpenDisplay (nullptr))
            return display;
        const auto* name = std::getenv ("DISPLAY");
        // Checked after an attempt, so a timeout of 0 still tries once. Without a display name,
        // waiting could not help.
        if (name == nullptr || *name == 0 || juce::Time::getMillisecondCounter() >= deadline)
            return nullptr;
        juce::Thread::sleep (50);
    }
}

bool waitForVirtualDisplay (int timeoutMs)
{
    auto* display = static_cast<Display*> (openVirtualDisplay (timeoutMs));
    if (display == nullptr)
        return false;
    XCloseDisplay (display);
    return true;
}

} // namespace OMBRIX::Testing
