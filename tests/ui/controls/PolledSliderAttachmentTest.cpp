// The polled slider attachment: automation from another thread takes no
// more locks than with no control bound (JUCE's attachment posts a message),
// the slider follows on the next poll, and a typed value is one gesture.
#include "support/GestureCounter.h"
#include "ui/controls/PolledSliderAttachment.h"

#include "support/LockGuard.h"
#include "support/ParameterHost.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using OMBRIX::Testing::GestureCounter;

/** Locks an automation change of the parameter takes on a thread of its own. */
int locksOfAutomation (juce::RangedAudioParameter& parameter, float value)
{
    int locks = 0;
    std::thread automation ([&]
                            {
        const OMBRIX::Testing::ScopedLockCounter counter;
        parameter.setValueNotifyingHost (value);
        locks = counter.count(); });
    automation.join();
    return locks;
}
} // namespace

TEST (PolledSliderAttachment, AutomationTakesNoExtraLockAndTheSliderFollowsOnPoll)
{
    OMBRIX::Testing::ParameterHost host;
    auto& level = *host.state.getParameter ("LEVEL");
    const auto unbound = locksOfAutomation (level, 0.1f);

    juce::Slider slider;
    OMBRIX::UI::PolledSliderAttachment attachment (level, slider);
    EXPECT_NEAR (slider.getValue(), 0.1, 1.0e-6);

    EXPECT_EQ (locksOfAutomation (level, 0.7f), unbound);
    EXPECT_NEAR (slider.getValue(), 0.1, 1.0e-6) << "nothing moves before the poll";
    attachment.poll();
    EXPECT_NEAR (slider.getValue(), 0.7, 1.0e-6);

    GestureCounter gestures (level);
    slider.setValue (0.4, juce::sendNotificationSync);
    EXPECT_NEAR (level.getValue(), 0.4f, 1.0e-6f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    attachment.poll();
    EXPECT_EQ (gestures.begins, 1) << "showing its own write writes nothing back";
}
