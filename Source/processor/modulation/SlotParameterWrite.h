/*
    How a route writer sets one slot parameter: through its normalised value,
    notifying the host, each write a gesture of its own so that a host records
    it as one edit instead of taking it for a stray automation point.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Writes the normalised value inside a gesture of its own. */
inline void writeSlotParameter (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

/** Writes choice index k of c choices as k / (c - 1), clamped to the choices, inside a gesture of its own. */
inline void writeSlotChoice (juce::RangedAudioParameter& parameter, int index)
{
    const auto numChoices = juce::jmax (2, parameter.getNumSteps());
    writeSlotParameter (parameter, (float) juce::jlimit (0, numChoices - 1, index) / (float) (numChoices - 1));
}

/** The same for a parameter looked up by id; a missing parameter is skipped. */
inline void writeSlotParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                                float normalisedValue)
{
    if (auto* parameter = parameters.getParameter (id))
        writeSlotParameter (*parameter, normalisedValue);
}
