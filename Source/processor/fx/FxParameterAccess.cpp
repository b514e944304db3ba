#include "processor/fx/FxParameterAccess.h"

namespace Vavavovuz
{
float readParameterOr (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback) noexcept
{
    const auto* cell = parameters.getRawParameterValue (id);
    return cell != nullptr ? cell->load() : fallback;
}

int readIntParameterOr (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, int fallback) noexcept
{
    const auto* cell = parameters.getRawParameterValue (id);
    return cell != nullptr ? (int) cell->load() : fallback;
}

void setParameterPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    auto* parameter = parameters.getParameter (id);

    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    const auto clamped = value < range.start ? range.start : juce::jmin (value, range.end);

    parameter->setValue (range.convertTo0to1 (clamped));

    // The value the parameter took (snapped to its interval) goes to the cell and the saved entry, so the
    // audio thread, the host and a reload all see one value.
    const auto taken = parameter->convertFrom0to1 (parameter->getValue());

    if (auto* cell = parameters.getRawParameterValue (id))
        cell->store (taken);

    // The cell already holds the value, so the parameter state's own reaction to this write finds nothing
    // to change and tells nobody.
    auto entry = parameters.state.getChildWithProperty ("id", id);

    if (entry.isValid())
        entry.setProperty ("value", taken, nullptr);
}

double parameterPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    const auto* parameter = parameters.getParameter (id);
    return parameter != nullptr ? parameterPlainValue (*parameter) : 0.0;
}

double parameterPlainValue (const juce::RangedAudioParameter& parameter)
{
    return (double) parameter.convertFrom0to1 (parameter.getValue());
}

bool treeContainsParamId (const juce::ValueTree& tree, const juce::String& id)
{
    if (id.isEmpty())
        return false;

    if (tree.getProperty ("id").toString() == id)
        return true;

    for (const auto& child : tree)
        if (treeContainsParamId (child, id))
            return true;

    return false;
}
} // namespace Vavavovuz
