// The atlas in the real editor: Shift on the oscillator's visualiser button
// shows the wavetable as a live atlas in the oscillator's hexagon.
#include <gtest/gtest.h>

#include "../editor/EditorTestFixture.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

using namespace OMBRIX::Testing;

// Opens the editor, clicks the button with Shift held and follows the atlas from hidden to running
// and back. The click switches the panel's mode at once, but the view fills and disappears only as
// messages are handled, so the test pumps the message loop before it looks at the view.
class AtlasInEditor : public EditorTest
{
};

TEST_F (AtlasInEditor, ShiftOnTheVisualiserButtonShowsTheLiveAtlas)
{
    auto& e = openEditor();
    gui.show (e);
    auto& synth = *e.getSynthPanel();
    synth.setSize (1060, 660);
    auto& panel = synth.getOscillatorPanel (1);
    auto& button = panel.getModeButton();
    gui.click (button, button.getLocalBounds().getCentre().toFloat(),
               juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    ASSERT_TRUE (panel.isAtlasOn());

    auto& view = panel.getHybrid().getImpl().atlas;
    // Slices exist only after a preview has arrived and been projected, so waiting for them covers
    // the whole path from panel to view.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return view.isShowing() && ! view.getFrameSlices().empty(); },
                                        5000))
        << "the panel's ticks reach the atlas";
    EXPECT_TRUE (view.isLowCadence()) << "the oscillator panel runs its atlas at 30 Hz";
    EXPECT_EQ (view.getFrameShape(), 1) << "inside the hybrid's hexagon";
    EXPECT_NE (view.truthKind(), 0);
    GuiHarness::pump (300);
    EXPECT_TRUE (view.isAnimating());
    // 1000 / 30 in whole milliseconds.
    EXPECT_EQ (view.getTimerPeriodMs(), 33);
    GuiHarness::save (GuiHarness::snapshot (panel.getHybrid()), "atlas-panel.png");

    // The same click again, so the button works as a toggle.
    gui.click (button, button.getLocalBounds().getCentre().toFloat(),
               juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    EXPECT_FALSE (panel.isAtlasOn());
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! view.isVisible(); },
                                        2000))
        << "Shift again takes the atlas away";
}
