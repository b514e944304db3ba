/*
    The INIT seed of a Zovodev Create generation: the neutral sound onto which
    the intent patch compiler writes a candidate's parameters. It comes from
    the factory preset named INIT when one is installed and readable, with
    every envelope forced to its DAHDSR form, or else from the default values
    of the processor's own parameters. It never reads the loaded patch and
    changes nothing in the processor.

    Message thread (it reads the preset index's records and preset files).
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace ombrix::intent
{
/** A seed, or why there is none. */
struct SeedStateResult
{
    bool ok = false;         ///< a usable seed was built
    juce::ValueTree state;   ///< the seed; invalid when ok is false
    juce::String source;     ///< "factory_init_preset_dahdsr" or "processor_parameter_defaults_from_createLayout"
    juce::StringArray notes; ///< remarks for the user, in order
    juce::String error;      ///< set when no seed could be built
};

/** The seed from the first Factory record of the index named INIT (any letter case) whose file reads as a
    state with at least one child, its envelopes forced to DAHDSR; else one root property per ranged
    parameter of the processor holding its default, in layout order, under the live tree's type. */
SeedStateResult buildInitSeedState (const std::vector<PresetInfo>& indexRecords, juce::AudioProcessorValueTreeState& parameters);

/** Sets the four envelope mode switches to 0 (DAHDSR) and removes the four stored MSEG shapes of the root. */
void forceDahdsrEnvelopes (juce::ValueTree& seed);

/** Writes the value, as a double, into the first direct child whose "id" (else "ID") is the parameter id: its
    "value", else "Value", else a new "value"; nothing when no direct child matches. */
void setChildParameterValue (juce::ValueTree& tree, const juce::String& parameterId, float value);
} // namespace ombrix::intent
