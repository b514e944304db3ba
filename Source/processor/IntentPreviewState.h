/*
    IntentPreviewState: what the processor keeps while an intent candidate is
    previewed: the state it will return to on rollback, whether a preview is
    active, and a counter of previews so stale results can be told apart.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

struct IntentPreviewState
{
    juce::ValueTree snapshot; ///< the state before the first preview
    bool hasSnapshot = false;
    bool previewActive = false;
    std::uint64_t previewCounter = 0;
};
