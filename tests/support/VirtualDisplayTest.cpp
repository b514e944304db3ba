// The display wait: it tries again until its time-out before it gives up, and
// connects at once to a display that is there.
#include "support/VirtualDisplay.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
using namespace OMBRIX::Testing;

TEST (VirtualDisplay, KeepsTryingUntilItsTimeOutAndConnectsAtOnceWhenThereIsOne)
{
    {
        const ScopedEnvironment missing ("DISPLAY", ":987"); // no server listens there
        const auto start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_FALSE (waitForVirtualDisplay (400));
        EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 380.0) << "gave up before its time-out";
    }
    {
        const ScopedEnvironment none ("DISPLAY", "");
        const auto start = juce::Time::getMillisecondCounterHiRes();
        EXPECT_FALSE (waitForVirtualDisplay (2000));
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 500.0) << "waited for a display nobody named";
    }
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no display named";
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (waitForVirtualDisplay());
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
}
} // namespace
