/*
    The texts the Note DNA page shows for a target: its group's name, a
    value in the target's native units and a discrete index's name (the
    latter also used by the write gesture's card). Stateless; the values'
    parameters are read from the processor's parameter state.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
/** The sign of a lock's change from its parent value: the increment sign U+2206, drawn like the Greek
    capital delta, which our faces lack (they draw the delta as their empty stand-in box). */
juce::String noteDnaDeltaSign();

/** The display name of a catalogue section 0..11 ("OSC 1" .. "MACROS"); "TARGET" for any other. */
juce::String noteDnaSectionName (int section);

/** v with 0 decimals from 100, 1 from 10, else 2, without trailing zeros (2.50 reads 2.5). */
juce::String formatCompactNumber (float v);

/** A value of the target in its native units, by its value kind and then its parameter id. */
juce::String noteDnaNativeValueText (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, float value, juce::AudioProcessorValueTreeState& parameters);

/** The name of a discrete index of the target; filter characters are named by their filter's current type. */
juce::String noteDnaDiscreteText (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, int index, juce::AudioProcessorValueTreeState& parameters);
} // namespace OMBRIX::UI
