/*
    DirtyStateTracker: whether the sound differs from the one last loaded,
    initialised or saved. It keeps deep copies of that baseline and of the
    state last recorded as current, and a flag that says whether the two
    differ (ValueTree::isEquivalentTo). The current copy is refreshed only
    at loads, inits, saves and committed Note DNA edits, so a parameter
    change alone leaves the flag as it was. Message thread only.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix
{
struct DirtyStateTracker
{
    juce::ValueTree baseline; ///< the state last loaded, initialised or saved; invalid at start
    juce::ValueTree current;  ///< the state last recorded as current; invalid at start
    bool dirty = false;

    /** A valid state becomes the baseline (and the current copy when there was none); an invalid one empties
        both copies and clears the flag. */
    void setBaseline (const juce::ValueTree& state);

    /** A valid state becomes the current copy; an invalid one empties it, which counts as differing from a
        baseline that exists. */
    void setCurrent (const juce::ValueTree& state);
};
} // namespace ombrix
