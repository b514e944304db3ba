/*
 * Passes the panel's requests on to the processor's parts and keeps no sound state of its own.
 * Previews, accepts and restores all go through the transactions, which also derive the restored
 * form and its hash. Plain copies and the change stamp come from the sound state, while the preset
 * index serves both the library list and the INIT seed.
 */
#include "ui/zovodev/ProcessorGenesisSound.h"

#include "processor/intent/IntentStateTree.h"
#include "processor/intent/IntentTransactions.h"
#include "processor/state/PresetManager.h"
#include "processor/state/SoundState.h"
#include "processor/wavetables/WavetableCatalogue.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace ombrix::intent
{
ProcessorGenesisSound::ProcessorGenesisSound (SoundState& s, IntentTransactions& t, juce::AudioProcessorValueTreeState& p,
                                              PresetManager& m, WavetableCatalogue& c)
    : sound (s), transactions (t), parameters (p), presets (m), catalogue (c)
{
}

juce::ValueTree ProcessorGenesisSound::copyState() { return sound.copyCurrentState(); }
// Uses the free hash function, whereas hashRestoredSound asks the transactions, so compare a hash
// only with others from the same method.
juce::String ProcessorGenesisSound::hashState (const juce::ValueTree& tree) { return computeIntentStateHash (tree); }
juce::String ProcessorGenesisSound::hashRestoredSound (const juce::ValueTree& tree) { return transactions.hashRestoredSound (tree); }
juce::ValueTree ProcessorGenesisSound::restoredSoundForm (const juce::ValueTree& tree) { return transactions.restoredSoundForm (tree); }
// Adding the two counts makes a rise in either one change the stamp. Its size means nothing;
// compare it only with an earlier stamp.
std::uint64_t ProcessorGenesisSound::changeStamp() { return sound.getHostStateChangeCount() + sound.getSessionGeneration(); }
bool ProcessorGenesisSound::isPreviewActive() { return transactions.isIntentPreviewActive(); }

bool ProcessorGenesisSound::previewCandidate (const juce::ValueTree& candidate, juce::String& message, IntentPreviewReport& report)
{
    return transactions.previewIntentCandidate (candidate, &message, &report);
}

bool ProcessorGenesisSound::previewFullPreset (const juce::ValueTree& candidate, juce::String& message)
{
    return transactions.previewIntentFullPreset (candidate, &message);
}

bool ProcessorGenesisSound::restorePreview (juce::String& message, IntentPreviewReport& report)
{
    return transactions.restoreIntentPreview (&message, &report);
}

bool ProcessorGenesisSound::acceptPreview (juce::String& message) { return transactions.acceptIntentPreview (&message); }

bool ProcessorGenesisSound::restoreSnapshot (const juce::ValueTree& snapshot, juce::String& message)
{
    return transactions.restoreIntentTransaction (snapshot, &message);
}

// The seed is the tree that addVavavovuzLaneValues returns, passed on as it is.
juce::ValueTree ProcessorGenesisSound::transformSeed() { return transactions.addVavavovuzLaneValues(); }
SeedStateResult ProcessorGenesisSound::buildInitSeed() { return buildInitSeedState (presets.getIndex().getRecords(), parameters); }
std::vector<PresetInfo> ProcessorGenesisSound::libraryRecords() { return presets.getIndex().getRecords(); }
std::vector<WavetableCatalogEntry> ProcessorGenesisSound::catalogueEntries() { return catalogue.getCatalogEntries(); }
} // namespace ombrix::intent
