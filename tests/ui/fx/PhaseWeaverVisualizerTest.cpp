// The phase weaver: traces of left against right normalised by the block's peak, a ring of 32 whose
// newest trace is brightest, and the fade that clears the picture about a second after the audio stops
// and then stops its timer.
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/fx/PhaseWeaverVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::Testing;
using Vavavovuz::PhaseWeaverVisualizer;

// The sine has amplitude 0.6 and a period of about 90 samples (2 pi / 0.07), so 512 samples hold
// more than five full swings and a raw peak clearly below 1, which makes the normalisation
// visible. A mono block has no right channel, and rightSign is then ignored.
juce::AudioBuffer<float> block (int channels, int samples, float rightSign)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int i = 0; i < samples; ++i)
    {
        const auto s = 0.6f * std::sin ((float) i * 0.07f);
        b.setSample (0, i, s);
        if (channels > 1)
            b.setSample (1, i, rightSign * s);
    }
    return b;
}

// Takes one point per path element. That matches a trace made of a start and straight lines, where
// x1, y1 is the element's end point; for a curve it would be a control point instead.
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        points.push_back ({ it.x1, it.y1 });
    return points;
}

TEST (PhaseWeaverVisualizer, TracesFollowTheStereoImageNormalisedByThePeak)
{
    struct Case
    {
        const char* name;
        int channels;
        float rightSign; ///< right = sign x left
        // Ratio of y to x expected at each point. Mono expects 1 although its rightSign is 0,
        // because the one channel is plotted against itself.
        float expectedSlope;
    };
    for (const auto& c : { Case { "mono", 1, 0.0f, 1.0f }, Case { "left equals right", 2, 1.0f, 1.0f }, Case { "left against right", 2, -1.0f, -1.0f } })
    {
        SCOPED_TRACE (c.name);
        const auto points = pointsOf (PhaseWeaverVisualizer::buildTrace (block (c.channels, 512, c.rightSign)));
        ASSERT_EQ (points.size(), (size_t) PhaseWeaverVisualizer::kTracePoints);
        float largest = 0.0f;
        for (const auto& p : points)
        {
            EXPECT_FLOAT_EQ (p.y, c.expectedSlope * p.x);
            largest = juce::jmax (largest, std::abs (p.x));
        }
        EXPECT_NEAR (largest, 1.0f, 1.0e-3f) << "the peak sample reaches a corner of the plot";
    }

    EXPECT_EQ (pointsOf (PhaseWeaverVisualizer::buildTrace (block (2, 100, 1.0f))).size(), 100u) << "a short block keeps every sample";
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    EXPECT_TRUE (PhaseWeaverVisualizer::buildTrace (silence).isEmpty()) << "silence";
    EXPECT_TRUE (PhaseWeaverVisualizer::buildTrace (juce::AudioBuffer<float>()).isEmpty()) << "no samples";
}

TEST (PhaseWeaverVisualizer, TheRingKeepsTheNewest32AndTheFadeClearsItInAboutASecond)
{
    GuiHarness gui;
    // The clock is declared before the weaver that is built on it, so it is destroyed after it.
    SteppedActivityClock clock;
    PhaseWeaverVisualizer weaver (clock.clock);
    weaver.setSize (200, 200);
    juce::Path marked;
    // Bounds of 0 to 0.5 differ from those of the sine trace, which reaches a corner of the plot,
    // so getTrace (0) can be told apart from the 32 traces pushed before it.
    marked.addRectangle (0.0f, 0.0f, 0.5f, 0.5f);
    const auto trace = PhaseWeaverVisualizer::buildTrace (block (2, 512, 1.0f));
    for (int i = 0; i < 32; ++i)
        weaver.addTrace (trace);
    weaver.addTrace (marked);
    EXPECT_EQ (weaver.getTraceCount(), 32) << "the 33rd overwrites the oldest";
    EXPECT_EQ (weaver.getTrace (0).getBounds(), marked.getBounds());
    clock.sounding = true;
    clock.run (200);
    EXPECT_EQ (weaver.getIntensity(), 1.0f) << "no fade while off screen: the clock gives it no ticks";

    gui.show (weaver);
    weaver.addTrace (trace);
    EXPECT_TRUE (weaver.isFading());
    int ticks = 0;
    // The limit of 200 ends the loop even if the fade never empties the ring; the tick count check
    // below then fails instead of the test hanging.
    while (weaver.getTraceCount() > 0 && ticks < 200)
    {
        clock.step();
        ++ticks;
    }
    // 0.94^63 is about 0.0203 and 0.94^64 about 0.0191, so the crossing lies within the tolerance
    // of one tick. 63 ticks of 16 ms make 1008 ms.
    EXPECT_NEAR (ticks, 63, 1) << "0.94 per 16 ms tick falls below 0.02 after about a second";
    // The comparison is exact: clearing sets the intensity to zero rather than leaving the last
    // value under the threshold.
    EXPECT_EQ (weaver.getIntensity(), 0.0f);
    EXPECT_FALSE (weaver.isFading()) << "an empty weaver repaints nothing";

    // A fade the editor's rest overtakes goes out at once: the still frame is the silent one.
    weaver.addTrace (trace);
    clock.sounding = false;
    clock.settle();
    EXPECT_EQ (weaver.getTraceCount(), 0);
    EXPECT_FALSE (weaver.isFading());
}

TEST (PhaseWeaverVisualizer, AMonoTraceLightsTheRisingDiagonalAndLeftAgainstRightTheOther)
{
    for (const float rightSign : { 1.0f, -1.0f })
    {
        // Each sign gets its own weaver, since a trace left in the ring from the first pass would
        // light the other diagonal too.
        SteppedActivityClock clock;
        PhaseWeaverVisualizer weaver (clock.clock);
        weaver.setSize (216, 216);
        weaver.addTrace (PhaseWeaverVisualizer::buildTrace (block (2, 512, rightSign)));
        const auto image = GuiHarness::snapshot (weaver);
        if (rightSign > 0.0f)
            GuiHarness::save (image, "fx-weaver.png");
        // Plot 200 x 200 from (8, 8): the point (0.5, 0.5) sits at (158, 58), (-0.5, 0.5) at (58, 58).
        const auto brightness = [&image] (int x, int y)
        { return image.getPixelAt (x, y).getPerceivedBrightness(); };
        // The plot's centre is (108, 108) with 100 px to the unit and y pointing up, so 0.5 lands
        // at 108 + 50 = 158 across and 108 - 50 = 58 down. Right equal to left passes through the
        // first pixel, right opposed to left through the second.
        const auto rising = brightness (158, 58), falling = brightness (58, 58);
        if (rightSign > 0.0f)
            EXPECT_GT (rising, falling + 0.2f);
        else
            EXPECT_GT (falling, rising + 0.2f);
    }
}
} // namespace
