// The editor's activity clock: views tick while something happens, settle
// into a still frame 2 s after the last activity, make no frame at rest, and
// wake within one tick of a note, an edit, a result or the pointer, from
// where they stopped. Time is stepped by hand; the views are real components on the
// (virtual) screen, since only what shows may tick.
#include "ui/rendering/ActivityClock.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A clock on a hand-stepped wall clock, with sources a test sets. */
struct SteppedClock
{
    SteppedClock()
        : clock ({ [this]
                   { return sounding.load(); },
                   [this]
                   { return changes.load(); },
                   [this]
                   { return results.load(); } })
    {
        // From here only run() ticks the clock, so the number of frames depends on the steps alone
        // and not on the speed of the machine.
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    /** Steps the wall clock by ms in ticks of the clock's period. */
    void run (double ms)
    {
        // Time moves before each tick, so the tick sees the new time. A span that is no multiple
        // of the 16 ms tick is rounded up: 1900 takes 119 ticks and moves 1904 ms.
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            nowMs += ActivityClock::kTickMs;
            clock.tick();
        }
    }

    std::atomic<bool> sounding { false };
    std::atomic<std::uint64_t> changes { 0 }, results { 0 };
    double nowMs = 1000.0;
    // Declared last, so it is built after and destroyed before the values its sources read.
    ActivityClock clock;
};

/** A view on the screen that counts its frames. */
struct ShownView
{
    ShownView()
    {
        window.setSize (120, 80);
        view.setBounds (10, 10, 50, 50);
        window.addAndMakeVisible (view);
        gui.show (window);
    }

    GuiHarness gui;
    juce::Component window, view;
    int frames = 0;
};
} // namespace

TEST (ActivityClock, SettlesTwoSecondsAfterTheLastActivityAndThenRunsNoFrame)
{
    ShownView shown;
    SteppedClock stepped;
    auto subscription = stepped.clock.subscribe (shown.view, 16, [&]
                                                 { ++shown.frames; });

    stepped.run (1900);
    EXPECT_FALSE (stepped.clock.isAtRest());
    EXPECT_EQ (stepped.clock.getLiveness(), 1.0f);
    EXPECT_GT (shown.frames, 100) << "a 16 ms view ticks at every tick while awake";

    // The settling half second: the motion slows without a step, and the view is still drawn.
    float lastLiveness = 1.0f;
    const auto framesBeforeSettling = shown.frames;
    // The limit of 50 ticks, 800 ms, ends the loop if the clock never comes to rest; about 600 ms
    // are left of the 2 s and the half second.
    for (int i = 0; i < 50 && ! stepped.clock.isAtRest(); ++i)
    {
        stepped.run (16);
        EXPECT_LE (stepped.clock.getLiveness(), lastLiveness);
        // An even fall over 500 ms would lose 16 / 500 = 0.032 per tick. The limit of 0.08 leaves
        // room for a curve that is steeper in its middle.
        EXPECT_LT (lastLiveness - stepped.clock.getLiveness(), 0.08f) << "eases, never jumps";
        lastLiveness = stepped.clock.getLiveness();
    }
    EXPECT_TRUE (stepped.clock.isAtRest());
    EXPECT_GT (shown.frames, framesBeforeSettling + 20);
    EXPECT_LE (stepped.nowMs - 1000.0, ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs + 2 * 16);

    // At rest: three seconds of ticks, no frame, and the animation time stands still.
    const auto framesAtRest = shown.frames;
    const auto stillAt = stepped.clock.getAnimationMs();
    stepped.run (3000);
    EXPECT_EQ (shown.frames, framesAtRest);
    EXPECT_EQ (stepped.clock.getAnimationMs(), stillAt);
}

TEST (ActivityClock, TheSettlingBeginsTwoSecondsAfterTheLastActivityAndEndsHalfASecondLater)
{
    // Timed from the activity itself, in ms, to within the tick that notices it.
    SteppedClock stepped;
    // Moves 160 ms away from the clock's start, so that the noted activity and the start cannot be
    // confused: a delay timed from the start would end at 1856 ms here and fail.
    stepped.run (160);
    stepped.clock.noteActivity();
    const auto lastActivity = stepped.nowMs;
    // A value of -1 means not seen yet, and one that stays so fails the lower bounds below.
    auto settlingAfter = -1.0, restAfter = -1.0;
    for (int i = 0; i < 400 && restAfter < 0.0; ++i)
    {
        stepped.run (ActivityClock::kTickMs);
        const auto since = stepped.nowMs - lastActivity;
        if (settlingAfter < 0.0 && stepped.clock.getLiveness() < 1.0f)
            settlingAfter = since;
        if (stepped.clock.isAtRest())
            restAfter = since;
    }
    // Ticks fall on multiples of 16 ms from the activity. At 2000, which is 125 ticks, the clock
    // must still be fully live, so 2016 is the one value that passes. For the rest, 2512 and 2528
    // pass.
    EXPECT_GT (settlingAfter, 2000.0);
    EXPECT_LE (settlingAfter, 2000.0 + ActivityClock::kTickMs);
    EXPECT_GT (restAfter, 2500.0);
    EXPECT_LE (restAfter, 2500.0 + 2 * ActivityClock::kTickMs);
}

TEST (ActivityClock, EachKindOfActivityWakesTheViewsWithinOneTickFromWhereTheyStopped)
{
    struct Case
    {
        const char* what;
        // Sounding is a state, while the counters matter only when they differ from before, so one
        // increment is enough to count as activity.
        std::function<void (SteppedClock&)> act;
    };
    const Case cases[] = {
        { "a sounding voice", [] (SteppedClock& s)
          { s.sounding = true; } },
        { "a parameter change (host automation)", [] (SteppedClock& s)
          { ++s.changes; } },
        { "a result of work on another thread", [] (SteppedClock& s)
          { ++s.results; } },
        { "the editor's own note of activity", [] (SteppedClock& s)
          { s.clock.noteActivity(); } },
    };

    for (const auto& c : cases)
    {
        ShownView shown;
        SteppedClock stepped;
        auto subscription = stepped.clock.subscribe (shown.view, 16, [&]
                                                     { ++shown.frames; });
        stepped.run (3000);
        ASSERT_TRUE (stepped.clock.isAtRest()) << c.what;
        const auto stoppedAt = stepped.clock.getAnimationMs();
        const auto framesAtRest = shown.frames;

        c.act (stepped);
        stepped.run (16);
        EXPECT_FALSE (stepped.clock.isAtRest()) << c.what;
        EXPECT_EQ (shown.frames, framesAtRest + 1) << c.what << ": the first moving frame comes at the next tick";
        // The clock has stood still for about 500 ms of the 3000 by now. Its time may go on by the
        // one tick of 16 ms but must not catch up on the rest.
        EXPECT_NEAR (stepped.clock.getAnimationMs(), stoppedAt, 17.0) << c.what << ": no jump on waking";

        stepped.sounding = false;
        // One second is within the 2 s delay, so the time runs at full speed throughout even
        // though the sound has stopped.
        stepped.run (1000);
        EXPECT_GT (stepped.clock.getAnimationMs(), stoppedAt + 900.0) << c.what << ": runs with the wall clock again";
    }
}

TEST (ActivityClock, SoundKeepsTheViewsAwakeAsLongAsItLasts)
{
    ShownView shown;
    SteppedClock stepped;
    auto subscription = stepped.clock.subscribe (shown.view, 16, [&]
                                                 { ++shown.frames; });
    stepped.sounding = true;
    stepped.run (10000);
    EXPECT_FALSE (stepped.clock.isAtRest());
    EXPECT_EQ (stepped.clock.getLiveness(), 1.0f);

    stepped.sounding = false;
    stepped.run (2600);
    EXPECT_TRUE (stepped.clock.isAtRest());
}

TEST (ActivityClock, FramesComeAtTheirIntervalOnlyForViewsThatShowAndAreNotCovered)
{
    ShownView shown;
    juce::Component overlay, overlayChild, hidden;
    overlay.setBounds (0, 0, 120, 80);
    overlayChild.setBounds (0, 0, 20, 20);
    overlay.addAndMakeVisible (overlayChild);
    // The overlay lies over the whole window from the start, yet the first counts below expect the
    // view beneath it to tick: the clock goes by what it is told in setCoveringOverlay, not by
    // what lies on top.
    shown.window.addAndMakeVisible (overlay);
    hidden.setBounds (0, 0, 10, 10);
    shown.window.addChildComponent (hidden);

    SteppedClock stepped;
    int fast = 0, slow = 0, hiddenFrames = 0, overlayFrames = 0;
    auto a = stepped.clock.subscribe (shown.view, 16, [&]
                                      { ++fast; });
    auto b = stepped.clock.subscribe (shown.view, 33, [&]
                                      { ++slow; });
    auto c = stepped.clock.subscribe (hidden, 16, [&]
                                      { ++hiddenFrames; });
    auto d = stepped.clock.subscribe (overlayChild, 16, [&]
                                      { ++overlayFrames; });

    // 992 ms are 62 ticks. The runs of this test add up to 1632 ms, below the 2 s delay, so no
    // view stops because of rest.
    stepped.run (992);
    EXPECT_EQ (fast, 62);
    // 33 ms is no multiple of the tick: 992 / 33 gives 30 frames, one in every two ticks gives 31,
    // and both pass.
    EXPECT_NEAR (slow, 31, 1);
    EXPECT_EQ (hiddenFrames, 0) << "a hidden page never ticks";

    stepped.clock.setCoveringOverlay (&overlay);
    const auto fastBefore = fast, overlayBefore = overlayFrames;
    stepped.run (480);
    EXPECT_EQ (fast, fastBefore) << "what an overlay covers does not tick";
    EXPECT_EQ (overlayFrames, overlayBefore + 30) << "the overlay's own views do";

    stepped.clock.setCoveringOverlay (nullptr);
    stepped.run (160);
    EXPECT_EQ (fast, fastBefore + 10);
}

TEST (ActivityClock, ACardOverOnePartStopsThatPartWhileItShows)
{
    // A card veils the page it explains; the keyboard and header beside it keep moving.
    ShownView shown;
    juce::Component page, pageView, card, cardView;
    page.setBounds (0, 0, 60, 80);
    pageView.setBounds (0, 0, 20, 20);
    page.addAndMakeVisible (pageView);
    card.setBounds (0, 0, 60, 80);
    cardView.setBounds (0, 0, 20, 20);
    card.addAndMakeVisible (cardView);
    shown.window.addAndMakeVisible (page);
    shown.window.addAndMakeVisible (card);

    SteppedClock stepped;
    int beside = 0, under = 0, onCard = 0;
    // This view lies within the page's 60 by 80 pixels but is a child of the window. It must keep
    // ticking, since covering goes by parentage and not by position.
    auto a = stepped.clock.subscribe (shown.view, 16, [&]
                                      { ++beside; });
    auto b = stepped.clock.subscribe (pageView, 16, [&]
                                      { ++under; });
    auto c = stepped.clock.subscribe (cardView, 16, [&]
                                      { ++onCard; });
    const auto framesOver = [&] (double ms)
    {
        const std::array<int, 3> before { beside, under, onCard };
        stepped.run (ms);
        return std::array<int, 3> { beside - before[0], under - before[1], onCard - before[2] };
    };

    stepped.clock.setCoveredPart (&page, &card);
    EXPECT_EQ (framesOver (160), (std::array<int, 3> { 10, 0, 10 })) << "the veiled page stands still";
    // The clock is not told again: it has to notice the card's visibility by itself.
    card.setVisible (false); // a closing card hides at once and fades out unseen
    EXPECT_EQ (framesOver (160), (std::array<int, 3> { 10, 10, 0 })) << "a hidden card covers nothing";
    card.setVisible (true);
    EXPECT_EQ (framesOver (160), (std::array<int, 3> { 10, 0, 10 }));
    stepped.clock.setCoveredPart (&page, nullptr);
    EXPECT_EQ (framesOver (160), (std::array<int, 3> { 10, 10, 10 })) << "nor does a card that is gone";

    // A card over the whole window stills everything but itself and what holds it.
    int window = 0;
    // Subscribed only now, so its count of 10 comes from the last ten ticks alone. The window
    // holds the card and so keeps its frames, while the views of the page and beside it stop.
    auto d = stepped.clock.subscribe (shown.window, 16, [&]
                                      { ++window; });
    stepped.clock.setCoveredPart (&shown.window, &card);
    EXPECT_EQ (framesOver (160), (std::array<int, 3> { 0, 0, 10 }));
    EXPECT_EQ (window, 10);
}

TEST (ActivityClock, ARestRateKeepsAViewPollingSlowlyAtRest)
{
    ShownView shown;
    SteppedClock stepped;
    int polls = 0;
    // The last argument is the interval at rest; 33 applies while awake. 2000 / 250 is 8 polls,
    // and the tolerance of one takes up that 250 is no multiple of the 16 ms tick.
    auto subscription = stepped.clock.subscribe (
        shown.view, 33, [&]
        { ++polls; },
        250);
    stepped.run (3000);
    ASSERT_TRUE (stepped.clock.isAtRest());
    const auto atRest = polls;
    stepped.run (2000);
    EXPECT_NEAR (polls - atRest, 8, 1);
}

TEST (ActivityClock, SubscriptionsEndWithTheirHandlesInAnyOrder)
{
    ShownView shown;
    int frames = 0;
    ActivityClock::Subscription outliving;
    {
        SteppedClock stepped;
        auto kept = stepped.clock.subscribe (shown.view, 16, [&]
                                             { ++frames; });
        ActivityClock::Subscription selfEnding;
        // The callback captures the handle it is assigned to, so the handle must exist first. It
        // ends its own subscription in the middle of the clock's tick.
        selfEnding = stepped.clock.subscribe (shown.view, 16, [&]
                                              { selfEnding.reset(); });
        std::vector<ActivityClock::Subscription> added;
        // Adds subscriptions while the clock is in the middle of a tick, one per frame, and stops
        // at five; the ten ticks below are enough to get there.
        auto adder = stepped.clock.subscribe (shown.view, 16, [&]
                                              { if (added.size() < 5) added.push_back (stepped.clock.subscribe (shown.view, 16, [&] { ++frames; })); });
        stepped.run (160);
        EXPECT_FALSE (selfEnding.isSubscribed());
        EXPECT_EQ (added.size(), 5u);

        kept.reset();
        adder.reset();
        added.clear();
        frames = 0;
        // Only 320 ms have passed by the end of this run, so the clock is awake and the count of 0
        // comes from the ended handles, not from rest.
        stepped.run (160);
        EXPECT_EQ (frames, 0);

        outliving = stepped.clock.subscribe (shown.view, 16, [&]
                                             { ++frames; });
        EXPECT_TRUE (outliving.isSubscribed());
    }
    // A handle that outlives its clock knows it, and does nothing when it goes.
    EXPECT_FALSE (outliving.isSubscribed());
    outliving.reset();
}

TEST (ActivityClock, ThePointerOverTheEditorIsActivity)
{
    ShownView shown;
    SteppedClock stepped;
    // The true takes in the events of nested children too, so a move over the view reaches the
    // listener.
    shown.window.addMouseListener (&stepped.clock.getPointerListener(), true);
    stepped.run (3000);
    ASSERT_TRUE (stepped.clock.isAtRest());

    shown.gui.mouseMove (shown.view, { 5.0f, 5.0f });
    // No tick has run since the move: the listener wakes the clock by itself.
    EXPECT_FALSE (stepped.clock.isAtRest());
    EXPECT_EQ (stepped.clock.getLastPointerMs(), stepped.nowMs);

    // What JUCE sends when a view under a still pointer shows or hides: the same place again.
    stepped.run (3000);
    ASSERT_TRUE (stepped.clock.isAtRest());
    const auto movedAt = stepped.clock.getLastPointerMs();
    shown.gui.mouseMove (shown.view, { 5.0f, 5.0f });
    EXPECT_TRUE (stepped.clock.isAtRest()) << "a pointer that stayed where it was is no activity";
    EXPECT_EQ (stepped.clock.getLastPointerMs(), movedAt);
    // Other activity wakes the clock but is no pointer's.
    stepped.sounding = true;
    stepped.run (100);
    stepped.clock.noteActivity();
    EXPECT_FALSE (stepped.clock.isAtRest());
    EXPECT_EQ (stepped.clock.getLastPointerMs(), movedAt) << "a note or an edit is not the pointer at work";
    stepped.sounding = false;
    stepped.run (3000);
    ASSERT_TRUE (stepped.clock.isAtRest());
    shown.gui.mouseMove (shown.view, { 6.0f, 5.0f });
    EXPECT_FALSE (stepped.clock.isAtRest()) << "one that moved a pixel is";
    EXPECT_EQ (stepped.clock.getLastPointerMs(), stepped.nowMs);
    // The clock is destroyed before the window, which would otherwise keep a pointer to a listener
    // that is gone.
    shown.window.removeMouseListener (&stepped.clock.getPointerListener());
}
