/*
    How a route writer sets one slot parameter: through its normalised value,
    notifying the host. No gesture is opened: the sound's undo history records
    every gesture as a step, and route writes (the constructor's neutral route
    among them) are not undo steps of their own.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Writes the normalised value, notifying the host. */
inline void writeSlotParameter (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.setValueNotifyingHost (normalisedValue);
}

/** Writes choice index k of c choices as k / (c - 1), clamped to the choices. */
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
