// A rung drag: the value each control type gives, host gestures that stay
// paired, a gesture bound to its genome generation, and a Note DNA write
// that never outlives the drag.
#include "ui/performance/genome/GenomeEditGesture.h"

#include "GenomeHost.h"
#include "processor/notedna/NoteDnaController.h"
#include "support/GestureCounter.h"
#include "support/ProcessorFixture.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/performance/genome/GenomeModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace OMBRIX::UI::Genome;
using OMBRIX::Testing::GenomeHost;

// Runs rung drags from begin through applyDelta to end, and checks both the parameter's value and
// the gesture calls the host sees. A drag starts from a model snapshot and a token, the snapshot's
// generation, which every later call must match. The first fixture uses a small host with one
// parameter for each kind of value; the second uses a real processor, where an armed Note DNA
// service takes the writes instead of the host. Closing matters as much as the values: a drag that
// fails, is replaced or is destroyed must not leave anything open.
juce::AudioProcessorValueTreeState::ParameterLayout gestureLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Five choices lie 0.25 apart in normalised terms, so a drag from 0.5 by 0.26 reaches 0.76 and
    // settles on 0.75.
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "CHOICE", 1 }, "Choice",
                                                              juce::StringArray { "A", "B", "C", "D", "E" }, 0));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "BIPOLAR", 1 }, "Bipolar", -1.0f, 1.0f, 0.0f));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "SKEWED", 1 }, "Skewed",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f, 0.0f, 0.3f, true), 0.0f));
    // A float parameter, which does not snap to 0 or 1 by itself, so the clean flip in the cases
    // must come from the gesture.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "TOGGLE", 1 }, "Toggle", 0.0f, 1.0f, 0.0f));
    // Whole numbers from 0 to 10 make a normalised step of 0.1: 0.26 is 2.6 and rounds to 3, or
    // 0.3.
    layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "STEPS", 1 }, "Steps", 0, 10, 0));
    return layout;
}

class GenomeEditGestureOnAHost : public ::testing::Test
{
protected:
    GenomeEditGestureOnAHost()
    {
        // Enabling and priming come first, because every test begins its drags from the snapshot
        // this builds.
        model.setEnabled (true);
        model.prime();
    }

    // Read anew on each call, so after a rebuild it gives the new generation, not the one a
    // running drag started with.
    juce::int64 token() const { return model.getSnapshot().generation; }

    // Declared before the model, which is built on host.state and must be destroyed before it.
    GenomeHost host { { { "CHOICE", "GLOBAL", "stepped_enum" },
                        { "BIPOLAR", "GLOBAL", "bipolar" },
                        { "SKEWED", "GLOBAL", "bipolar" },
                        { "TOGGLE", "GLOBAL", "toggle" },
                        { "STEPS", "GLOBAL", "stepped_int" } },
                      gestureLayout() };
    GenomeModel model { host.state, {}, true };
    juce::Component page;
};

TEST_F (GenomeEditGestureOnAHost, EachControlTypeGivesItsValue)
{
    struct Case
    {
        const char* id;
        float start;
        std::vector<float> offsets;
        float expected; ///< after each offset
    };
    // Start, offset and result are all normalised. BIPOLAR snaps to its centre when close: 0.6 -
    // 0.09 = 0.51 becomes 0.5, but 0.7 is left alone. For SKEWED the closeness is judged on the
    // plain value: 0.6 is about 0.005 on a span of 2 and snaps, while 0.7 is about 0.047 and does
    // not. TOGGLE flips its starting side once, so 0.7 gives 0 for both offsets and 0.2 gives 1
    // even without movement.
    const Case cases[] {
        { "CHOICE", 0.5f, { 0.26f }, 0.75f },
        { "BIPOLAR", 0.6f, { -0.09f }, 0.5f },
        { "BIPOLAR", 0.6f, { 0.1f }, 0.7f },
        { "TOGGLE", 0.7f, { 0.05f, -0.3f }, 0.0f },
        { "TOGGLE", 0.2f, { 0.0f }, 1.0f },
        // A symmetric skew of 0.3 is flat about 0: 0.6 lies 0.1 from the centre, yet within 1% of the span.
        { "SKEWED", 0.5f, { 0.1f }, 0.5f },
        { "SKEWED", 0.5f, { 0.2f }, 0.7f },
        { "STEPS", 0.0f, { 0.26f }, 0.3f },
    };
    ASSERT_TRUE (model.isBuilt()) << model.getLastError();
    for (const auto& c : cases)
    {
        auto* parameter = host.state.getParameter (c.id);
        parameter->setValueNotifyingHost (c.start);
        // With no Note DNA service, the drag writes to the parameter itself.
        GenomeEditGesture gesture (host.state, nullptr);
        ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier (c.id), token(), &page)) << c.id;
        for (auto offset : c.offsets)
        {
            ASSERT_TRUE (gesture.applyDelta (token(), offset)) << c.id;
            EXPECT_NEAR (parameter->getValue(), c.expected, 1.0e-5f) << c.id << " from " << c.start << " by " << offset;
        }
        gesture.end (false);
    }
}

TEST_F (GenomeEditGestureOnAHost, HostGesturesStayPairedAndAStaleTokenEndsIt)
{
    auto* parameter = host.state.getParameter ("BIPOLAR");
    // Declared outside the inner block so that it outlives the gesture and can count the end its
    // destructor sends.
    OMBRIX::Testing::GestureCounter counter (*parameter);
    {
        GenomeEditGesture gesture (host.state, nullptr);
        EXPECT_FALSE (gesture.begin (model.getSnapshot(), juce::Identifier ("BIPOLAR"), token() + 1, &page)) << "a stale token";
        EXPECT_FALSE (gesture.begin (model.getSnapshot(), juce::Identifier ("MISSING"), token(), &page));
        // Refused begins must not reach the host, which would otherwise wait for an end that never
        // comes.
        EXPECT_EQ (counter.begins, 0);

        ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("BIPOLAR"), token(), &page));
        EXPECT_EQ (gesture.currentId().toString(), "BIPOLAR");
        EXPECT_TRUE (gesture.applyDelta (token(), 0.2f));
        const auto before = token();
        model.invalidate();
        ASSERT_TRUE (model.prime());
        EXPECT_EQ (token(), before + 1);
        // The token passed is the current one, yet it differs from the one the drag began with, so
        // the drag closes itself.
        EXPECT_FALSE (gesture.applyDelta (token(), 0.1f)) << "the genome was rebuilt";
        EXPECT_FALSE (gesture.isActive());
        EXPECT_EQ (counter.begins, 1);
        EXPECT_EQ (counter.ends, 1);

        ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("BIPOLAR"), token(), &page));
        // Taken after begin, so the comparison covers just the NaN step.
        const auto value = parameter->getValue();
        EXPECT_FALSE (gesture.applyDelta (token(), std::numeric_limits<float>::quiet_NaN()));
        EXPECT_EQ (parameter->getValue(), value) << "a NaN never reaches the parameter";
        EXPECT_EQ (counter.ends, 2);

        ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("BIPOLAR"), token(), &page));
        // The running drag is ended before the new one opens, hence four begins but three ends at
        // this point.
        ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("BIPOLAR"), token(), &page)) << "begin closes the running one";
        EXPECT_EQ (counter.begins, 4);
        EXPECT_EQ (counter.ends, 3);
    }
    EXPECT_EQ (counter.ends, 4) << "destruction ends the running gesture";
}

class GenomeEditGestureUnderNoteDna : public ProcessorFixture
{
};

TEST_F (GenomeEditGestureUnderNoteDna, WritesTheNoteAndNeverLeavesAWriteRunning)
{
    juce::Component editor, page;
    OMBRIX::UI::NoteDnaInteractionService service (OMBRIX::UI::noteDnaServiceContextOf (*processor), &editor);
    GenomeModel model (processor->parameters, {}, false);
    model.setEnabled (true);
    ASSERT_TRUE (model.prime()) << model.getLastError();
    const auto token = model.getSnapshot().generation;
    auto* mix = processor->parameters.getParameter ("MIX");
    OMBRIX::Testing::GestureCounter counter (*mix);

    // Arming and selecting a note both come before begin, which then opens the drag as a Note DNA
    // write.
    service.toggleWriteArm();
    service.selectNote (60);
    GenomeEditGesture gesture (processor->parameters, &service);
    ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("MIX"), token, &page));
    EXPECT_TRUE (gesture.isNoteDnaMode());
    EXPECT_TRUE (service.writeGesture.isActive());
    EXPECT_TRUE (gesture.applyDelta (token, 0.2f));
    EXPECT_EQ (counter.begins, 0) << "a Note DNA write is no host gesture";

    // The 0.2 applied before is undone as well, which is why note 60 has no locks below.
    EXPECT_FALSE (gesture.applyDelta (token, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE (gesture.isActive());
    EXPECT_FALSE (service.writeGesture.isActive()) << "the write is put back, not left running";
    EXPECT_TRUE (processor->getNoteDnaLockStore().getController().getNoteLocks (60).empty());

    // The same gesture object can begin again after a failed drag.
    ASSERT_TRUE (gesture.begin (model.getSnapshot(), juce::Identifier ("MIX"), token, &page));
    EXPECT_TRUE (gesture.applyDelta (token, 0.3f));
    // Passing true finishes the write, so its lock stays in the store, unlike after the failed
    // drag above.
    gesture.end (true);
    EXPECT_FALSE (service.writeGesture.isActive());
    EXPECT_FALSE (processor->getNoteDnaLockStore().getController().getNoteLocks (60).empty()) << "a finished write keeps its lock";
    EXPECT_EQ (counter.begins, 0);
    EXPECT_EQ (counter.ends, 0);
}
} // namespace
