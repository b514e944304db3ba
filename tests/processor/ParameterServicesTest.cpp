// The parameter services: the on-test of a parameter by its plain value, the
// two setters from a plain value and what each tells the host (the clamped
// setter only a real change, the notifying one always), and the recursive id
// search in a value tree.
#include <gtest/gtest.h>

#include "processor/ParameterServices.h"
#include "processor/TarnwickAudioProcessor.h"

#include <map>

using namespace OMBRIX::Processor;

namespace
{
// The processor's own parameters: a switch, a choice at index 1, a float at 0.5 and the int table slot.
struct ServicesHost : juce::AudioProcessorListener
{
    ServicesHost() { processor.addListener (this); }
    ~ServicesHost() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++hostNotifications[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    TarnwickAudioProcessor processor;
    juce::AudioProcessorValueTreeState& parameters = processor.parameters;
    /** Host notifications per parameter index. */
    std::map<int, int> hostNotifications;

    int notificationsOf (const juce::AudioProcessorParameter* parameter) { return hostNotifications[parameter->getParameterIndex()]; }
};
} // namespace

TEST (ParameterServices, AParameterIsOnAboveHalfItsPlainValue)
{
    ServicesHost host;
    host.parameters.getParameter ("osc1_forge_mode")->setValueNotifyingHost (1.0f);

    for (const auto& [id, expected] : { std::pair<const char*, bool> { "osc1_forge_mode", true }, { "osc2_forge_mode", false }, { "OSC1_ENGINE_TYPE", true }, { "OSC1_WT_POSITION", false }, { "OSC1_WT_TABLE", true }, { "NOT_THERE", false } })
        EXPECT_EQ (isParameterOn (host.parameters, id), expected) << id;
}

TEST (ParameterServices, TheClampedSetterTellsTheHostOnlyOfARealChange)
{
    ServicesHost host;
    auto* slot = host.parameters.getParameter ("OSC1_WT_TABLE");

    setParameterValueClamped (host.parameters, "OSC1_WT_TABLE", 10000.0f);
    EXPECT_EQ (slot->convertFrom0to1 (slot->getValue()), 4096.0f) << "a value beyond the end sets the end";
    EXPECT_EQ (host.notificationsOf (slot), 1);

    setParameterValueClamped (host.parameters, "OSC1_WT_TABLE", 4096.0f);
    EXPECT_EQ (host.notificationsOf (slot), 1) << "the same value sends nothing";

    auto* level = host.parameters.getParameter ("OSC1_WT_POSITION");
    setParameterValueClamped (host.parameters, "OSC1_WT_POSITION", 0.5f + 1.0e-7f);
    EXPECT_EQ (host.notificationsOf (level), 0) << "a change of 1e-7 sends nothing";

    setParameterValueNotifying (level, 0.5f);
    EXPECT_EQ (host.notificationsOf (level), 1) << "the notifying setter always tells the host";

    setParameterValueNotifying (level, -3.0f);
    EXPECT_EQ (level->getValue(), 0.0f);
    setParameterValueNotifying (nullptr, 1.0f);
    setParameterValueClamped (host.parameters, "NOT_THERE", 1.0f);
    EXPECT_EQ (host.notificationsOf (level), 2);
}

TEST (ParameterServices, TreeSearchFindsIdsByTypeIdPropertyOrPropertyName)
{
    juce::ValueTree root ("ROOT");
    juce::ValueTree child ("CHILD");
    juce::ValueTree grandchild ("GRANDCHILD");
    grandchild.setProperty ("ID", "deep-one", nullptr);
    child.setProperty ("id", "shallow", nullptr);
    child.setProperty ("OSC1_WT_STABLE_ID", "x", nullptr);
    child.appendChild (grandchild, nullptr);
    root.appendChild (child, nullptr);

    for (const auto& [id, expected] : { std::pair<const char*, bool> { "deep-one", true }, { "GRANDCHILD", true }, { "ROOT", true }, { "shallow", true }, { "OSC1_WT_STABLE_ID", true }, { "nowhere", false }, { "", false } })
        EXPECT_EQ (valueTreeHasId (root, id), expected) << id;

    EXPECT_FALSE (valueTreeHasId (juce::ValueTree(), "ROOT"));
}
