/*
    The two comparison slots, A and B, in which the preset manager keeps the
    state and name of a preset for an A/B comparison: a load stores into the
    current slot, the browser's slot buttons store a preset file's state
    without loading it. Each slot holds a private deep copy, so later edits
    of the live tree never reach it. Message thread only.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix
{
/** A comparison slot: 0 is A, 1 is B; any value other than 0 selects B where a slot is chosen. */
enum ABSlot : int
{
    A = 0,
    B = 1
};

struct ComparisonSlot
{
    juce::ValueTree state;   ///< deep copy of a preset's state; invalid when empty
    juce::String presetName; ///< empty when empty
    bool hasState = false;

    /** Holds a deep copy of a valid state and its name; an invalid state empties the slot. */
    void store (const juce::ValueTree& newState, const juce::String& name)
    {
        if (newState.isValid())
        {
            state = newState.createCopy();
            presetName = name;
            hasState = true;
        }
        else
        {
            state = {};
            presetName = {};
            hasState = false;
        }
    }
};
} // namespace ombrix
