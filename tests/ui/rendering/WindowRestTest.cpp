// A window with nothing to draw lets the message thread sleep: the window's
// vertical-blank timer rests once the last paint is done, between the frames
// of an animation as much as once the window is still (when it lets its image
// go), instead of waking the process at the display's rate for as long as the
// window is open; the next repaint starts it again and is drawn.
#include <gtest/gtest.h>

#include "support/AsleepPump.h"
#include "support/GuiHarness.h"
#include "support/X11Windows.h"

#include <sys/resource.h>

namespace
{
struct CountingComponent : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        lastPaintMs = juce::Time::getMillisecondCounterHiRes();
        g.fillAll (colour);
    }
    int paints = 0;
    double lastPaintMs = 0.0;
    juce::Colour colour = juce::Colours::darkgrey;
};

/** Times the calling thread went to sleep and was woken again. */
long wakeUps()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

/** A plain window on the screen, drawn once. */
class WindowRest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setSize (320, 200);
        harness.show (window);
        ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                             { return window.paints > 0; }));
    }

    OMBRIX::Testing::GuiHarness harness;
    CountingComponent window;
};
} // namespace

TEST_F (WindowRest, AWindowWithNothingToDrawLetsTheMessageThreadSleepAndARepaintStillDraws)
{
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

TEST_F (WindowRest, AnAnimatingWindowPaintsEachFrameAndLetsTheMessageThreadSleepBetweenThem)
{
    // Ten frames a second, each asked for by a tick of its own as the editor's views ask: a
    // timer at the display's rate (100 Hz on Xvfb) would wake the thread 200 times in these 2 s
    // on top of the ticks; resting between frames leaves the ticks, their paints and the server's
    // replies to them.
    struct Ticks : juce::Timer
    {
        explicit Ticks (CountingComponent& c) : window (c) {}
        void timerCallback() override
        {
            ++asked;
            askedAtMs = juce::Time::getMillisecondCounterHiRes();
            paintsWhenAsked = window.paints;
            window.repaint();
        }
        void checkLatency()
        {
            if (window.paints > paintsWhenAsked && askedAtMs > 0.0)
            {
                slowestMs = juce::jmax (slowestMs, window.lastPaintMs - askedAtMs);
                askedAtMs = 0.0;
            }
        }
        CountingComponent& window;
        int asked = 0, paintsWhenAsked = 0;
        double askedAtMs = 0.0, slowestMs = 0.0;
    } ticks (window);

    ticks.startTimer (100);
    OMBRIX::Testing::pumpAsleep (300);
    const auto paintsBefore = window.paints;
    const auto askedBefore = ticks.asked;
    const auto before = wakeUps();
    const auto end = juce::Time::getMillisecondCounterHiRes() + 2000.0;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        juce::dispatchNextMessageOnSystemQueue (false);
        ticks.checkLatency();
    }
    const auto woken = wakeUps() - before;
    ticks.stopTimer();

    const auto asked = ticks.asked - askedBefore;
    EXPECT_GE (window.paints - paintsBefore, asked - 1) << "every frame asked for is drawn";
    EXPECT_LT (ticks.slowestMs, 45.0) << "a frame waits for more than the next vertical blank";
    EXPECT_LT (woken, 150) << "the message thread is woken at the display's rate between frames";
}

TEST_F (WindowRest, AVerticalBlankListenerThatArrivesWhileTheWindowRestsHearsEveryBlank)
{
    OMBRIX::Testing::pumpAsleep (200); // drawn, still holding its image: the timer rests

    int blanks = 0;
    double firstBlankMs = 0.0;
    const auto attachedAt = juce::Time::getMillisecondCounterHiRes();
    const juce::VBlankAttachment listener (&window, [&]
                                           {
                                               if (blanks++ == 0)
                                                   firstBlankMs = juce::Time::getMillisecondCounterHiRes(); });
    OMBRIX::Testing::pumpAsleep (300);

    ASSERT_GT (blanks, 0) << "a listener that arrives while the window rests hears nothing";
    EXPECT_LT (firstBlankMs - attachedAt, 100.0);
    EXPECT_GE (blanks, 10) << "the window rests while a listener waits for its vertical blanks";
}

TEST_F (WindowRest, ARestingWindowShowsItsLastFrameAtOnce)
{
    // Nothing else asks anything of the server here: a frame left in the program's queue of
    // requests would stay off the screen until the next one went out.
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen());
    const auto handle = (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    OMBRIX::Testing::pumpAsleep (200);

    for (const auto colour : { juce::Colours::orange, juce::Colours::teal })
    {
        const auto paintsBefore = window.paints;
        window.colour = colour;
        window.repaint();
        ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                             { return window.paints > paintsBefore; }));
        OMBRIX::Testing::pumpAsleep (50);
        EXPECT_TRUE (OMBRIX::Testing::pixelIs (display.capture (handle), 160, 100, colour));
    }
}
