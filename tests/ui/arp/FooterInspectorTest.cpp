// The step inspector on a real processor: what it shows with no, one and
// several selected steps, how it writes a lane into every selected step
// (gestures in three passes, only once a control really moves), and the
// timing lane in milliseconds of the step.
#include "ui/arp/FooterInspector.h"

#include "support/ArpPageFixture.h"
#include "ui/arp/ArpSelectionContext.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Tests run on a real processor from the base fixture. A test writes parameters, changes the
// shared "SelectedSteps" tree through select(), and then reads what the inspector shows or which
// events the processor got. The context and the inspector look at the same tree, so one change of
// selection reaches both.
class FooterInspectorTest : public ArpPageFixture
{
protected:
    void SetUp() override
    {
        ArpPageFixture::SetUp();
        // select() looks this child up by name. Without it the lookup gives an invalid tree, and
        // the steps appended to that would be lost.
        tree.getOrCreateChildWithName ("SelectedSteps", nullptr);
        context = std::make_unique<ArpSelectionContext> (processor->parameters, tree);
        inspector = std::make_unique<FooterInspector>();
        inspector->bind (tree, context.get());
        inspector->setUndoSteps (recordingUndoSteps());
        inspector->setBounds (0, 0, 1024, FooterInspector::kHeight);
    }

    // Released in reverse order of creation: the inspector is bound to a raw pointer to the
    // context, and the context was built on the processor's parameters, which belong to the base
    // fixture.
    void TearDown() override
    {
        inspector.reset();
        context.reset();
        ArpPageFixture::TearDown();
    }

    // Replaces the whole selection; an empty list leaves none. Each step gets its index before it
    // is appended, so a listener told of the new child can already read it. The nullptr arguments
    // keep these edits out of any undo history.
    void select (std::initializer_list<int> steps)
    {
        auto selected = tree.getChildWithName ("SelectedSteps");
        selected.removeAllChildren (nullptr);
        for (auto index : steps)
        {
            juce::ValueTree step ("Step");
            step.setProperty ("index", index, nullptr);
            selected.appendChild (step, nullptr);
        }
    }

    juce::ValueTree tree { "ArpSelection" };
    std::unique_ptr<ArpSelectionContext> context;
    std::unique_ptr<FooterInspector> inspector;
};

TEST_F (FooterInspectorTest, WithNothingSelectedEveryLaneIsDisabledAtItsResetValue)
{
    // The texts are the lanes' reset values, not the values of some step: ratchet rests at 1 and
    // probability at 100 %, the others at zero.
    const std::pair<FocusLane, const char*> texts[] = { { FocusLane::pitch, "0" },
                                                        { FocusLane::ratchet, "1" },
                                                        { FocusLane::probability, "100.0%" },
                                                        { FocusLane::humanizeTiming, "0.0ms" },
                                                        { FocusLane::humanizeVelocity, "0.0%" } };
    for (const auto& [lane, text] : texts)
    {
        auto& control = inspector->getControl (lane);
        EXPECT_FALSE (control.isEnabled());
        EXPECT_EQ (control.getTooltip(), "Select a step to edit");
        EXPECT_EQ (inspector->getDisplayedText (lane), text);
        // Full alpha while disabled: the look of a disabled control must not come from fading the
        // component.
        EXPECT_EQ (control.getAlpha(), 1.0f);
    }

    // Written before the step is selected, so the "3" shows that selecting alone makes the
    // inspector read the parameter.
    setParameter ("arpStepPitch_4", 3.0f);
    select ({ 4 });
    EXPECT_TRUE (inspector->getControl (FocusLane::pitch).isEnabled());
    EXPECT_EQ (inspector->getControl (FocusLane::pitch).getTooltip(), "");
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::pitch), "3");

    select ({});
    EXPECT_FALSE (inspector->getControl (FocusLane::pitch).isEnabled()) << "removing the last step disables it again";
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::pitch), "0");
}

TEST_F (FooterInspectorTest, DisagreeingStepsShowTheLaneMixedAndTheRestTheirCommonValue)
{
    setParameter ("arpStepPitch_1", 3.0f);
    setParameter ("arpStepPitch_2", -2.0f);
    // Probability agrees on both steps while pitch does not, which shows that the mixed state is
    // kept per lane and not for the selection as a whole.
    setParameter ("arpStepProb_1", 0.5f);
    setParameter ("arpStepProb_2", 0.5f);
    select ({ 1, 2 });
    EXPECT_TRUE (inspector->isLaneMixed (FocusLane::pitch));
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::pitch), "---");
    EXPECT_FALSE (inspector->isLaneMixed (FocusLane::probability));
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::probability), "50.0%");

    // The selection stays the same here and just a value changes, so the test asks for the new
    // reading itself.
    setParameter ("arpStepPitch_2", 3.0f);
    inspector->refreshFromSelection();
    EXPECT_FALSE (inspector->isLaneMixed (FocusLane::pitch)) << "3 and 3 agree";

    select ({});
    EXPECT_FALSE (inspector->isLaneMixed (FocusLane::pitch)) << "no selection clears every mixed flag";
}

TEST_F (FooterInspectorTest, TheSelectionContextReadsAcrossTheSelectedSteps)
{
    struct Case
    {
        float a, b;
        bool allSame;
    };
    // The last pair differs by a single unit, so a comparison with too wide a tolerance would
    // wrongly call 3 and 4 the same.
    for (const auto& c : { Case { 3, 3, true }, Case { 3, -2, false }, Case { 3, 4, false } })
    {
        setParameter ("arpStepPitch_0", c.a);
        setParameter ("arpStepPitch_9", c.b);
        select ({ 0, 9 });
        const auto reading = context->readAcrossSelection ("arpStepPitch_", true);
        EXPECT_TRUE (reading.found);
        EXPECT_EQ (reading.allSame, c.allSame) << c.a << " and " << c.b;
        // The reading carries the value of the first selected step even when the steps differ, so
        // a caller has to look at allSame before showing it as common to the selection.
        EXPECT_EQ (reading.value, (double) c.a);
    }
    auto selected = tree.getChildWithName ("SelectedSteps");
    selected.removeAllChildren (nullptr);
    // This is the only step in the tree, so skipping it leaves nothing to read and found stays
    // false.
    selected.appendChild (juce::ValueTree ("Step"), nullptr);
    EXPECT_FALSE (context->readAcrossSelection ("arpStepPitch_", true).found) << "a step without an index is skipped";
}

TEST_F (FooterInspectorTest, AWriteToThreeStepsBeginsSetsAndEndsInThreePasses)
{
    select ({ 2, 5, 7 });
    events.clear();
    // The value is given in the parameter's own units: 5.0 arrives as a native 5 in each step.
    context->applyToSelectedSteps ("arpStepPitch_", 5.0);
    std::string kinds;
    for (const auto& e : events)
        kinds += e.kind;
    // One letter per event: b begins a gesture, s sets a value, e ends the gesture. Handling one
    // step after the other would read "bsebsebse"; here the three gestures are open before the
    // first value is set and close after the last.
    EXPECT_EQ (kinds, "bbbssseee");
    for (auto step : { 2, 5, 7 })
        EXPECT_EQ (native ("arpStepPitch_" + juce::String (step)), 5.0f);
}

TEST_F (FooterInspectorTest, AMixedLaneIsWrittenOnlyOnceItsControlMoves)
{
    setParameter ("arpStepPitch_1", 3.0f);
    setParameter ("arpStepPitch_3", -5.0f);
    setParameter ("arpStepProb_1", 0.5f);
    setParameter ("arpStepProb_3", 0.75f);
    select ({ 1, 3 });
    ASSERT_TRUE (inspector->isLaneMixed (FocusLane::pitch));
    ASSERT_TRUE (inspector->isLaneMixed (FocusLane::probability));
    harness.show (*inspector);
    // Drops the events of the set-up above, so that any 's' found after the press must come from
    // the press.
    events.clear();

    // A knob pressed without moving writes nothing; moved, it writes one value into both steps.
    const auto knob = inspector->getControl (FocusLane::pitch).getBounds().getCentre().toFloat();
    harness.mouseDown (*inspector, knob);
    EXPECT_TRUE (eventsOf ('s').empty()) << "pressing alone writes nothing";
    EXPECT_EQ (native ("arpStepPitch_1"), 3.0f);
    // Thirty pixels up raises the value. The steps held 3 and -5, and afterwards both hold the
    // same positive number.
    harness.mouseDrag (*inspector, knob.translated (0, -30));
    harness.mouseUp (*inspector, knob.translated (0, -30));
    EXPECT_FALSE (inspector->isLaneMixed (FocusLane::pitch));
    EXPECT_EQ (native ("arpStepPitch_1"), native ("arpStepPitch_3"));
    EXPECT_GT (native ("arpStepPitch_1"), 0.0f) << "the moved value, not the reset value 0";

    // The slider jumps to the pressed point; the reset value it showed (100 %) is never written.
    events.clear();
    const auto track = inspector->getControl (FocusLane::probability).getBounds().toFloat();
    // The press lands 60 pixels into the track and the drag goes back to 40, so each value on the
    // way stays below the right end, 1.0.
    harness.drag (*inspector, { track.getX() + 60.0f, track.getY() + 22.0f }, { track.getX() + 40.0f, track.getY() + 22.0f });
    ASSERT_FALSE (eventsOf ('s').empty());
    for (const auto& e : eventsOf ('s'))
        EXPECT_LT (e.value, 1.0f) << e.id;
    EXPECT_EQ (native ("arpStepProb_1"), native ("arpStepProb_3"));
    EXPECT_TRUE (gesturesBalanced());
    ASSERT_FALSE (undoLog.empty());
    // The undo log is not cleared between the two drags: its front belongs to the knob's edit, its
    // back closes the slider's.
    EXPECT_EQ (undoLog.front(), "begin Edit Arp Step Pitch");
    EXPECT_EQ (undoLog.back(), "end");
}

TEST_F (FooterInspectorTest, TimingIsShownAndWrittenInMillisecondsOfTheStep)
{
    setParameter ("arpStepHTiming_6", 0.05f);
    select ({ 6 });
    inspector->setStepSeconds (0.125);
    // The lane stores a fraction of the step: 0.05 of 125 ms is 6.25 ms, shown as 6.3.
    // setStepSeconds updates the text without a separate refresh.
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::humanizeTiming), "6.3ms");

    auto& slider = inspector->getControl (FocusLane::humanizeTiming);
    // The slider takes milliseconds and the write divides by the step: -3 / 125 is -0.024. 50 /
    // 125 would be 0.4, so it is held at the lane's limit of 0.05, and likewise on the negative
    // side.
    for (const auto& [ms, fraction] : { std::pair { 50.0, 0.05f }, std::pair { -3.0, -0.024f }, std::pair { -50.0, -0.05f } })
    {
        // Sent synchronously, so the parameter is already written when the next line reads it.
        slider.setValue (ms, juce::sendNotificationSync);
        EXPECT_NEAR (native ("arpStepHTiming_6"), fraction, 1.0e-6f) << ms << " ms";
    }

    // With a length of zero there is nothing to divide by, so the stored number is taken as
    // seconds both ways: 0.02 reads as 20 ms, and -30 ms is stored as -0.03.
    inspector->setStepSeconds (0.0);
    setParameter ("arpStepHTiming_6", 0.02f);
    inspector->refreshFromSelection();
    EXPECT_EQ (inspector->getDisplayedText (FocusLane::humanizeTiming), "20.0ms") << "no step length: seconds";
    slider.setValue (-30.0, juce::sendNotificationSync);
    EXPECT_NEAR (native ("arpStepHTiming_6"), -0.03f, 1.0e-6f);
}
} // namespace
