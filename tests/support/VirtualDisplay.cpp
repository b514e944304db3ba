#include "support/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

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

namespace
{
// Runs before the first test of the binary, before anything has asked JUCE for the display.
class DisplayWait : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const auto* name = std::getenv ("DISPLAY");
        if (name != nullptr && *name != 0 && ! waitForVirtualDisplay())
            std::cerr << "the display " << name << " could not be reached within " << virtualDisplayTimeoutMs << " ms\n";
    }
};

[[maybe_unused]] auto* const displayWait = ::testing::AddGlobalTestEnvironment (new DisplayWait);
} // namespace
} // namespace OMBRIX::Testing
