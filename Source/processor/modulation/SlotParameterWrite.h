/*
    How a route writer sets one slot parameter: through its normalised value,
    notifying the host, inside a gesture of its own, so a host records each
    write as a whole edit. A writer that makes several writes opens a
    ModulationRoutes::RouteEdit around them, so they undo as one step.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Processor
{
/** Writes the normalised value, notifying the host. */
inline void writeSlotParameter (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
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
} // namespace OMBRIX::Processor
