// The VA orrery: frame pacing (targets set even for a refused frame), the
// orbit count, the cutoff arc at 20 kHz, and nothing drawn before a frame.
#include "ui/visualisers/OrreryVAModeVisualizer.h"

#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;
using Orrery = OrreryVAModeVisualizer;

// Members are built from top to bottom and destroyed in reverse. view takes activity in its
// initialiser and gets its time through clock.source(), so both must stay declared above it.
struct OrreryRig
{
    OrreryRig()
    {
        view.setClock (clock.source());
        view.setSize (300, 300);
        gui.show (view);
    }

    // Moves the manual clock and then calls the timer callback directly, so time passes only as a
    // test asks. With 0 ms the callback runs at an unchanged time.
    void tick (double ms, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            clock.advance (ms);
            view.timerCallback();
        }
    }

    GuiHarness gui;
    ManualClock clock;
    ActivityClock activity;
    Orrery view { activity };
};

TEST (OrreryVAModeVisualizer, FramesCloserThanSixteenMillisecondsAreRefusedButTheTargetsAreSet)
{
    OrreryRig rig;
    auto& repaints = RepaintRecorder::install (rig.view);
    rig.tick (16.0, 3);
    EXPECT_TRUE (repaints.getAreas().empty()) << "no frame, no repaint";
    EXPECT_FALSE (rig.view.hasFrameArrived());

    OscillatorVisualState state;
    rig.view.pushFrame (state, sineFrame());
    EXPECT_EQ (rig.view.getFramesAccepted(), 1);

    rig.clock.advance (10.0);
    state.level = 0.9f;
    rig.view.pushFrame (state, rampFrame());
    EXPECT_EQ (rig.view.getFramesAccepted(), 1) << "10 ms after the last";
    EXPECT_FLOAT_EQ (rig.view.getTarget (Orrery::level), 0.9f) << "the state still counts";
    // Point 64 of 256 is a quarter of a cycle, where the sine stands at 1: the refused ramp must
    // not have reached the display frame.
    EXPECT_NEAR (rig.view.getDisplayFrame().getSample (0, 64), std::sin (juce::MathConstants<float>::twoPi * 64.0f / 256.0f), 0.05f);

    // 10 + 6 ms is exactly 16 ms since the accepted frame, so the limit is inclusive, and the
    // refused push in between must not have restarted the interval.
    rig.clock.advance (6.0);
    juce::AudioBuffer<float> one (1, 1);
    one.setSample (0, 0, 0.5f);
    rig.view.pushFrame (state, one);
    EXPECT_EQ (rig.view.getFramesAccepted(), 2) << "16 ms after the last";
    EXPECT_FLOAT_EQ (rig.view.getDisplayFrame().getSample (0, 0), 0.5f) << "one sample fills every point";
    EXPECT_FLOAT_EQ (rig.view.getDisplayFrame().getSample (0, 255), 0.5f);

    rig.tick (16.0, 5);
    EXPECT_FLOAT_EQ (rig.view.getCurrent (Orrery::level), 0.9f) << "five ticks reach the target";
}

TEST (OrreryVAModeVisualizer, UnisonGivesOneToSixOrbitsAndTwentyKilohertzPutsTheArcAtTwelve)
{
    OrreryRig rig;
    // The count is held to 1..6: 0 voices still give one orbit, while 7 and 16 stop at six. The 80
    // ms of ticks in each pass also carry the next push past the 16 ms limit.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 1, 1 }, { 4, 4 }, { 7, 6 }, { 16, 6 } };
    for (const auto& [voices, orbits] : cases)
    {
        OscillatorVisualState state;
        state.unisonVoices = voices;
        rig.view.pushFrame (state, sineFrame());
        rig.tick (16.0, 5);
        EXPECT_EQ (rig.view.getOrbitCount(), orbits) << voices;
    }

    OscillatorVisualState state; // cutoff 20000, as before the first audio block
    rig.view.pushFrame (state, sineFrame());
    rig.tick (16.0, 5);
    // The pair mixes units: the centre is in turns, the half span in radians (0.55 pi, about
    // 1.728).
    const auto [centreTurns, halfSpan] = rig.view.getCutoffArc();
    EXPECT_FLOAT_EQ (centreTurns, 1.0f) << "a full turn: 12 o'clock";
    EXPECT_NEAR (halfSpan, 0.55f * juce::MathConstants<float>::pi, 1.0e-5f);

    state.cutoffHz = 5.0f;
    rig.view.pushFrame (state, sineFrame());
    rig.tick (16.0, 5);
    EXPECT_FLOAT_EQ (rig.view.getCutoffArc().first, 0.0f) << "below 20 Hz pins the arc to 0";

    // Nothing is checked from here on: the settings only give the saved picture something to show.
    state.cutoffHz = 2000.0f;
    state.level = 0.8f;
    state.unisonVoices = 4;
    state.fmDepth = 0.6f;
    state.fmAmount = 0.5f;
    rig.view.pushFrame (state, sineFrame());
    rig.tick (16.0, 30);
    GuiHarness::save (GuiHarness::snapshot (rig.view), "va-orrery.png");
}

TEST (OrreryVAModeVisualizer, HidingStopsTheTimerAndShowingStartsIt)
{
    OrreryRig rig;
    OscillatorVisualState state;
    rig.view.pushFrame (state, sineFrame());
    rig.tick (0.0);
    // ASSERT, because the hidden check below would also pass for a view that had never started.
    ASSERT_TRUE (rig.view.isAnimating());

    rig.view.setVisible (false);
    EXPECT_FALSE (rig.view.isAnimating()) << "hidden, it does not tick";
    rig.view.setVisible (true);
    EXPECT_TRUE (rig.view.isAnimating());
}
} // namespace
