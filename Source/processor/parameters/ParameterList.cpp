/*
    Creation of the four parameter kinds for the layout builder.
*/
#include "processor/parameters/ParameterList.h"

namespace
{
juce::ParameterID makeParameterId (const juce::String& id)
{
    return { id, 0 };
}
} // namespace

void addFloatParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                        const RangeSpec& range, float defaultValue)
{
    list.push_back (std::make_unique<juce::AudioParameterFloat> (makeParameterId (id), name,
                                                                 range.toNormalisableRange(), defaultValue));
}

void addIntParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                      int minimum, int maximum, int defaultValue)
{
    list.push_back (std::make_unique<juce::AudioParameterInt> (makeParameterId (id), name, minimum, maximum, defaultValue));
}

void addChoiceParameter (ParameterList& list, const juce::String& id, const juce::String& name,
                         const juce::StringArray& choices, int defaultIndex)
{
    list.push_back (std::make_unique<juce::AudioParameterChoice> (makeParameterId (id), name, choices, defaultIndex));
}

void addBoolParameter (ParameterList& list, const juce::String& id, const juce::String& name, bool defaultOn)
{
    list.push_back (std::make_unique<juce::AudioParameterBool> (makeParameterId (id), name, defaultOn));
}
