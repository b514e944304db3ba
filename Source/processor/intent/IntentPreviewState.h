/*
    IntentPreviewState: what the intent transactions keep while a candidate
    is previewed on the live sound, so that the sound from before can come
    back exactly: whether a preview is in force and of which kind, the sound
    it returns to, the parameters it wrote and the FX modules it inserted.

    Owned by IntentTransactions; message thread only (a host restore drops
    it through the sound state's hook, on the thread that runs the restore,
    which is the message thread).
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix::intent
{
struct IntentPreviewState
{
    bool active = false;     ///< a preview is in force
    bool fullPreset = false; ///< the preview in force is a full-preset one

    /** The sound before the first candidate preview of a series (the sound state's copy of the live tree);
        invalid when there is none. */
    juce::ValueTree baseState;

    /** The whole sound before a full-preset preview, as the reduced state blob; empty when there is none. */
    juce::MemoryBlock baseBinary;

    juce::StringArray writtenIds;            ///< ids the candidate preview wrote (global and lane ids), each once
    juce::StringArray materialisedModuleIds; ///< FX modules the previews inserted that no restore or accept dealt with

    /** Drops everything: no preview is in force afterwards. */
    void clear()
    {
        *this = {};
    }
};
} // namespace ombrix::intent
