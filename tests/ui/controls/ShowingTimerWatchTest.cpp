// A timer watched for its view's showing state runs while the view is on the
// screen: a page hidden or shown above the view tells the view nothing, but
// the watch follows every change of the chain.
#include "ui/controls/ShowingTimerWatch.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

struct CountingTimer : juce::Timer
{
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};
} // namespace

TEST (ShowingTimerWatch, RunsTheTimerOnlyWhileTheViewIsOnTheScreen)
{
    GuiHarness gui;
    juce::Component window, page, knob;
    window.setSize (200, 100);
    page.setBounds (0, 0, 200, 100);
    knob.setBounds (10, 10, 50, 50);
    page.addAndMakeVisible (knob);
    window.addAndMakeVisible (page);

    CountingTimer timer;
    ShowingTimerWatch watch (knob, timer, 16);
    EXPECT_FALSE (timer.isTimerRunning()) << "not on the desktop";

    gui.show (window);
    EXPECT_TRUE (timer.isTimerRunning()) << "shown";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&timer]
                                        { return timer.ticks > 0; }));

    page.setVisible (false);
    EXPECT_FALSE (timer.isTimerRunning()) << "its page hidden";
    const auto ticksWhileHidden = timer.ticks;
    GuiHarness::pump (100);
    EXPECT_EQ (timer.ticks, ticksWhileHidden) << "a hidden page's timer rests";

    page.setVisible (true);
    EXPECT_TRUE (timer.isTimerRunning()) << "its page shown again";

    knob.setVisible (false);
    EXPECT_FALSE (timer.isTimerRunning()) << "the view itself hidden";
    knob.setVisible (true);
    EXPECT_TRUE (timer.isTimerRunning());
}
