/*
    The "SampleAssets" child of the sound's state: one "OscSample" child per
    oscillator that has (or should have) a sample, holding its sample record
    and pitch/time settings, so a saved sound finds its samples again.
*/
#pragma once

#include "engine/samples/SampleAsset.h"

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Sampling
{
inline const juce::Identifier kSampleAssetsType { "SampleAssets" };
inline const juce::Identifier kOscSampleType { "OscSample" };

/** The "OscSample" tree of a record for oscillator 1 or 2. */
juce::ValueTree makeOscSampleTree (int oscillator, const OscSampleRecord& record);

/** Reads an "OscSample" tree; absent properties take the record's defaults, an absent "contentHash" the
    "assetId", and oscIndex is "osc" (0 when absent). */
OscSampleRecord readOscSampleTree (const juce::ValueTree& tree);
} // namespace OMBRIX::Sampling
