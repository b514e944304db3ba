/*
    The parameter access that the FX chain's state operations share: raw
    values read with a fallback, plain values written without telling the
    host, and an id search through a tree.

    A migration or a restore writes hundreds of lane values that the host
    must not see as edits, so setParameterPlainValue sets the parameter
    through its own setter, not the host-notifying one. That setter reaches
    neither the parameter state's listeners nor its saved tree, so the value
    is also stored into the raw-value cell that the audio thread reads and
    into the parameter's entry of the saved tree; without the last step the
    next save would write the stale value and a reload would lose it.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Vavavovuz
{
/** The parameter's raw (plain) value, or the fallback for an id that names no parameter. Any thread. */
float readParameterOr (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback) noexcept;

/** The raw value truncated toward zero, or the fallback. Any thread. */
int readIntParameterOr (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, int fallback) noexcept;

/** Sets the parameter to the plain value clamped into its range, without telling the host or any listener,
    and stores the value it took (snapped to its interval) into its raw-value cell and its saved entry;
    nothing for an id of no ranged parameter.
    Message thread. */
void setParameterPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value);

/** The parameter's current plain value (its normalised value through its range); 0 for an unknown id. */
double parameterPlainValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

/** The parameter's current plain value, for a caller that has looked the parameter up already. */
double parameterPlainValue (const juce::RangedAudioParameter& parameter);

/** True when the tree or a node below it has an "id" property equal to the id. */
bool treeContainsParamId (const juce::ValueTree& tree, const juce::String& id);
} // namespace Vavavovuz
