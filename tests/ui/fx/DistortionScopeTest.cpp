// The distortion scope: the transfer curves of its algorithms, its accent colours, which input
// changes it takes, where its curves land in the plot, and that it paints only for a change (or,
// expanded, to pulse) and only while on screen.
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/DistortionScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::DistortionScope;

/** How often the curve steps over 0..1 in 4000 samples. */
int stepsOverUnit (int algorithm, float drive)
{
    // Compares neighbouring samples exactly, so the count means steps only for a staircase whose
    // treads are wider than 1/4000. On a smooth curve nearly every sample would count.
    int steps = 0;
    float previous = DistortionScope::transfer (algorithm, drive, 0.0f);
    for (int i = 1; i <= 4000; ++i)
    {
        const float v = DistortionScope::transfer (algorithm, drive, (float) i / 4000.0f);
        steps += v != previous ? 1 : 0;
        previous = v;
    }
    return steps;
}

TEST (DistortionScope, TransferCurvesOfTheAlgorithms)
{
    const struct
    {
        int algorithm;
        float drive, x, expected;
        const char* what;
    } cases[] = {
        { DistortionScope::tape, 0.0f, 0.5f, std::tanh (0.4f), "tape" },
        { DistortionScope::tube, 0.5f, 0.5f, std::tanh (0.55f * 3.6f), "tube" },
        { DistortionScope::diode, 1.0f, -0.5f, -0.175f, "diode passes the negative half at 0.35" },
        { DistortionScope::hardClip, 1.0f, 1.0f, 0.15f, "hard clip at drive 1 clips at +0.15" },
        { DistortionScope::hardClip, 1.0f, -1.0f, -0.15f, "and at -0.15" },
        { DistortionScope::hardClip, 1.0f, 0.04f, 0.12f, "below the clip it is linear at 3x" },
        { DistortionScope::hardClip, 0.0f, 1.0f, 0.4f, "at drive 0 the clip is 0.4" },
        { DistortionScope::bitCrush, 0.0f, 0.52f, 0.5f, "16 levels per unit at drive 0" },
        { DistortionScope::rateReduce, 0.0f, 0.0f, 0.0f, "rate reduce holds the middle step at 0" },
        { DistortionScope::wavefold, 1.0f, 0.2f, std::sin (4.5f * 0.2f * juce::MathConstants<float>::pi * 0.7f), "wavefold" },
        { -1, 0.25f, 0.3f, std::tanh (0.6f), "no algorithm: tanh (b x)" },
        { 99, 0.25f, 0.3f, std::tanh (0.6f), "an unknown one too" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (DistortionScope::transfer (c.algorithm, c.drive, c.x), c.expected, 1e-4f) << c.what;

    EXPECT_EQ (stepsOverUnit (DistortionScope::bitCrush, 0.0f), 16) << "a staircase";
    // Checks 201 points over both signs, with a tolerance of one step of a 16-bit scale.
    for (int i = -100; i <= 100; ++i)
        ASSERT_NEAR (DistortionScope::transfer (DistortionScope::bitCrush, 1.0f, i / 100.0f), i / 100.0f, 1.0f / 65536.0f)
            << "at drive 1 indistinguishable from the identity";
    // Starts at -1 to take in the fallback curve. The bound matters to the drawing: the plot's top
    // and bottom edges stand for 1 and -1, so a larger value would leave it.
    for (int algorithm = -1; algorithm < 8; ++algorithm)
        for (float x : { -1.0f, -0.3f, 0.0f, 0.7f, 1.0f })
            ASSERT_LE (std::abs (DistortionScope::transfer (algorithm, 1.0f, x)), 1.0f) << algorithm;
}

TEST (DistortionScope, AccentFollowsAlgorithmToneAndMix)
{
    const juce::Colour tape (0xffde9744);
    // Numbers below and above the known algorithms both fall back to the tape colour, with tone
    // and mix still applied.
    EXPECT_EQ (DistortionScope::accentColour (-1, 0.3f, 0.2f), DistortionScope::accentColour (DistortionScope::tape, 0.3f, 0.2f));
    EXPECT_EQ (DistortionScope::accentColour (42, 0.3f, 0.2f), DistortionScope::accentColour (DistortionScope::tape, 0.3f, 0.2f));
    EXPECT_NEAR (DistortionScope::accentColour (-1, 0.5f, 0.5f).getHue(), tape.getHue(), 0.01f) << "the tape colour";
    // Mix sets the saturation, from half at fully dry to full at fully wet.
    EXPECT_NEAR (DistortionScope::accentColour (DistortionScope::wavefold, 0.5f, 0.0f).getSaturation(), 0.5f, 0.01f);
    EXPECT_NEAR (DistortionScope::accentColour (DistortionScope::wavefold, 0.5f, 1.0f).getSaturation(), 1.0f, 0.01f);
    // Tone sets the brightness: with algorithm and mix held, a higher tone is lighter.
    EXPECT_GT (DistortionScope::accentColour (DistortionScope::tube, 1.0f, 0.5f).getBrightness(),
               DistortionScope::accentColour (DistortionScope::tube, 0.0f, 0.5f).getBrightness());
    EXPECT_NE (DistortionScope::accentColour (DistortionScope::tube, 0.5f, 0.5f).getARGB(),
               DistortionScope::accentColour (DistortionScope::diode, 0.5f, 0.5f).getARGB());
}

TEST (DistortionScope, TakesOnlyRealChanges)
{
    SteppedActivityClock clock;
    DistortionScope scope (clock.clock);
    // A new scope may start out dirty; this tick takes its first inputs, so that what follows is
    // due to the setters.
    scope.tick();
    ASSERT_FALSE (scope.isDirty());
    // The drive stands at 0.5, so this moves it by 0.00005. The next two calls repeat values the
    // scope already has.
    scope.setDrive (0.50005f);
    scope.setAlgorithm (0);
    scope.setBypassed (false);
    // NaN has to be refused at the setter: once stored, it would spread through the blend into
    // every point of the curve.
    scope.setMix (std::nanf (""));
    EXPECT_FALSE (scope.isDirty()) << "below the threshold, the same values and NaN change nothing";
    EXPECT_EQ (scope.getMix(), 0.5f);
    // Out-of-range input is limited rather than refused, so it still counts as a change, here from
    // the starting tone to 1.
    scope.setTone (2.0f);
    EXPECT_TRUE (scope.isDirty());
    EXPECT_EQ (scope.getTone(), 1.0f) << "clamped";
}

class DistortionScopeView : public ::testing::Test
{
protected:
    void SetUp() override { scope.setSize (360, 116); } // plot (10, 10, 340, 96)
    // Maps 1 to y = 10, 0 to y = 58 and -1 to y = 106, the plot's top, middle and bottom.
    static float plotY (float v) { return 10.0f + 96.0f * (1.0f - (v + 1.0f) / 2.0f); }
    /** The brightest of the pixel rows a curve at value v may cover in column x. */
    static float brightnessAt (const juce::Image& image, int x, float v)
    {
        // A curve seldom falls on a whole row: 0.15 lies at y = 50.8, so rows 50 to 52 are
        // searched and the brightest counts.
        const int y = juce::roundToInt (plotY (v));
        float b = 0.0f;
        for (int row = y - 1; row <= y + 1; ++row)
            b = juce::jmax (b, image.getPixelAt (x, row).getBrightness());
        return b;
    }

    GuiHarness gui;
    // Declared before the scope, which is built on it, so it is also destroyed after the scope.
    SteppedActivityClock clock;
    DistortionScope scope { clock.clock };
};

TEST_F (DistortionScopeView, CurvesLandWhereTheirValuesSay)
{
    scope.setAlgorithm (DistortionScope::hardClip);
    scope.setDrive (1.0f);
    scope.setMix (1.0f);
    scope.setTone (0.5f);
    const auto clipped = GuiHarness::snapshot (scope);
    GuiHarness::save (clipped, "distortion-scope-hardclip.png");
    // Column 330 stands for an input of 320 / 340 * 2 - 1 = 0.88, and column 30 for -0.88. Times
    // 3, both are far beyond the clip.
    const int x = 330;
    EXPECT_GT (brightnessAt (clipped, x, 0.15f), 0.8f) << "clipped at +0.15";
    // 0.3 lies about 7 px above the clipped curve, so bright pixels here would mean a curve at the
    // wrong height.
    EXPECT_LT (brightnessAt (clipped, x, 0.3f), 0.3f);
    EXPECT_GT (brightnessAt (clipped, 30, -0.15f), 0.8f) << "and at -0.15";

    scope.setBypassed (true);
    const auto bypassed = GuiHarness::snapshot (scope);
    EXPECT_LT (brightnessAt (bypassed, x, 0.15f), brightnessAt (clipped, x, 0.15f) - 0.2f) << "the curve dims";
    // The point lies in the 10 px margin left of the plot, where bypass must change nothing.
    EXPECT_EQ (bypassed.getPixelAt (3, 58), clipped.getPixelAt (3, 58)) << "the frame does not";

    scope.setBypassed (false);
    scope.setMix (0.0f);
    const auto dry = GuiHarness::snapshot (scope);
    // The input that column x stands for; on the identity line the output equals it, so the curve
    // should be at 0.88 here.
    const float onIdentity = (x - 10) / 340.0f * 2.0f - 1.0f;
    EXPECT_GT (brightnessAt (dry, x, onIdentity), 0.8f) << "mix 0 lies on the identity line";
    EXPECT_LT (brightnessAt (dry, x, 0.15f), 0.3f);
}

TEST_F (DistortionScopeView, AnIdleCompactScopeNeverPaintsAndAnExpandedOnePulses)
{
    // A parent of its own lets the test hide the scope through the parent, without touching the
    // scope's own visibility.
    juce::Component holder;
    holder.setSize (380, 140);
    holder.addAndMakeVisible (scope);
    gui.show (holder);
    clock.sounding = true; // the editor stays awake
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return scope.getPaintCount() > 0; }));
    clock.step(); // the first tick takes the first inputs
    // Delivers the repaints still pending from showing the window before the recorder starts to
    // listen.
    GuiHarness::pump (100);
    auto& repaints = RepaintRecorder::install (scope); // what the scope asks for, not the window's exposes
    // The clock runs awake with no input changed, so a repaint request here could come only from
    // needless animation.
    clock.run (400);
    GuiHarness::pump (50);
    EXPECT_TRUE (repaints.getAreas().empty());
    const int settled = scope.getPaintCount();

    scope.setDrive (0.9f);
    clock.step();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return scope.getPaintCount() > settled; },
                                        2000));
    scope.setExpanded (true);
    const int expandedFrom = scope.getPaintCount();
    // The clock moves only when stepped, so the wait steps it itself. Five paints are asked for
    // because switching to the expanded style accounts for one on its own.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            clock.step();
                                            return scope.getPaintCount() >= expandedFrom + 5; },
                                        3000))
        << "expanded, it pulses";
    // Two styles have been shown, compact and expanded, which allows one blur each however many
    // frames were painted.
    EXPECT_LE (scope.getShadowRenderCount(), 2) << "its shadow is blurred once per style, not per frame";

    // The pulse is ambient motion: it settles with the editor and then asks for nothing.
    clock.sounding = false;
    clock.settle();
    GuiHarness::pump (50);
    // Cleared after settling, so that the last requests of the fading pulse are not held against
    // the scope at rest.
    repaints.clear();
    clock.run (3000);
    GuiHarness::pump (50);
    EXPECT_TRUE (repaints.getAreas().empty()) << "expanded, at rest, it is still";

    const int ticks = scope.getTicksRun();
    clock.sounding = true;
    clock.step();
    EXPECT_EQ (scope.getTicksRun(), ticks + 1) << "a note wakes it within one tick";
    // Hiding the parent is enough to stop the ticks: the scope is still marked visible itself but
    // no longer showing.
    holder.setVisible (false);
    clock.run (100);
    EXPECT_EQ (scope.getTicksRun(), ticks + 1) << "hidden, it gets no ticks";
    holder.setVisible (true);
    clock.run (40);
    EXPECT_GT (scope.getTicksRun(), ticks + 1);
    // Taken off the screen here because the holder is local and ends before the fixture's harness
    // does.
    gui.hide (holder);
}
} // namespace
