// The macro lanes as a player moves them: a drag, a wheel step or a reset is one host gesture, the
// drag's scale, the ring's easing and the lane names.
#include "ui/performance/PerformanceMacroLanes.h"

#include "support/GestureCounter.h"
#include "support/SilentProcessor.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Performance;
using OMBRIX::Testing::GestureCounter;

// Puts eight macro parameters behind a value tree state, so the lanes can be driven without a full
// synth. Lanes count from 0 and parameter ids from 1: lane 0 is MACRO1 and lane 7 is MACRO8.
struct MacroHost : OMBRIX::Testing::SilentProcessor
{
    MacroHost() : SilentProcessor ("macros"), state (*this, nullptr, "PARAMS", layout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        // MACRO3 alone rests at 0.3, so a reset of lane 2 to its default can be told from a reset
        // to 0.
        for (int i = 1; i <= 8; ++i)
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "MACRO" + juce::String (i), 1 }, "Macro " + juce::String (i),
                                                                juce::NormalisableRange<float> (0.0f, 1.0f), i == 3 ? 0.3f : 0.0f));
        return l;
    }

    float value (int lane) { return state.getRawParameterValue ("MACRO" + juce::String (lane + 1))->load(); }
    // Dereferences the lookup, so the lane must stay within 0 to 7: an unknown id gives a null
    // pointer.
    juce::RangedAudioParameter& parameter (int lane) { return *state.getParameter ("MACRO" + juce::String (lane + 1)); }

    juce::AudioProcessorValueTreeState state;
};

TEST (PerformanceMacroLanes, ADragIsOneGestureAt620PixelsPerUnitOr2200WithShift)
{
    MacroHost host;
    PerformanceMacroLanes lanes (host.state);
    GestureCounter gestures (host.parameter (0));

    lanes.press (0, 500.0f);
    EXPECT_EQ (lanes.getDraggedLane(), 0);
    // Up is towards smaller y: 310 px of travel at 620 px per unit gives 0.5.
    lanes.drag (500.0f - 310.0f, false);
    EXPECT_NEAR (host.value (0), 0.5f, 1.0e-5f);
    EXPECT_FLOAT_EQ (lanes.getShownValue (0), 0.5f) << "the ring snaps while dragged";
    lanes.drag (500.0f - 2000.0f, false);
    EXPECT_FLOAT_EQ (host.value (0), 1.0f) << "held at the end";
    // The travel counts from the press, not from the end stop: 1100 / 2200 = 0.5 above the
    // starting 0. Counted back from the held 1.0, the 900 px down from the last position would
    // leave about 0.59.
    lanes.drag (500.0f - 1100.0f, true);
    EXPECT_NEAR (host.value (0), 0.5f, 1.0e-5f) << "Shift: 2200 px per unit";
    lanes.release();
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (lanes.getDraggedLane(), -1);
    EXPECT_FALSE (lanes.isGestureOpen());
}

TEST (PerformanceMacroLanes, WheelAndResetAreCompleteGesturesAndASecondLaneEndsTheFirst)
{
    MacroHost host;
    PerformanceMacroLanes lanes (host.state);
    GestureCounter first (host.parameter (1)), third (host.parameter (2));

    // The steps add up on one lane: 0 + 0.16 = 0.16, then 0.16 + 0.045 = 0.205, then 0.205 - 0.085
    // = 0.12.
    lanes.wheel (1, 1.0f, false, true);
    EXPECT_NEAR (host.value (1), 0.16f, 1.0e-5f) << "Ctrl: 0.16 per unit";
    lanes.wheel (1, 1.0f, true, false);
    EXPECT_NEAR (host.value (1), 0.205f, 1.0e-5f) << "Shift: 0.045";
    lanes.wheel (1, -1.0f, false, false);
    EXPECT_NEAR (host.value (1), 0.12f, 1.0e-5f) << "plain: 0.085";
    EXPECT_EQ (first.begins, 3);
    EXPECT_EQ (first.ends, 3);

    // Sets the value without a gesture, so the counter still stands at 0 when the reset opens its
    // own.
    host.parameter (2).setValueNotifyingHost (0.9f);
    lanes.reset (2);
    EXPECT_NEAR (host.value (2), 0.3f, 1.0e-5f) << "the parameter's default";
    EXPECT_EQ (third.begins, 1);
    EXPECT_EQ (third.ends, 1);

    lanes.press (1, 300.0f);
    lanes.press (2, 300.0f);
    EXPECT_EQ (first.ends, 4) << "the first lane's gesture ends before the second begins";
    EXPECT_EQ (third.begins, 2);
    lanes.endOpenGesture();
    EXPECT_EQ (third.ends, 2);
    EXPECT_FALSE (lanes.isGestureOpen());
}

TEST (PerformanceMacroLanes, RingsEaseTowardsTheParameterAndSnapAfterANewSound)
{
    MacroHost host;
    PerformanceMacroLanes lanes (host.state);
    // Shows the resting 0 first, so the next update measures a single easing step: 0.34 of the gap
    // from 0 to 1.
    lanes.updateDisplay();
    host.parameter (4).setValueNotifyingHost (1.0f);
    lanes.updateDisplay();
    EXPECT_NEAR (lanes.getShownValue (4), 0.34f, 1.0e-5f);
    EXPECT_NEAR (lanes.getVelocity (4), 30.0f, 1.0e-4f);
    lanes.snapNext();
    lanes.updateDisplay();
    EXPECT_FLOAT_EQ (lanes.getShownValue (4), 1.0f);
}

TEST (PerformanceMacroLanes, LanesAreNamedByTheirLabelInUpperCaseElseByDefault)
{
    MacroHost host;
    PerformanceMacroLanes lanes (host.state);
    // The labels are properties of the state tree itself, numbered like the parameters, so lane 1
    // reads MACRO2_LABEL.
    host.state.state.setProperty ("MACRO2_LABEL", "bass", nullptr);
    host.state.state.setProperty ("MACRO3_LABEL", "   ", nullptr);
    EXPECT_EQ (lanes.label (0), "EVOLUTION");
    EXPECT_EQ (lanes.label (1), "BASS");
    EXPECT_EQ (lanes.label (2), "ENERGY") << "blanks give the default";
    // Lanes 8 and 9 lie past the last one and get a generic name and a 0 instead of a failure.
    EXPECT_EQ (lanes.label (8), "MACRO");
    EXPECT_EQ (lanes.parameterValue (9), 0.0f);
}

TEST (PerformanceMacroLanes, GoingAwayMidDragClosesTheGesture)
{
    MacroHost host;
    // Declared outside the inner block so that it outlives the lanes and hears the gesture end as
    // they are destroyed; no release() is called.
    GestureCounter gestures (host.parameter (7));
    {
        PerformanceMacroLanes lanes (host.state);
        lanes.press (7, 400.0f);
        lanes.drag (380.0f, false);
    }
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}
} // namespace
