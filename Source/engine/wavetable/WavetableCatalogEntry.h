/*
    WavetableCatalogEntry: one entry of the wavetable catalogue: which slot it
    occupies, what kind of table it is and how it is found again.
*/
#pragma once

#include <juce_core/juce_core.h>

struct WavetableCatalogEntry
{
    int slot = 0; ///< 1..4096
    int kind = 0;
    juce::String stableId;
    juce::String displayName;
    juce::String categoryPath;
    juce::String filePath;
    juce::String fingerprint;
};
