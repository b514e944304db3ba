/*
    The creation of the four parameter kinds from their specs.
*/
#include "processor/parameters/ParameterList.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX::Parameters;

namespace
{
juce::ParameterID makeParameterId (const juce::String& id)
{
    // The 0 is the version hint of juce::ParameterID, the same for every parameter made here.
    return { id, 0 };
}
} // namespace

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterSpec& spec)
{
    const auto id = makeParameterId (spec.id);

    // Each kind reads its own fields of the spec: an integer parameter takes its default from
    // defaultIndex, as a choice does, and a boolean one from defaultOn.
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

    // Reached only by a kind outside the four cases: a debug build asserts, a release build
    // returns null, which createParameters would store as an empty entry.
    jassertfalse;
    return nullptr;
}

ParameterList createParameters (const ParameterSpecList& specs)
{
    ParameterList list;
    list.reserve (specs.size());

    // One entry goes in per spec, so list[i] belongs to specs[i].
    for (const auto& spec : specs)
        list.push_back (createParameter (spec));

    return list;
}
} // namespace OMBRIX::Processor
