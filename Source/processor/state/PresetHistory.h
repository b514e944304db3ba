/*
    PresetHistory: the most recent distinct states the preset manager loaded
    or initialised, oldest first, at most maxEntries. Loading the same sound
    twice in a row records it once. Each entry is a private deep copy.
    Message thread only.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace ombrix
{
struct PresetHistoryEntry
{
    juce::ValueTree state;
    juce::String presetName;
};

struct PresetHistory
{
    std::vector<PresetHistoryEntry> entries; ///< oldest first
    int maxEntries = 20;

    /** Appends a deep copy of a valid state unless it is equivalent to the newest entry's, then drops the oldest
        entries beyond maxEntries. An invalid state is ignored. */
    void push (const juce::ValueTree& state, const juce::String& presetName);
};
} // namespace ombrix
