// The unison mode strip: the cell under a point, the six-tick glide from
// any source, the pulse, the Note DNA press that glides without moving the
// parameter, and the bubble that names only the user's own change.
#include "ui/editor/EditorTestFixture.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/UnisonModeStrip.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Checks the strip in three settings: the plain function that maps a point to a cell, a strip on
// its own, and the strip inside a real editor. The lone strip is stepped by calling timerCallback,
// so its glide can be checked tick by tick. In the editor the tests send mouse events and pump
// messages until the glide arrives, and they compare the strip's value with the parameter's, since
// the two can differ.
TEST (UnisonModeStrip, TheCellUnderAPointIsClampedToTheSevenCells)
{
    struct Case
    {
        float x;
        int width, cell;
    };
    // A cell is 122 / 7 = 17.43 px wide, so 17.4 is still cell 0 and 17.5 is cell 1. The narrow
    // rows fit a cell of at least 1 px: at width 3, x = 3 gives cell 3 where plain sevenths would
    // give 6, and width 0 divides by nothing.
    const Case cases[] = { { 0.0f, 122, 0 }, { 17.4f, 122, 0 }, { 17.5f, 122, 1 }, { 121.0f, 122, 6 }, { 500.0f, 122, 6 }, { -3.0f, 122, 0 }, { 3.0f, 3, 3 }, { 9.0f, 0, 6 }, { NAN, 122, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (unisonCellAt (c.x, c.width), c.cell) << c.x << " in " << c.width;
}

TEST (UnisonModeStrip, TheSelectionGlidesInSixTicksAndThePulseRunsOnlyWithTwoOrMoreVoices)
{
    ActivityClock activity;
    UnisonModeStrip strip (activity);
    strip.setValue (3.0, juce::sendNotificationSync); // as the attachment does for a preset or automation
    EXPECT_EQ (strip.getSmoothedPosition(), 0.0f);
    // The value is 3 at once while the drawn position follows in equal steps: 3 / 6 = 0.5 a tick.
    for (int tick = 1; tick <= UnisonModeStrip::kGlideTicks; ++tick)
    {
        strip.timerCallback();
        EXPECT_NEAR (strip.getSmoothedPosition(), 0.5f * (float) tick, 1.0e-5f) << tick;
    }
    // One tick more must neither overshoot nor leave a rounding remainder, hence the exact
    // comparison.
    strip.timerCallback();
    EXPECT_EQ (strip.getSmoothedPosition(), 3.0f);
    EXPECT_EQ (strip.getPulse(), 0.0f);

    strip.setVoiceCount (40);
    EXPECT_EQ (strip.getVoiceCount(), 16);
    juce::Thread::sleep (50);
    strip.timerCallback();
    EXPECT_GT (strip.getPulse(), 0.0f);
    strip.setVoiceCount (1);
    strip.timerCallback();
    EXPECT_EQ (strip.getPulse(), 0.0f);
    EXPECT_FALSE (strip.isUserChange()) << "nobody touched it";
}

class UnisonStripInEditor : public EditorTest
{
protected:
    OscillatorPanel& panel()
    {
        // The size is set before showing because the click points below are worked out from the
        // strip's resulting width of 122.
        auto& synth = *openEditor().getSynthPanel();
        synth.setSize (1060, 660);
        gui.show (*editor);
        return synth.getOscillatorPanel (1);
    }
    float mode() const { return processor->parameters.getRawParameterValue ("OSC1_UNISON_MODE")->load(); }
};

TEST_F (UnisonStripInEditor, AClickPicksTheCellAndOnlyTheUsersChangeShowsTheBubble)
{
    auto& a = panel();
    auto& strip = a.getUnisonStrip();
    ASSERT_EQ (strip.getWidth(), 122);

    auto& parameter = *processor->parameters.getParameter ("OSC1_UNISON_MODE");
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (2.0f));
    GuiHarness::pump (30);
    EXPECT_EQ (strip.getValue(), 2.0);
    EXPECT_EQ (a.getUnisonBubble(), nullptr) << "automation names nothing";

    // The centre of cell 5: 5.5 x 122 / 7 is about x = 95.9.
    gui.click (strip, { 5.5f * 122.0f / 7.0f, 12.0f });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return mode() == 5.0f; }));
    ASSERT_NE (a.getUnisonBubble(), nullptr);
    EXPECT_EQ (a.getUnisonBubble()->getParentComponent(), editor.get());
    EXPECT_TRUE (a.getUnisonBubble()->isVisible());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return strip.getSmoothedPosition() == 5.0f; }));

    // The bubble is hidden by hand after the window has passed, so that if the next parameter
    // change counted as the user's, it would be seen to reappear.
    juce::Thread::sleep ((int) UnisonModeStrip::kUserChangeWindowMs + 30);
    a.getUnisonBubble()->setVisible (false);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (1.0f));
    GuiHarness::pump (30);
    EXPECT_FALSE (a.getUnisonBubble()->isVisible()) << "past 221 ms a change is not the user's";
}

TEST_F (UnisonStripInEditor, ANoteDnaPressWritesTheNotesLockAndStillGlides)
{
    auto& strip = panel().getUnisonStrip();
    auto* service = editor->getNoteDnaService();
    ASSERT_NE (service, nullptr);
    // Writing is armed before the note is chosen; the press below depends on the NoteSelected
    // state this leads to.
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);

    const juce::Point<float> cellFour { 4.5f * 122.0f / 7.0f, 12.0f };
    gui.mouseMove (strip, cellFour);
    gui.mouseDown (strip, cellFour);
    EXPECT_EQ (strip.getWriteMode(), 1);
    EXPECT_EQ (strip.getValue(), 4.0);
    EXPECT_EQ (mode(), 0.0f) << "the parameter does not move";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return strip.getSmoothedPosition() == 4.0f; }))
        << "the selection glides to the note's cell";
    // The release must not pass the strip's new value on to the parameter either.
    gui.mouseUp (strip, cellFour);
    EXPECT_EQ (mode(), 0.0f);
}
} // namespace
