/*
 * Reads parameters and searches value trees by id, and sets parameters from plain values. Both
 * setters convert through normalisedPlainValue(), because JUCE's setValueNotifyingHost() takes a
 * value in 0..1, not a plain one.
 */
#include "processor/ParameterServices.h"

#include <cmath>

namespace OMBRIX::Processor
{
namespace
{
float normalisedPlainValue (const juce::RangedAudioParameter& parameter, float value)
{
    // The clamp comes first: in an unskewed range of -60..0, a plain 12 becomes 0 and so converts
    // to 1.0.
    const auto& range = parameter.getNormalisableRange();
    return range.convertTo0to1 (juce::jlimit (range.start, range.end, value));
}
} // namespace

bool isParameterOn (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    // An unknown id gives a null pointer and so reads as off, as does a value of exactly 0.5.
    const auto* value = parameters.getRawParameterValue (id);
    return value != nullptr && value->load() > 0.5f;
}

bool valueTreeHasId (const juce::ValueTree& tree, const juce::String& id)
{
    // An empty id names nothing (and would match every node without an "id").
    if (! tree.isValid() || id.isEmpty())
        return false;

    if (tree.getType().toString() == id || tree.getProperty ("id").toString() == id
        || tree.getProperty ("ID").toString() == id || tree.hasProperty (id))
        return true;

    for (const auto& child : tree)
        if (valueTreeHasId (child, id))
            return true;

    return false;
}

void setParameterValueClamped (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);

    if (parameter == nullptr)
        return;

    const auto normalised = normalisedPlainValue (*parameter, value);

    // The threshold is in normalised units: on an unskewed range 20000 wide, a move under about
    // 0.02 is dropped.
    if (std::abs (normalised - parameter->getValue()) > 1.0e-6f)
        parameter->setValueNotifyingHost (normalised);
}

void setParameterValueNotifying (juce::RangedAudioParameter* parameter, float value)
{
    if (parameter != nullptr)
        parameter->setValueNotifyingHost (normalisedPlainValue (*parameter, value));
}
} // namespace OMBRIX::Processor
