/*
 * Connects the preset index to the folders on disk and to the parameter tree, and holds the small
 * pieces of state the user interface asks about. Construction hands the index its folders,
 * subscribes to it and then requests the scan. From then on a broadcast from the index is repeated
 * to the manager's own listeners, and refreshing the modified state uses the same broadcast.
 */
#include "processor/state/PresetManager.h"

#include "engine/samples/SampleCache.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetFolders.h"
#include "processor/TarnwickAudioProcessor.h"

namespace OMBRIX::Processor
{
PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parametersToUse)
    : treeState (parametersToUse)
{
    // The folders must be set before the scan is requested, and the listener is added before it
    // too, so that no broadcast from the scan is missed.
    initialiseFolders();
    index.addChangeListener (this);
    index.rescanAll();
}

PresetManager::~PresetManager()
{
    // Runs before the members are destroyed, so the index cannot call back into a manager that is
    // being torn down.
    index.removeChangeListener (this);
}

void PresetManager::initialiseFolders()
{
    const auto userFolder = ombrix::getUserPresetsFolder();

    // A failure is not reported here: saving reports it when it needs the folder.
    if (userFolder != juce::File() && ! userFolder.isDirectory())
        userFolder.createDirectory();

    const auto factoryFolder = ombrix::getFactoryPresetsFolder();
    const auto packFolders = ombrix::listPackFolders();

    // Leftovers are swept before the index is given these folders, and so before the first scan.
    for (const auto& folder : { factoryFolder, userFolder })
        ombrix::sweepStalePresetTemporaries (folder);
    for (const auto& folder : packFolders)
        ombrix::sweepStalePresetTemporaries (folder);

    index.setFactoryFolder (factoryFolder);
    index.setEmbeddedFactoryFiles (ombrix::getEmbeddedFactoryPresetFiles());
    if (const auto dataRoot = TarnwickAudioProcessor::getDataRootFolder(); dataRoot != juce::File())
        index.setEmbeddedFactorySamples (dataRoot.getChildFile (OMBRIX::Sampling::kSampleCacheFolder),
                                         ombrix::getEmbeddedFactorySampleFiles());
    index.setSystemFactoryFolders (ombrix::getSystemFactoryPresetsFolders());
    index.setUserFolder (userFolder);
    index.setPackFolders (packFolders);
}

TarnwickAudioProcessor* PresetManager::findProcessor() const
{
    // Null when the tree belongs to some other kind of processor, so callers must check the
    // result.
    return dynamic_cast<TarnwickAudioProcessor*> (&treeState.processor);
}

juce::String PresetManager::getCurrentPresetName() const
{
    // A missing property reads as an empty string and falls through to the current preset's name.
    const auto stored = treeState.state.getProperty ("uiPresetName").toString();

    if (stored.isNotEmpty())
        return stored;

    return currentPreset.name.isNotEmpty() ? currentPreset.name : juce::String ("Init");
}

void PresetManager::setNavigationContext (const ombrix::PresetFilter& filter, const juce::String& packId)
{
    // A separate flag is needed because a default filter with an empty pack label is itself a
    // valid context.
    hasNavigationContext = true;
    navigationFilter = filter;
    navigationPackId = packId;
}

void PresetManager::clearNavigationContext()
{
    hasNavigationContext = false;
    navigationFilter = {};
    navigationPackId = {};
}

void PresetManager::storeComparisonSlot (int slot, const juce::ValueTree& state, const juce::String& presetName)
{
    // Every value other than A maps to index 1, so no slot number can reach outside the
    // two-element array.
    comparisonSlots[slot == ombrix::A ? 0 : 1].store (state, presetName);
}

const ombrix::ComparisonSlot& PresetManager::getComparisonSlot (int slot) const noexcept
{
    return comparisonSlots[slot == ombrix::A ? 0 : 1];
}

void PresetManager::updateDirtyState()
{
    // copyState returns an independent copy, so later edits to the live tree do not alter what the
    // tracker holds.
    dirtyState.setCurrent (treeState.copyState());
    sendChangeMessage();
}

void PresetManager::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &index)
        sendChangeMessage();
}
} // namespace OMBRIX::Processor
