/*
    The global FX parameters of the sounds from before the FX lanes (one set
    per module type: DIST_DRIVE, DELAY_TIME, ...) and what the chain does
    with them: a loaded sound that carries no lane parameters has its global
    values copied into the lanes of its chain's modules (or into lanes 0..5
    of the six-module legacy chain when it has no chain), and a module
    without a lane saves the global values in its module state.

    Message thread; every write goes through setParameterPlainValue, so the
    host sees none of them as edits.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Vavavovuz
{
/** Every lane parameter of the ten module types other than OmbrixEQ, in all lanes, to its default. */
void resetAllLaneParams (juce::AudioProcessorValueTreeState& parameters);

/** Copies the type's global values into that lane's lane parameters, each clamped into its lane range. */
void copyLegacyParamsToLane (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName, int lane);

/** A "VavavovuzChain" of the six legacy Slots: Distortion, EQ, Delay, Reverb, Chorus, Phaser in lanes 0..5. */
juce::ValueTree makeLegacyVavavovuzChainState();

/** Resets the lanes, seeds lanes 0..5 from the globals and adds the legacy chain when the state has none. */
void installLegacyFxChain (juce::AudioProcessorValueTreeState& parameters);

/** The legacy migration of a state that has a chain: each typed Slot gets a lane of its own (its saved lane
    when free, else the lowest free one, written back) and that lane the type's global values. */
void seedLaneParamsFromLegacy (juce::AudioProcessorValueTreeState& parameters);

/** Writes "type" and the module's values into a module state: from its lane parameters for a lane 0..7,
    from the global parameters otherwise. */
void writeModuleStateValues (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName, int lane,
                             juce::ValueTree& moduleState);

/** Writes "type" and the type's global values, in their stored order. */
void writeGlobalValuesToModuleState (juce::AudioProcessorValueTreeState& parameters, const juce::String& typeName,
                                     juce::ValueTree& moduleState);

/** Writes one global parameter's plain value under its id; nothing for an id of no parameter. */
void writeParamValueToModuleState (juce::AudioProcessorValueTreeState& parameters, const juce::String& id,
                                   juce::ValueTree& moduleState);
} // namespace Vavavovuz
