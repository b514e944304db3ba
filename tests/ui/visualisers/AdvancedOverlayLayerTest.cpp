// The overlay layer: opacity 0 draws nothing, the level pulse's flash lasts
// twelve ticks however often the layer is painted, an empty cutoff arc at
// 20 Hz, and colours that fall back when transparent.
#include "ui/visualisers/AdvancedOverlayLayer.h"

#include "support/GuiHarness.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

// An overlay of 300 by 300 in a window, with its centre at (150, 150). The overlay is built from
// the activity clock, so the clock is declared before it and destroyed after it.
struct OverlayRig
{
    OverlayRig()
    {
        overlay.setSize (300, 300);
        gui.show (overlay);
    }

    GuiHarness gui;
    ActivityClock activity;
    AdvancedOverlayLayer overlay { activity };
};

TEST (AdvancedOverlayLayer, AtOpacityZeroNothingIsDrawnAndWithNoPartOnlyTheRing)
{
    OverlayRig rig;
    EXPECT_TRUE (isBlank (GuiHarness::snapshot (rig.overlay))) << "the construction opacity is 0";
    rig.overlay.setOpacity (1.0f);
    const auto ring = GuiHarness::snapshot (rig.overlay);
    EXPECT_FALSE (isBlank (ring));
    // The centre has to stay fully transparent, so whatever lies beneath the overlay shows
    // through.
    EXPECT_EQ (ring.getPixelAt (150, 150).getAlpha(), 0) << "only the ring and its marker";

    rig.overlay.setOpacity (0.5f);
    const auto half = GuiHarness::snapshot (rig.overlay);
    // The strongest alpha anywhere in each picture, so the check does not depend on where the
    // ring's pixels fall.
    int brightest = 0, brightestHalf = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
        {
            brightest = juce::jmax (brightest, (int) ring.getPixelAt (x, y).getAlpha());
            brightestHalf = juce::jmax (brightestHalf, (int) half.getPixelAt (x, y).getAlpha());
        }
    // Halving the opacity should halve the peak. The band from 40 to 60 % leaves room for 8-bit
    // rounding and for strokes that overlap.
    EXPECT_GT (brightestHalf, brightest * 4 / 10) << "the opacity scales every colour's alpha";
    EXPECT_LT (brightestHalf, brightest * 6 / 10);
}

TEST (AdvancedOverlayLayer, ALevelJumpFlashesForTwelveTicksWhateverTheRepaints)
{
    OverlayRig rig;
    rig.overlay.setOpacity (1.0f);
    OscillatorVisualState state;
    rig.overlay.setVisualState (state);
    // A first tick on the default state, so that the jump below has a level to be measured from.
    rig.overlay.timerCallback();
    EXPECT_EQ (rig.overlay.getFlash(), 0.0f);

    state.level = 0.5f;
    rig.overlay.setVisualState (state);
    int flashing = 0;
    // Thirty ticks are well past the twelve expected, so a flash that lasted too long would be
    // counted as well.
    for (int tick = 0; tick < 30; ++tick)
    {
        rig.overlay.timerCallback();
        // Three paints to a tick: if painting aged the flash, it would be over in fewer ticks.
        for (int paint = 0; paint < 3; ++paint)
            GuiHarness::snapshot (rig.overlay); // other repaints do not age the flash
        // Counts only ticks on which the flash still shows; the small threshold treats a faint
        // remainder as over.
        flashing += rig.overlay.getFlash() > 0.001f ? 1 : 0;
    }
    EXPECT_EQ (flashing, 12);

    state.level = 0.55f; // a rise of 0.05 does not flash
    rig.overlay.setVisualState (state);
    // The earlier flash has run out during the thirty ticks, so a value above 0 here could only
    // come from this small rise.
    rig.overlay.timerCallback();
    EXPECT_EQ (rig.overlay.getFlash(), 0.0f);
}

TEST (AdvancedOverlayLayer, ACutoffAtTwentyHertzDrawsAnEmptyArcAndTransparentColoursFallBack)
{
    OverlayRig rig;
    rig.overlay.setOpacity (1.0f);
    AdvancedOverlayLayer::Parts parts;
    // The ring would draw at any cutoff, so it is turned off to let an empty arc leave a blank
    // picture.
    parts.ring = false;
    parts.cutoffArc = true;
    rig.overlay.setParts (parts);

    OscillatorVisualState state;
    // 20 Hz is the bottom of the range, where the arc has no length. 5 Hz lies below it and must
    // be held there, not drawn backwards.
    for (float cutoff : { 20.0f, 5.0f })
    {
        state.cutoffHz = cutoff;
        rig.overlay.setVisualState (state);
        EXPECT_TRUE (isBlank (GuiHarness::snapshot (rig.overlay))) << cutoff;
    }
    state.cutoffHz = 20000.0f;
    rig.overlay.setVisualState (state);
    // The RGB parts are set although the alpha is 0, so the fallback has to look at the alpha and
    // not compare with one particular transparent colour.
    rig.overlay.setColours (juce::Colour (0x00ff0000), juce::Colour (0x000000ff)); // RGB set, alpha 0
    const auto full = GuiHarness::snapshot (rig.overlay);
    EXPECT_FALSE (isBlank (full));
    bool orange = false;
    for (int y = 0; y < 300 && ! orange; ++y)
        for (int x = 0; x < 300 && ! orange; ++x)
        {
            // The fallback has red 255, green 140 and blue 0. The limits are wide enough for
            // blending, and the alpha limit skips faint edge pixels, whose colour is too coarse to
            // judge.
            const auto p = full.getPixelAt (x, y);
            orange = p.getAlpha() > 100 && p.getRed() > 200 && p.getGreen() > 100 && p.getBlue() < 60;
        }
    EXPECT_TRUE (orange) << "the accent falls back to #ffff8c00";
}
} // namespace
