/*
 * Walks the processor's parameters once, at construction, and keeps the ranged ones in a list with
 * a hash index of positions into it. The list must not be reordered afterwards, or indexOf would
 * point at the wrong entry.
 */
#include "processor/state/ParameterLookup.h"

namespace ombrix
{
bool isOnAGrid (const juce::RangedAudioParameter& parameter)
{
    return parameter.getNormalisableRange().interval > 0.0f || parameter.isDiscrete() || parameter.isBoolean();
}

bool isRestoredExactly (const juce::RangedAudioParameter& parameter, float plain)
{
    const auto& range = parameter.getNormalisableRange();
    // The range ends count as inside; a value that is not a number fails both comparisons and
    // gives false.
    return ! isOnAGrid (parameter) && plain >= range.start && plain <= range.end;
}

ParameterLookup::ParameterLookup (juce::AudioProcessorValueTreeState& parameters)
{
    const auto& all = parameters.processor.getParameters();
    numProcessorParameters = all.size();
    entries.reserve ((size_t) all.size());

    for (auto* base : all)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);

        if (parameter == nullptr)
            continue;

        const auto discrete = isOnAGrid (*parameter);
        auto* raw = parameters.getRawParameterValue (parameter->paramID);

        // Only the tree's own parameters are found by id: a value stored for any other is not theirs to take.
        if (raw != nullptr)
            indexById.emplace (parameter->paramID, (int) entries.size());

        // A parameter outside the tree still gets an entry, with a null raw pointer, but indexOf
        // returns -1 for its id.
        entries.push_back ({ parameter, raw, discrete });
    }
}

bool ParameterLookup::matches (const juce::AudioProcessor& processor) const noexcept
{
    // Compares the count of all parameters, ranged or not, not their identity.
    return processor.getParameters().size() == numProcessorParameters;
}

int ParameterLookup::indexOf (const juce::String& id) const
{
    const auto found = indexById.find (id);
    return found != indexById.end() ? found->second : -1;
}
} // namespace ombrix
