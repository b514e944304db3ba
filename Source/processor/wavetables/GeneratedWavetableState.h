/*
    The saved state's form of a wavetable made from a user sample: a
    "GeneratedWavetable" child with the record's 17 fields as properties, in
    the record's order. Unlike the cache folder's JSON, it falls back to the
    record's defaults for an absent property and is taken as stored.
*/
#pragma once

#include "engine/wavetable/GeneratedWavetableMetadata.h"

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Wavetable
{
/** A tree of the given type with the 17 fields as properties, in order. */
juce::ValueTree generatedWavetableTree (const GeneratedWavetableMetadata& metadata, const juce::Identifier& treeType);

/** The record from its tree form; absent properties keep the record defaults. */
GeneratedWavetableMetadata readGeneratedWavetableTree (const juce::ValueTree& tree);
} // namespace OMBRIX::Wavetable
