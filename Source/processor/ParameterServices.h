/*
    Small services through which processor-side code reads and writes the
    processor's parameters and searches its value trees: a boolean test of a
    parameter, a recursive id search, and two ways of setting a parameter
    from a plain (denormalised) value so that the host is told. They keep no
    state. Neither setter opens a change gesture: a caller that wants one
    wraps the call in the parameter's begin and end of a gesture. Message
    thread, where a parameter's host-notifying setter belongs.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Processor
{
/** True when the tree has a parameter of that id whose plain value is above 0.5. */
bool isParameterOn (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

/** True when the node's type name, its "id" or "ID" property equals id or it has a property named id, or
    the same holds for a node below it (depth first); false for an invalid tree or an empty id. */
bool valueTreeHasId (const juce::ValueTree& tree, const juce::String& id);

/** Sets the parameter of that id to the plain value, clamped to its range, telling the host only when the
    normalised value moves by more than 1e-6; nothing for an unknown id. */
void setParameterValueClamped (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value);

/** Sets the parameter to the plain value, clamped to its range, and always tells the host; nothing for null. */
void setParameterValueNotifying (juce::RangedAudioParameter* parameter, float value);
} // namespace OMBRIX::Processor
