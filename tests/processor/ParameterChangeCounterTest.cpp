// The parameter change counter: every way a parameter changes moves it, and
// it moves only once the value the snapshot reads is stored, which is what
// lets a block that sees no movement keep the settings it has.
#include <gtest/gtest.h>

#include "processor/ParameterChangeCounter.h"
#include "processor/TarnwickAudioProcessor.h"

#include <functional>

using namespace OMBRIX::Processor;

namespace
{
/** A processor listener like the counter, recording the raw value the tree holds when it is called. */
struct ValueAtChange : public ParameterChangeCounter
{
    ValueAtChange (TarnwickAudioProcessor& p, const char* id) : raw (p.parameters.getRawParameterValue (id)) {}

    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int index, float value) override
    {
        seen = raw->load();
        ParameterChangeCounter::audioProcessorParameterChanged (processor, index, value);
    }

    const std::atomic<float>* raw;
    float seen = -1.0f;
};
} // namespace

TEST (ParameterChangeCounter, MovesForEveryKindOfChangeAfterTheValueIsStored)
{
    TarnwickAudioProcessor processor;
    auto* cutoff = processor.parameters.getParameter ("FILTER1_CUTOFF");
    ASSERT_NE (cutoff, nullptr);

    juce::MemoryBlock savedAt440;
    cutoff->setValueNotifyingHost (cutoff->convertTo0to1 (440.0f));
    processor.getStateInformation (savedAt440);

    ValueAtChange counter (processor, "FILTER1_CUTOFF");
    processor.addListener (&counter);

    struct Case
    {
        const char* description;
        std::function<void()> change;
        float expected;
    };

    const Case cases[] = {
        { "the host sets it", [&]
          { cutoff->setValueNotifyingHost (cutoff->convertTo0to1 (900.0f)); },
          900.0f },
        { "the tree's value property is written", [&]
          { processor.parameters.state.getChildWithProperty ("id", "FILTER1_CUTOFF").setProperty ("value", 2000.0f, nullptr); },
          2000.0f },
        { "a saved state is restored", [&]
          { processor.setStateInformation (savedAt440.getData(), (int) savedAt440.getSize()); },
          440.0f },
    };

    for (const auto& c : cases)
    {
        const auto before = counter.getCount();
        counter.seen = -1.0f;
        c.change();
        EXPECT_GT (counter.getCount(), before) << c.description;
        EXPECT_NEAR (counter.seen, c.expected, 0.01f) << c.description << ": the value is stored before the count moves";
    }

    processor.removeListener (&counter);
}
