/*
    GenesisSound: what the Zovodev panel reads and changes of the live
    sound, and nothing more: copies and hashes of the state, the intent
    transactions (preview, accept, restore, the exact restore of a
    snapshot), the seeds a generation starts from and the wavetable
    catalogue it may use. The editor's child factory makes the standard
    one from the processor's parts (ProcessorGenesisSound); a test wraps it
    to make one transaction fail.

    Message thread: every call is a whole-state operation or a copy of the
    live state.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "processor/intent/IntentPreviewReport.h"
#include "processor/intent/IntentSeedState.h"
#include "processor/state/PresetInfo.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <vector>

namespace ombrix::intent
{
class GenesisSound
{
public:
    virtual ~GenesisSound() = default;

    /** A deep copy of the live sound's state. */
    virtual juce::ValueTree copyState() = 0;

    /** The state hash of a tree ("sha256:...", "invalid", "unserializable"). */
    virtual juce::String hashState (const juce::ValueTree& tree) = 0;

    /** The hash two sounds share exactly when a restore of the one reproduces the other. */
    virtual juce::String hashRestoredSound (const juce::ValueTree& tree) = 0;

    /** The copy of a tree that hashRestoredSound hashes: two forms that write identical XML hash equal. */
    virtual juce::ValueTree restoredSoundForm (const juce::ValueTree& tree) = 0;

    /** Grows with every change of the live sound; equal readings mean nothing changed between them. */
    virtual std::uint64_t changeStamp() = 0;

    //==============================================================================
    virtual bool isPreviewActive() = 0;
    virtual bool previewCandidate (const juce::ValueTree& candidate, juce::String& message, IntentPreviewReport& report) = 0;
    virtual bool previewFullPreset (const juce::ValueTree& candidate, juce::String& message) = 0;
    virtual bool restorePreview (juce::String& message, IntentPreviewReport& report) = 0;
    virtual bool acceptPreview (juce::String& message) = 0;
    /** Restores a snapshot of this sound exactly; true when the live sound then hashes equal to it. */
    virtual bool restoreSnapshot (const juce::ValueTree& snapshot, juce::String& message) = 0;

    //==============================================================================
    /** The live sound with its live FX lane values: the seed of a Transform. */
    virtual juce::ValueTree transformSeed() = 0;
    /** The neutral seed of a Create. */
    virtual SeedStateResult buildInitSeed() = 0;
    /** The preset library's records, for a Library Seed. */
    virtual std::vector<PresetInfo> libraryRecords() = 0;
    /** The wavetable catalogue's entries, in catalogue order. */
    virtual std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> catalogueEntries() = 0;
};
} // namespace ombrix::intent
