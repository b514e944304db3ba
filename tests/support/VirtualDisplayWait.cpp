/*
    The test binaries wait for the virtual display before their first test
    (see VirtualDisplay.h); the benchmarks, which link the display helpers
    without GoogleTest, do not.
*/
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace OMBRIX::Testing
{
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
