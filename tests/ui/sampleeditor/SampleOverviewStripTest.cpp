// The overview strip: its value-to-x mapping, a pan that keeps the window's
// width and stops at either end, and, inside a bay, the strip and the
// waveform editor keeping one view range, with a double-click resetting both.
#include "ui/sampleeditor/SampleOverviewStrip.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SamplePeakCache.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

TEST (SampleOverviewStrip, MapsValuesAndPansWithoutChangingTheWidth)
{
    SamplePeakCache cache;
    SampleOverviewStrip strip (cache);
    strip.setSize (404, 20);
    for (const auto& [v, x] : { std::pair { 0.0f, 2.0f }, { 0.5f, 202.0f }, { 1.0f, 402.0f }, { -1.0f, 2.0f }, { 2.0f, 402.0f } })
        EXPECT_FLOAT_EQ (strip.valueToX (v), x) << v;

    GuiHarness gui;
    gui.show (strip);
    // The whole view: a drag moves nothing.
    gui.drag (strip, { 100, 10 }, { 300, 10 });
    EXPECT_FLOAT_EQ (strip.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ (strip.getViewEnd(), 1.0f);

    strip.setViewRange (0.2f, 0.5f, false);
    gui.drag (strip, { 100, 10 }, { 100 + 404 * 0.1f, 10 });
    EXPECT_NEAR (strip.getViewStart(), 0.3f, 1e-4f);
    EXPECT_NEAR (strip.getViewEnd() - strip.getViewStart(), 0.3f, 1e-4f);
    gui.drag (strip, { 100, 10 }, { 400, 10 }); // past the end: stops at 1 - span
    EXPECT_NEAR (strip.getViewEnd(), 1.0f, 1e-4f);
    EXPECT_NEAR (strip.getViewStart(), 0.7f, 1e-4f);
    gui.drag (strip, { 300, 10 }, { 2, 10 });
    EXPECT_NEAR (strip.getViewStart(), 0.0f, 1e-4f);
    EXPECT_NEAR (strip.getViewEnd(), 0.3f, 1e-4f);
}

TEST (SampleOverviewStrip, InABayItFollowsTheEditorAndADoubleClickResetsBoth)
{
    TarnwickAudioProcessor processor;
    OMBRIX::Testing::SteppedActivityClock clock;
    SampleEditorBay bay ({ processor.getOscillatorSamples() }, processor.parameters, 1, clock.clock);
    bay.setSize (774, 276);
    GuiHarness gui;
    gui.show (bay);
    auto& editor = bay.getWaveformEditor();
    auto& strip = bay.getOverviewStrip();
    ASSERT_TRUE (strip.isVisible());
    ASSERT_GT (strip.getWidth(), 0);

    gui.wheel (editor, { 300, 40 }, 0.2f, 0.0f, juce::ModifierKeys::ctrlModifier);
    EXPECT_NEAR (strip.getViewEnd() - strip.getViewStart(), 0.82f, 1e-4f);
    EXPECT_FLOAT_EQ (strip.getViewStart(), editor.getViewStart());

    gui.doubleClick (strip, { 50, 5 });
    EXPECT_FLOAT_EQ (editor.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ (editor.getViewEnd(), 1.0f);
    EXPECT_FLOAT_EQ (strip.getViewStart(), 0.0f);
    EXPECT_FLOAT_EQ (strip.getViewEnd(), 1.0f);
}
} // namespace
