// A window with nothing to draw lets the message thread sleep: the window's
// vertical-blank timer rests once the last paint is done (and its image let
// go), instead of waking the process at the display's rate for as long as
// the window is open; the next repaint starts it again and is drawn.
#include <gtest/gtest.h>

#include "support/AsleepPump.h"
#include "support/GuiHarness.h"

#include <sys/resource.h>

namespace
{
struct CountingComponent : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        lastPaintMs = juce::Time::getMillisecondCounterHiRes();
        g.fillAll (juce::Colours::darkgrey);
    }
    int paints = 0;
    double lastPaintMs = 0.0;
};

/** Times the calling thread went to sleep and was woken again. */
long wakeUps()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}
} // namespace

TEST (WindowRest, AWindowWithNothingToDrawLetsTheMessageThreadSleepAndARepaintStillDraws)
{
    OMBRIX::Testing::GuiHarness harness;
    CountingComponent window;
    window.setSize (320, 200);
    harness.show (window);
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return window.paints > 0; }));

    // The window lets go of its image 3 s after its last paint (a busy machine may paint late);
    // after that it has nothing to do. A vertical-blank timer that never rests wakes the thread 30
    // to 50 times in every half second. Only a half second that begins 3.5 s after the last paint
    // and sees none counts: other programs' windows on a shared display expose this one, and each
    // exposure is a paint that rightly wakes the timer again.
    long woken = -1;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 30000.0;
    while (juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        if (juce::Time::getMillisecondCounterHiRes() - window.lastPaintMs < 3500.0)
        {
            OMBRIX::Testing::pumpAsleep (100);
            continue;
        }
        const auto paintsBefore = window.paints;
        const auto before = wakeUps();
        OMBRIX::Testing::pumpAsleep (500);
        if (window.paints != paintsBefore)
            continue;
        woken = wakeUps() - before;
        if (woken < 8)
            break;
    }
    if (woken < 0)
        GTEST_SKIP() << "the window was exposed and painted again at least every 3.5 s for 30 s";
    EXPECT_LT (woken, 8) << "the message thread is woken with nothing to draw";

    const auto paintsAtRest = window.paints;
    window.repaint();
    const auto askedAt = juce::Time::getMillisecondCounterHiRes();
    while (window.paints == paintsAtRest && juce::Time::getMillisecondCounterHiRes() - askedAt < 1000.0)
        OMBRIX::Testing::pumpAsleep (5);
    EXPECT_GT (window.paints, paintsAtRest) << "a resting window still draws what it is asked to";
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - askedAt, 100.0);
}
