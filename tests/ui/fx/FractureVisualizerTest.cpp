// The Fracture monitor fed exact frames: the status chips and their easing, the flashes on taking the
// host lock and on a rejected capture, the low-confidence line, the window width, the bypass veil, and
// that a settled or hidden monitor stops repainting.
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/FractureVisualizer.h"

#include <gtest/gtest.h>

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::FractureVisualizer;

// Calls the view's tick directly, without stepping the clock, so a test sets the exact number of
// easing steps.
void tick (FractureVisualizer& view, int n)
{
    for (int i = 0; i < n; ++i)
        view.tick();
}

// A confidence of 0.6 keeps the LOW CONF texts away, so a test sees the state it sets itself.
FractureTelemetryFrame confident()
{
    FractureTelemetryFrame frame;
    frame.quality = 0.6f;
    frame.repeats = 3;
    return frame;
}

TEST (FractureVisualizer, AFiredStepTurnsDryToLiveAfterFourTicks)
{
    SteppedActivityClock clock;
    FractureVisualizer view (clock.clock);
    EXPECT_EQ (view.getCompactStatusText(), "DRY");
    EXPECT_EQ (view.getCompactModeText(), "FREE");
    EXPECT_EQ (view.getStatusLineText(), "LOW CONF 0%") << "confidence starts at 0";
    auto frame = confident();
    frame.sliceActive = true;
    view.setFrame (frame);
    // The slice flag is eased, not switched: three ticks leave it short of its threshold and the
    // fourth passes it.
    tick (view, 3);
    EXPECT_EQ (view.getCompactStatusText(), "DRY");
    tick (view, 1);
    EXPECT_EQ (view.getCompactStatusText(), "LIVE");
}

TEST (FractureVisualizer, TakingTheHostLockFlashesLockedForAboutTwoHundredSeventyMilliseconds)
{
    SteppedActivityClock clock;
    FractureVisualizer view (clock.clock);
    auto frame = confident();
    frame.sync = true;
    frame.rateIndex = 12;
    view.setFrame (frame);
    // Lets the confidence settle first, so that CAPTURE OK is the resting text the flash
    // interrupts.
    tick (view, 60);
    EXPECT_EQ (view.getCaptureChipText(), "CAPTURE OK");
    EXPECT_EQ (view.getHostChipText(), "HOST STOPPED");

    // The flash comes from synced turning true between two frames, so an unlocked frame had to
    // come first. No new frame follows, and the flash just decays.
    frame.playing = frame.synced = true;
    view.setFrame (frame);
    tick (view, 1);
    EXPECT_EQ (view.getCaptureChipText(), "LOCKED");
    EXPECT_EQ (view.getStatusLineText(), "LOCKED");
    int shown = 1;
    // shown starts at 1 for the tick already taken. The flash goes 0.888, 0.787, 0.696 and so on,
    // to 0.088 at tick 16 and 0.067 at tick 17, where LOCK ends. The limit of 100 stops the loop
    // if it does not end.
    for (tick (view, 1); view.getCompactStatusText() == "LOCK" && shown < 100; tick (view, 1))
        ++shown;
    EXPECT_EQ (shown, 16) << "0.888, then x 0.9 - 0.012 a tick, stays above 0.08 for 16 ticks of 16 ms";
    // Once the flash is over the status falls back to DRY, as no slice is active, while the host
    // chip goes on showing the lock.
    EXPECT_EQ (view.getCompactStatusText(), "DRY");
    EXPECT_EQ (view.getCaptureChipText(), "CAPTURE OK");
    EXPECT_EQ (view.getHostChipText(), "HOST LOCKED");
    EXPECT_EQ (view.getClockChipText(), "GRID 1/16");
    EXPECT_EQ (view.getCompactModeText(), "SYNC");
}

TEST (FractureVisualizer, ClockAndHostChipsFollowSyncAndTransport)
{
    struct Case
    {
        bool sync, playing, synced;
        const char* clock;
        const char* host;
    };
    // Without sync the transport has no say: the first case is playing and still reads LOCAL
    // CLOCK. With sync, playing without a lock reads HOST ACQUIRE.
    for (const auto& c : { Case { false, true, false, "FREE-RUN", "LOCAL CLOCK" }, Case { true, false, false, "GRID 1/4 T", "HOST STOPPED" },
                           Case { true, true, false, "GRID 1/4 T", "HOST ACQUIRE" }, Case { true, true, true, "GRID 1/4 T", "HOST LOCKED" } })
    {
        SteppedActivityClock clock;
        FractureVisualizer view (clock.clock);
        auto frame = confident();
        frame.sync = c.sync;
        frame.playing = c.playing;
        frame.synced = c.synced;
        frame.rateIndex = 8;
        view.setFrame (frame);
        // Outlasts the 16-tick lock flash that the last case sets off.
        tick (view, 60);
        EXPECT_EQ (view.getClockChipText(), c.clock);
        EXPECT_EQ (view.getHostChipText(), c.host);
    }
}

TEST (FractureVisualizer, ARejectedCaptureHoldsAtOnceAndLowConfidenceShowsItsShare)
{
    SteppedActivityClock clock;
    FractureVisualizer view (clock.clock);
    auto frame = confident();
    frame.rejected = true;
    view.setFrame (frame);
    tick (view, 1);
    EXPECT_EQ (view.getCompactStatusText(), "HOLD") << "through the hold flash, before the eased flag passes 0.5";
    EXPECT_EQ (view.getCaptureChipText(), "TAIL HOLD");
    EXPECT_EQ (view.getStatusLineText(), "TAIL HOLD");
    tick (view, 60);
    EXPECT_EQ (view.getCompactStatusText(), "HOLD") << "and stays while held";

    frame.rejected = false;
    frame.quality = 0.2f;
    view.setFrame (frame);
    // Gives the hold time to ease out and the shown confidence time to come down from 0.6 to 0.2,
    // printed as 20%.
    tick (view, 120);
    EXPECT_EQ (view.getCaptureChipText(), "LOW CONF");
    EXPECT_EQ (view.getStatusLineText(), "LOW CONF 20%");
}

TEST (FractureVisualizer, TheCaptureWindowSpansTheSliceLength)
{
    struct Case
    {
        bool expanded;
        float sliceMs, share;
    };
    // The share grows from a lower bound at 10 ms to an upper one at 220 ms, and the expanded view
    // moves both outward, from 0.2 and 0.94 to 0.18 and 0.96. 500 ms is past the range and gets
    // the share of 220 ms.
    for (const auto& c : { Case { false, 10.0f, 0.2f }, Case { false, 220.0f, 0.94f }, Case { true, 10.0f, 0.18f }, Case { true, 220.0f, 0.96f },
                           Case { false, 500.0f, 0.94f } })
    {
        SteppedActivityClock clock;
        FractureVisualizer view (clock.clock);
        view.setExpandedView (c.expanded);
        auto frame = confident();
        frame.slice = c.sliceMs;
        view.setFrame (frame);
        // The window eases towards its width, so it takes many ticks to come within 0.001.
        tick (view, 200);
        EXPECT_NEAR (view.getWindowShare(), c.share, 1.0e-3f) << c.sliceMs << " ms, expanded " << c.expanded;
    }
}

TEST (FractureVisualizer, BypassDimsEverythingUnderAVeil)
{
    SteppedActivityClock clock;
    FractureVisualizer view (clock.clock);
    view.setSize (368, 126);
    auto frame = confident();
    frame.sliceActive = true;
    for (auto& step : frame.history)
        step = { true, false, 0.8f, 0.9f };
    view.setFrame (frame);
    // Settled before the first snapshot, so that bypass is the only difference between the two
    // pictures.
    tick (view, 60);
    const auto live = GuiHarness::snapshot (view);
    view.setBypassed (true);
    // No tick is needed: the dim value changes as soon as bypass is set.
    EXPECT_FLOAT_EQ (view.getDim(), 0.4f);
    const auto veiled = GuiHarness::snapshot (view);
    GuiHarness::save (veiled, "fx-fracture-bypassed.png");
    // A lit bar of the step lane, left of the centred veil text.
    EXPECT_LT (veiled.getPixelAt (30, 60).getPerceivedBrightness(), live.getPixelAt (30, 60).getPerceivedBrightness() * 0.7f);
    const int requests = view.getRepaintRequests();
    view.setBypassed (true);
    EXPECT_EQ (view.getRepaintRequests(), requests) << "no change, no repaint";
}

TEST (FractureVisualizer, ASettledOrHiddenMonitorStopsRepainting)
{
    GuiHarness gui;
    SteppedActivityClock clock;
    FractureVisualizer view (clock.clock);
    view.setSize (368, 126);
    gui.show (view);
    auto frame = confident();
    frame.slice = 120.0f;
    view.setFrame (frame);
    EXPECT_TRUE (view.isAnimating());
    tick (view, 400);
    EXPECT_FALSE (view.isAnimating()) << "every value has settled";
    const int settled = view.getRepaintRequests();
    frame.stepProgress = 0.7f; // moves every block but is not drawn
    frame.captureCount = 9;
    // setFrame has to react to what is drawn, not to any difference in the frame, or these two
    // fields would keep a still monitor repainting.
    view.setFrame (frame);
    EXPECT_EQ (view.getRepaintRequests(), settled);
    EXPECT_FALSE (view.isAnimating());

    frame.mix = 0.9f;
    view.setFrame (frame);
    EXPECT_TRUE (view.isAnimating());
    // Hidden while the mix change is still unsettled, so the stop at the next tick comes from
    // being off screen.
    gui.hide (view);
    view.tick();
    EXPECT_FALSE (view.isAnimating()) << "off screen";
}
} // namespace
