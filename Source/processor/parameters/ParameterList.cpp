/*
    The specs of the four parameter kinds, and their creation.
*/
#include "processor/parameters/ParameterList.h"

namespace
{
juce::ParameterID makeParameterId (const juce::String& id)
{
    return { id, 0 };
}

ParameterSpec makeSpec (ParameterSpec::Kind kind, const juce::String& id, const juce::String& name)
{
    ParameterSpec spec;
    spec.kind = kind;
    spec.id = id;
    spec.name = name;
    return spec;
}
} // namespace

void addFloatParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                        const RangeSpec& range, float defaultValue)
{
    auto spec = makeSpec (ParameterSpec::Kind::floating, id, name);
    spec.range = range;
    spec.defaultValue = defaultValue;
    list.push_back (std::move (spec));
}

void addIntParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                      int minimum, int maximum, int defaultValue)
{
    auto spec = makeSpec (ParameterSpec::Kind::integer, id, name);
    spec.minimum = minimum;
    spec.maximum = maximum;
    spec.defaultIndex = defaultValue;
    list.push_back (std::move (spec));
}

void addChoiceParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                         const juce::StringArray& choices, int defaultIndex)
{
    auto spec = makeSpec (ParameterSpec::Kind::choice, id, name);
    spec.choices = choices;
    spec.defaultIndex = defaultIndex;
    list.push_back (std::move (spec));
}

void addBoolParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name, bool defaultOn)
{
    auto spec = makeSpec (ParameterSpec::Kind::boolean, id, name);
    spec.defaultOn = defaultOn;
    list.push_back (std::move (spec));
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec)
{
    const auto id = makeParameterId (spec.id);

    switch (spec.kind)
    {
        case ParameterSpec::Kind::floating:
            return std::make_unique<juce::AudioParameterFloat> (id, spec.name, spec.range.toNormalisableRange(), spec.defaultValue);
        case ParameterSpec::Kind::integer:
            return std::make_unique<juce::AudioParameterInt> (id, spec.name, spec.minimum, spec.maximum, spec.defaultIndex);
        case ParameterSpec::Kind::choice:
            return std::make_unique<juce::AudioParameterChoice> (id, spec.name, spec.choices, spec.defaultIndex);
        case ParameterSpec::Kind::boolean:
            return std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.defaultOn);
    }

    jassertfalse;
    return nullptr;
}

ParameterList createParameters (const ParameterSpecList& specs)
{
    ParameterList list;
    list.reserve (specs.size());

    for (const auto& spec : specs)
        list.push_back (createParameter (spec));

    return list;
}
