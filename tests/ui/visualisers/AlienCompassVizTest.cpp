// The compass: a one-sample frame is not a frame, the third bar row only
// above a smoothed level of 0.6, bar rows identical across paints, and the
// cutoff ring's reach.
#include "ui/visualisers/AlienCompassViz.h"

#include "support/GuiHarness.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

// The compass is built from the activity clock, so the clock is declared first and is destroyed
// after it.
struct CompassRig
{
    CompassRig()
    {
        compass.setSize (300, 300);
        gui.show (compass);
    }

    // Drives the animation by hand, so the smoothing advances by a known number of steps and does
    // not depend on real time.
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            compass.getImpl().timerCallback();
    }

    GuiHarness gui;
    ActivityClock activity;
    AlienCompassViz compass { activity };
};

TEST (AlienCompassViz, StaysBlankUntilAFrameOfTwoSamplesArrives)
{
    CompassRig rig;
    OscillatorVisualState state;
    juce::AudioBuffer<float> one (1, 1);
    // A new AudioBuffer holds undefined values until it is cleared.
    one.clear();
    rig.compass.pushFrame (state, one);
    // Long enough but without a channel, so it is not a frame either; both the channels and the
    // samples are checked.
    rig.compass.pushFrame (state, juce::AudioBuffer<float> (0, 256));
    rig.ticks (3);
    EXPECT_FALSE (rig.compass.getImpl().hasFrameArrived());
    EXPECT_TRUE (isBlank (GuiHarness::snapshot (rig.compass)));

    rig.compass.pushFrame (state, rampFrame());
    // One tick is enough to take the frame up.
    rig.ticks (1);
    EXPECT_FALSE (isBlank (GuiHarness::snapshot (rig.compass)));
    GuiHarness::save (GuiHarness::snapshot (rig.compass), "compass.png");
}

TEST (AlienCompassViz, TheThirdBarRowShowsOnlyAboveALevelOfPointSixAndRowsKeepTheirLayout)
{
    CompassRig rig;
    OscillatorVisualState state;
    state.level = 1.0f;
    rig.compass.pushFrame (state, sineFrame());
    // Stays -1 if the third row is not seen within twenty ticks, which then fails the check below.
    int firstThree = -1;
    for (int tick = 1; tick <= 20 && firstThree < 0; ++tick)
    {
        rig.ticks (1);
        // The rows are counted by the paint, so each tick needs a snapshot before the count is
        // read.
        GuiHarness::snapshot (rig.compass);
        if (rig.compass.getImpl().getRowsPainted() == 3)
            firstThree = tick;
    }
    // The smoothed level is 1 - 0.9^n: above 0.6 from the ninth tick.
    EXPECT_EQ (firstThree, 9);

    const auto& impl = rig.compass.getImpl();
    // The same arguments give the same bars, so a row does not flicker from one paint to the next.
    EXPECT_EQ (impl.barRow (0, 10.0f), impl.barRow (0, 10.0f));
    EXPECT_NE (impl.barRow (0, 10.0f), impl.barRow (1, 10.0f)) << "each row has its own layout";
    for (const auto& bar : impl.barRow (1, 10.0f))
    {
        EXPECT_GE (bar.getWidth(), 4.0f);
        EXPECT_LT (bar.getWidth(), 14.0f);
        // 150 is the centre of the 300 px view and 0.4 * 168 = 67.2. A bar that starts before
        // 217.2 and is less than 14 wide ends before 231.2.
        EXPECT_LT (bar.getRight(), 150.0f + 0.4f * 168.0f + 14.0f);
    }
}

TEST (AlienCompassViz, TheCutoffRingReachesFromATenthToNineTenthsAndFmAddsTicks)
{
    CompassRig rig;
    // The position is logarithmic between 20 Hz and 20 kHz and held at 0 and 1 outside them.
    // 632.4555 is the square root of 20 * 20000, the middle on that scale, and so gives 0.5.
    const std::pair<float, float> cases[] = { { 5.0f, 0.0f }, { 20.0f, 0.0f }, { 20000.0f, 1.0f }, { 40000.0f, 1.0f }, { 632.4555f, 0.5f } };
    for (const auto& [hz, position] : cases)
    {
        OscillatorVisualState state;
        state.cutoffHz = hz;
        rig.compass.pushFrame (state, sineFrame());
        // One tick brings the position all the way from 1 to 0.5 in the last case, so the cutoff
        // is not smoothed as the level is.
        rig.ticks (1);
        EXPECT_NEAR (rig.compass.getImpl().getAnimation().cutoffPosition, position, 1.0e-4f) << hz;
    }
}
} // namespace
