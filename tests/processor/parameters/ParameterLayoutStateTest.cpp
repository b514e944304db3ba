// A host that saves its project and reopens it must find every parameter by
// the same id: all 2219 values go through the processor's host state blob
// and come back, each to the parameter with its id.
#include "processor/TarnwickAudioProcessor.h"
#include "engine/parameters/ParameterConstants.h"

#include <gtest/gtest.h>

#include <map>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Parameters;

namespace
{
/** A normalised value for the parameter at this position that is not its default and differs
        between neighbouring parameters, so a value landing on the wrong id shows. */
float nonDefaultValueFor (const juce::RangedAudioParameter& parameter, int position)
{
    const auto defaultValue = parameter.getDefaultValue();
    const auto spread = (float) ((position * 37) % 89 + 5) / 100.0f; // 0.05 .. 0.93

    for (const float candidate : { spread, 1.0f - spread, 1.0f, 0.0f })
    {
        const auto snapped = parameter.convertTo0to1 (parameter.convertFrom0to1 (candidate));

        if (std::abs (snapped - defaultValue) > 1.0e-4f)
            return snapped;
    }

    ADD_FAILURE() << "no non-default value for " << parameter.getParameterID();
    return defaultValue;
}

std::map<juce::String, float> setEveryParameterAwayFromItsDefault (TarnwickAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);

        if (parameter == nullptr)
        {
            ADD_FAILURE() << "parameter " << i << " is not ranged";
            continue;
        }

        parameter->setValueNotifyingHost (nonDefaultValueFor (*parameter, i));
        values[parameter->getParameterID()] = parameter->getValue();
    }

    return values;
}
} // namespace

TEST (ParameterLayoutState, AllValuesRoundTripThroughTheHostStateById)
{
    juce::MemoryBlock hostState;
    std::map<juce::String, float> savedValues;

    {
        TarnwickAudioProcessor original;
        savedValues = setEveryParameterAwayFromItsDefault (original);
        original.getStateInformation (hostState);
    }

    ASSERT_EQ ((int) savedValues.size(), kNumLayoutParameters);
    ASSERT_GT (hostState.getSize(), 0u);

    TarnwickAudioProcessor reopened;
    reopened.setStateInformation (hostState.getData(), (int) hostState.getSize());

    int restored = 0;

    for (auto* parameter : reopened.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);

        const auto id = ranged->getParameterID();
        const auto saved = savedValues.find (id);
        ASSERT_NE (saved, savedValues.end()) << id;

        EXPECT_NEAR (ranged->getValue(), saved->second, 1.0e-5f) << id;
        EXPECT_GT (std::abs (ranged->getValue() - ranged->getDefaultValue()), 1.0e-5f) << id << " came back at its default";
        ++restored;
    }

    EXPECT_EQ (restored, kNumLayoutParameters);
}
