/*
    Sounds saved before the granular sample engine and the grain modulation
    destinations existed carry no "PARAM" entries for them. Rather than let
    such a sound take whatever those parameters held, every incoming state
    gets explicit entries with fixed values before it is used: the restore
    pipeline runs this on every tree it restores, preset loading on every
    parsed preset.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix
{
/** True when one of the tree's direct children is a "PARAM" whose "id", as text, equals parameterId
    (letter case counts). */
bool hasParamChild (const juce::ValueTree& tree, const juce::String& parameterId);

/** Appends a "PARAM" child with the id and the value (as a double), without undo. */
void appendParamChild (juce::ValueTree& tree, const juce::String& parameterId, double value);

/** Appends the grain parameters and the 32 grain destinations the tree lacks, in their fixed order;
    entries that exist keep their values. Returns how many were added (0 for an invalid tree). */
int fillMissingLegacyParameters (juce::ValueTree& tree);
} // namespace ombrix
