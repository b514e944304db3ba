// The processor's reactions to parameter and state-property changes: the
// first table notification only records the index, a later new index turns
// the Forge mode off, an MSEG switch installs the default shape, and a change
// delivered off the message thread waits for the message thread.
#include <gtest/gtest.h>

#include <array>

#include "processor/TarnwickAudioProcessor.h"

#include <thread>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
class ParameterChangeReactions : public ::testing::Test
{
protected:
    float plain (const juce::String& id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    void setPlain (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void setPlainOnAnotherThread (const juce::String& id, float value)
    {
        std::thread host ([&]
                          { setPlain (id, value); });
        host.join();
    }

    bool isMutated (const char* key) const { return (bool) processor.parameters.state.getProperty (key, true); }

    TarnwickAudioProcessor processor;
};
} // namespace

TEST_F (ParameterChangeReactions, TheFirstTableChangeOnlyRecordsTheIndex)
{
    setPlain ("osc1_forge_mode", 1.0f);
    processor.parameters.state.setProperty ("OSC1_IS_MUTATED", true, nullptr);

    setPlain ("OSC1_WT_TABLE", 3.0f);
    EXPECT_GT (plain ("osc1_forge_mode"), 0.5f);
    EXPECT_TRUE (isMutated ("OSC1_IS_MUTATED"));

    setPlain ("OSC1_WT_TABLE", 5.0f);
    EXPECT_LT (plain ("osc1_forge_mode"), 0.5f);
    EXPECT_FALSE (isMutated ("OSC1_IS_MUTATED"));
}

TEST_F (ParameterChangeReactions, ANewTableOnOscillator2ClearsItsForgeModeAndMutation)
{
    setPlain ("OSC2_WT_TABLE", 2.0f);
    setPlain ("osc1_forge_mode", 1.0f);
    setPlain ("osc2_forge_mode", 1.0f);
    processor.parameters.state.setProperty ("OSC2_IS_MUTATED", true, nullptr);

    setPlain ("OSC2_WT_TABLE", 7.0f);

    EXPECT_LT (plain ("osc2_forge_mode"), 0.5f);
    EXPECT_FALSE (isMutated ("OSC2_IS_MUTATED"));
    EXPECT_GT (plain ("osc1_forge_mode"), 0.5f); // the other oscillator is untouched
}

TEST_F (ParameterChangeReactions, ARouteParameterIsTakenByItsRouteEntry)
{
    setPlain ("MOD3_DEPTH", 0.4f);

    FxLaneRegistry::ReaderCopies copies;
    const auto view = processor.getFxRack().getFxLaneRegistry().readRouteBinding (2, copies);
    ASSERT_TRUE (view.live);
    EXPECT_NEAR (view.values.depth, 0.4f, 1.0e-5f);
}

TEST_F (ParameterChangeReactions, EveryEnvelopeStartsWithTheDefaultShapeAndSwitchingKeepsIt)
{
    // Construction gives all four envelopes the default shape, and the sound
    // carries it, so an envelope in MSEG mode plays from the first note.
    for (int envelope = 0; envelope < 4; ++envelope)
    {
        ASSERT_NE (processor.getMsegShapes().getMsegPoints (envelope), nullptr) << envelope;
        EXPECT_EQ (processor.getMsegShapes().getMsegPoints (envelope)->size(), 3u);
        EXPECT_EQ (processor.getMsegShapes().getMsegSegmentShapes (envelope)->size(), 2u);
        EXPECT_EQ (processor.getMsegShapes().getMsegJson (envelope),
                   processor.parameters.state.getProperty (std::array<const char*, 4> { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" }[(size_t) envelope]).toString());
    }

    const auto points = processor.getMsegShapes().getMsegPoints (1);
    setPlain ("FILTER_MODE_SWITCH", 0.0f);
    setPlain ("FILTER_MODE_SWITCH", 1.0f);
    EXPECT_EQ (processor.getMsegShapes().getMsegPoints (1), points); // a usable shape is kept
}

TEST_F (ParameterChangeReactions, ChangesFromAnotherThreadWaitForTheMessageThread)
{
    setPlain ("OSC1_WT_TABLE", 2.0f);
    setPlain ("osc1_forge_mode", 1.0f);

    setPlainOnAnotherThread ("OSC1_WT_TABLE", 9.0f);

    EXPECT_GT (plain ("osc1_forge_mode"), 0.5f);

    processor.applyPendingParameterReactions();

    EXPECT_LT (plain ("osc1_forge_mode"), 0.5f);
}

TEST_F (ParameterChangeReactions, RouteEntriesFollowHostAutomationOnAnyThread)
{
    setPlainOnAnotherThread ("MOD9_SRC", 4.0f);

    FxLaneRegistry::ReaderCopies copies;
    const auto view = processor.getFxRack().getFxLaneRegistry().readRouteBinding (8, copies);
    ASSERT_TRUE (view.live);
    EXPECT_EQ (view.values.source, 4);
}
