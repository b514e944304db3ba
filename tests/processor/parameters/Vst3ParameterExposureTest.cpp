// The parameters as a VST3 host sees them: the 2219 layout parameters come
// first and in order, followed only by what JUCE's VST3 wrapper adds (its
// bypass and the MIDI-controller parameters through which VST3 delivers
// controllers, pitch wheel and mod wheel). Every VST3 parameter id must be
// unique, or a host would automate or restore the wrong parameter.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/parameters/ParameterConstants.h"
#include "support/Vst3TestHost.h"

#include <set>

using namespace OMBRIX::Parameters;

using namespace ParameterLayoutExpectations;

namespace
{
using VstParamId = uint32_t;

/** The wrapper's fixed bypass id ('byps'). */
constexpr VstParamId kWrapperBypassId = 0x62797073;

/** The wrapper's MIDI-controller parameters: 16 channels of 130 controllers from 'mdm\0'. */
constexpr VstParamId kWrapperControllerIdStart = 0x6d636d00;
constexpr VstParamId kWrapperControllerCount = 16 * 130;

bool isWrapperControllerId (VstParamId id)
{
    return id >= kWrapperControllerIdStart && id < kWrapperControllerIdStart + kWrapperControllerCount;
}

/** The VST3 id the wrapper derives from a parameter id: its string hash without the sign bit. */
VstParamId vst3IdFor (const juce::String& parameterId)
{
    return (VstParamId) parameterId.hashCode() & 0x7fffffffu;
}

VstParamId hostedId (juce::AudioProcessorParameter& parameter)
{
    auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
    return hosted == nullptr ? 0u : (VstParamId) hosted->getParameterID().getLargeIntValue();
}

class Vst3ParameterExposure : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        juce::String error;
        plugin = OMBRIX::Testing::loadOmbrixVst3 (44100.0, 512, error).release();
        loadError = error;
    }

    static void TearDownTestSuite()
    {
        delete plugin;
        plugin = nullptr;
        OMBRIX::Testing::pumpMessages (20);
    }

    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr) << loadError;
    }

    static inline juce::AudioPluginInstance* plugin = nullptr;
    static inline juce::String loadError;
};
} // namespace

TEST_F (Vst3ParameterExposure, LayoutParametersComeFirstInOrder)
{
    const auto& parameters = plugin->getParameters();
    ASSERT_GE (parameters.size(), kNumLayoutParameters);

    for (int i = 0; i < kNumLayoutParameters; ++i)
    {
        auto& parameter = *parameters[i];
        const auto& expected = *layout()[(size_t) i];

        EXPECT_EQ (parameter.getName (1024), expected.getName (1024)) << "position " << i;
        EXPECT_EQ (hostedId (parameter), vst3IdFor (expected.getParameterID())) << expected.getParameterID();
        EXPECT_TRUE (parameter.isAutomatable()) << expected.getParameterID();
        EXPECT_NEAR (parameter.getDefaultValue(), expected.getDefaultValue(), 1.0e-6f) << expected.getParameterID();
    }
}

TEST_F (Vst3ParameterExposure, OnlyTheWrapperBypassAndControllersFollow)
{
    const auto& parameters = plugin->getParameters();
    ASSERT_EQ (parameters.size(), kNumLayoutParameters + 1 + (int) kWrapperControllerCount);

    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    EXPECT_EQ (plugin->getBypassParameter(), parameters[kNumLayoutParameters]);
    EXPECT_EQ (hostedId (*parameters[kNumLayoutParameters]), kWrapperBypassId);

    // the MIDI-controller emulation is on: one parameter per channel and controller
    std::set<VstParamId> controllerIds;

    for (int i = kNumLayoutParameters + 1; i < parameters.size(); ++i)
    {
        const auto id = hostedId (*parameters[i]);
        EXPECT_TRUE (isWrapperControllerId (id)) << "unexpected parameter " << parameters[i]->getName (64);
        controllerIds.insert (id);
    }

    EXPECT_EQ (controllerIds.size(), (size_t) kWrapperControllerCount);
}

TEST_F (Vst3ParameterExposure, EveryVst3IdIsUniqueAndClearOfTheWrapperIds)
{
    std::set<VstParamId> ids;

    for (auto* parameter : plugin->getParameters())
        EXPECT_TRUE (ids.insert (hostedId (*parameter)).second) << "duplicate VST3 id for " << parameter->getName (64);

    for (int i = 0; i < kNumLayoutParameters; ++i)
    {
        const auto id = hostedId (*plugin->getParameters()[i]);
        EXPECT_NE (id, kWrapperBypassId) << idAt (i);
        EXPECT_FALSE (isWrapperControllerId (id)) << idAt (i);
    }
}

TEST_F (Vst3ParameterExposure, ReopenedProjectFindsValuesUnderTheSameIds)
{
    // a host writes a few parameters across the layout, saves, and restores into a new instance
    const std::pair<const char*, float> writes[] = {
        { "OSC1_ENGINE_TYPE", 1.0f },
        { "MOD1_DEPTH", 0.75f },
        { "vavavovuz_4_reverb_mix", 0.3f },
        { "MASTER_LEVEL", 0.5f },
        { "vavavovuz_7_oeq_output", 0.25f },
        { "MOD32_FL_DST", 1.0f },
    };

    auto& parameters = plugin->getParameters();

    for (const auto& [id, value] : writes)
        parameters[positionOf (id)]->setValueNotifyingHost (value);

    OMBRIX::Testing::pumpMessages (50);

    juce::MemoryBlock projectState;
    plugin->getStateInformation (projectState);

    for (const auto& [id, value] : writes)
        parameters[positionOf (id)]->setValueNotifyingHost (layout()[(size_t) positionOf (id)]->getDefaultValue());

    juce::String error;
    auto reopened = OMBRIX::Testing::loadOmbrixVst3 (44100.0, 512, error);
    ASSERT_NE (reopened, nullptr) << error;
    reopened->setStateInformation (projectState.getData(), (int) projectState.getSize());
    OMBRIX::Testing::pumpMessages (50);

    for (const auto& [id, value] : writes)
    {
        auto& parameter = *reopened->getParameters()[positionOf (id)];
        EXPECT_EQ (hostedId (parameter), vst3IdFor (id)) << id;
        EXPECT_NEAR (parameter.getValue(), find (id)->convertTo0to1 (find (id)->convertFrom0to1 (value)), 1.0e-5f) << id;
    }

    reopened.reset();
    OMBRIX::Testing::pumpMessages (20);
}
