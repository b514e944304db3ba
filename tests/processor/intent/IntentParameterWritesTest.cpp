// Live parameter writes of the intent transactions: each write is one host
// gesture whose read-back is proved within the parameter's tolerance, and
// the running report and its text say exactly what changed and what failed.
#include <gtest/gtest.h>

#include "processor/intent/IntentParameterWrites.h"
#include "processor/state/TreeStateOwner.h"

using namespace ombrix::intent;

namespace
{
// A choice-like parameter (0..12, interval 1) whose host stores each index a little off, as a host that
// quantises automation may: it reads back the index plus the drift.
class DriftingChoice : public juce::RangedAudioParameter
{
public:
    // driftToUse is given in plain steps of the 0..12 range, not in 0..1 units; setValue() does
    // the conversion.
    explicit DriftingChoice (float driftToUse)
        : juce::RangedAudioParameter (juce::ParameterID { "DRIFTING", 1 }, "Drifting"), drift (driftToUse)
    {
        // Steps of one, but read back as stored, so the drift is seen.
        range.interval = 1.0f;
    }

    float getValue() const override { return value; }
    // The drift is added on the normalised scale, so it is divided by the twelve steps: a write of
    // 6 with a drift of 0.6 stores 0.5 + 0.05 = 0.55 and reads back as 6.6. The clamp swallows a
    // drift past either end of the range, so a value under test must lie far enough inside it.
    void setValue (float newValue) override { value = juce::jlimit (0.0f, 1.0f, newValue + drift / 12.0f); }
    float getDefaultValue() const override { return 0.0f; }
    float getValueForText (const juce::String& text) const override { return text.getFloatValue(); }
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

private:
    // The last function is the snap, and it hands the value back unrounded. With the usual snap to
    // the interval, 6.6 would read back as 7 and the size of the drift would be lost.
    juce::NormalisableRange<float> range { 0.0f, 12.0f, [] (float start, float end, float normalised)
                                           { return start + normalised * (end - start); },
                                           [] (float start, float end, float plain)
                                           { return (plain - start) / (end - start); },
                                           [] (float, float, float plain)
                                           { return plain; } };
    const float drift;
    float value = 0.0f;
};

juce::AudioProcessorValueTreeState::ParameterLayout writeLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> ("LEVEL", "Level", 0.0f, 1.0f, 0.5f));
    // Five entries make the plain range 0..4, which is why the write of 9 further down ends at 4.
    layout.add (std::make_unique<juce::AudioParameterChoice> ("TYPE", "Type", juce::StringArray { "A", "B", "C", "D", "E" }, 0));
    layout.add (std::make_unique<juce::AudioParameterBool> ("SWITCH", "Switch", false));

    // P0 to P10 are eleven parameters, one more than the report text lists, so that the cut after
    // ten can be seen.
    for (int i = 0; i < 11; ++i)
        layout.add (std::make_unique<juce::AudioParameterFloat> ("P" + juce::String (i), "P" + juce::String (i), 0.0f, 1.0f, 0.0f));

    return layout;
}

struct GestureCount : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int begins = 0, ends = 0;
};

struct IntentParameterWrites : ::testing::Test
{
    // The owner must be declared before the reference below, which binds to its state.
    OMBRIX::Testing::TreeOwner owner { writeLayout() };
    juce::AudioProcessorValueTreeState& parameters = owner.state;
    // The results of a test's writes add up in here. gtest builds a new fixture for each test, so
    // each one starts with an empty report.
    IntentApplyReport report;
};
} // namespace

TEST_F (IntentParameterWrites, AWriteIsOneGestureAndItsLineSaysWhatChanged)
{
    GestureCount gestures;
    parameters.getParameter ("LEVEL")->addListener (&gestures);

    EXPECT_TRUE (writeAndVerifyParameter (parameters, "LEVEL", 0.25f, report));
    // The counts are read before LEVEL is written a second time, so they belong to this one write.
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_FLOAT_EQ (parameters.getRawParameterValue ("LEVEL")->load(), 0.25f);

    // The value it already holds: counted and verified, but no change.
    EXPECT_TRUE (writeAndVerifyParameter (parameters, "LEVEL", 0.25f, report));

    // Out of range: clamped to the range first.
    EXPECT_TRUE (writeAndVerifyParameter (parameters, "TYPE", 9.0f, report));
    EXPECT_TRUE (writeAndVerifyParameter (parameters, "SWITCH", 1.0f, report));

    // Four calls and four read-backs that held; the second LEVEL write counts in both although it
    // changed nothing.
    EXPECT_EQ (report.attempted, 4);
    EXPECT_EQ (report.verified, 4);
    // The lines come in call order, with plain values to six decimals. TYPE was asked for 9 and
    // shows the clamped 4, the value that was really set.
    EXPECT_EQ (report.verifiedChanges, juce::StringArray ({ "LEVEL: 0.500000 -> 0.250000", "LEVEL: already 0.250000",
                                                            "TYPE: 0.000000 -> 4.000000", "SWITCH: 0.000000 -> 1.000000" }));
    EXPECT_EQ (report.changedIds, juce::StringArray ({ "LEVEL", "TYPE", "SWITCH" })) << "each once; the unchanged write not";
    EXPECT_TRUE (report.failedIds.isEmpty());
    // The listener is a local and dies before the fixture's parameters do, so it has to be taken
    // off here.
    parameters.getParameter ("LEVEL")->removeListener (&gestures);
}

TEST_F (IntentParameterWrites, AMissingParameterAndAReadBackOutsideTheToleranceFail)
{
    EXPECT_FALSE (writeAndVerifyParameter (parameters, "NOPE", 1.0f, report));
    // The repeat separates the two tallies: both calls count as attempts, but the id enters
    // failedIds once.
    EXPECT_FALSE (writeAndVerifyParameter (parameters, "NOPE", 1.0f, report));
    EXPECT_EQ (report.attempted, 2) << "attempts are counted before anything is checked";
    EXPECT_EQ (report.verified, 0);
    EXPECT_EQ (report.failedIds, juce::StringArray ({ "NOPE" }));
    EXPECT_EQ (report.firstFailure, "APVTS parameter is missing or is not a RangedAudioParameter: NOPE");

    float value = 0.0f;
    juce::String error;
    // A plain read of an unknown id fails with the same text that a write records.
    EXPECT_FALSE (readLiveParameterValue (parameters, "NOPE", value, error));
    EXPECT_EQ (error, report.firstFailure);
    ASSERT_TRUE (readLiveParameterValue (parameters, "TYPE", value, error));
    EXPECT_EQ (value, 0.0f);
}

TEST (IntentParameterWritesTolerance, AChoiceReadBackWithinHalfAStepPasses)
{
    const struct
    {
        // The rows lie around half of the interval of 1. Written as 6, they read back as 6.0, 6.4,
        // 5.55 and 6.6, so the last one alone is more than 0.5 away.
        float drift;
        bool verified;
    } cases[] = { { 0.0f, true }, { 0.4f, true }, { -0.45f, true }, { 0.6f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drift);
        // The drift is fixed when the parameter is built, so each row needs a layout and a tree of
        // its own.
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<DriftingChoice> (c.drift));
        OMBRIX::Testing::TreeOwner owner { std::move (layout) };
        IntentApplyReport report;

        // Six is the middle of the range, so none of the drifts reaches the clamp in setValue().
        EXPECT_EQ (writeAndVerifyParameter (owner.state, "DRIFTING", 6.0f, report), c.verified);

        if (! c.verified)
        {
            EXPECT_EQ (report.firstFailure, "DRIFTING expected 6.000000, actual 6.600000");
        }
    }
}

TEST_F (IntentParameterWrites, TheReportTextListsTheFirstTenChangesAndEveryFailure)
{
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE (writeAndVerifyParameter (parameters, "P" + juce::String (i), 0.5f, report));

    // The result is ignored because the failure itself is wanted: it brings the attempts to 12
    // against 11 verified.
    writeAndVerifyParameter (parameters, "GONE", 0.5f, report);
    // The flags and skip reasons are set by hand, as just their wording is under test here.
    // reverbCleared keeps its default, so the line shows both spellings, true and false.
    report.projectionApplied = true;
    report.delayCleared = true;
    report.skipped.add ("candidate missing ATTACK");
    report.skipped.add ("unchanged live value DECAY");

    // Text that is already there must survive, which shows that the report is appended.
    juce::String text ("before\n");
    formatIntentApplyReport (text, "Intent live APVTS preview report:", report);

    juce::String expected ("before\n"
                           "Intent live APVTS preview report:\n"
                           "attempted parameter writes: 12\n"
                           "verified parameter writes: 11\n"
                           "first verified changes:\n");

    for (int i = 0; i < 10; ++i)
        expected << "  P" << i << ": 0.000000 -> 0.500000\n";

    expected << "first failed parameter: APVTS parameter is missing or is not a RangedAudioParameter: GONE\n"
                "failed parameter ids: GONE\n"
                "vavavovuz projection applied: true; delayCleared=true; reverbCleared=false\n"
                "skipped: candidate missing ATTACK | unchanged live value DECAY\n";

    EXPECT_EQ (text, expected);
    // The search is unambiguous: P1 is followed by a colon in its line, so "P10" could come from
    // the eleventh write alone.
    EXPECT_FALSE (text.contains ("P10")) << "the eleventh change is not listed";

    // An empty report: the counts alone.
    juce::String empty;
    // Sections with nothing to say are left out whole, the projection line included, and no empty
    // headings remain.
    formatIntentApplyReport (empty, "H", {});
    EXPECT_EQ (empty, "H\nattempted parameter writes: 0\nverified parameter writes: 0\n");
}
