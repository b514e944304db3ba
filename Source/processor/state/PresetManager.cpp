#include "processor/state/PresetManager.h"

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parametersToUse)
    : parameters (parametersToUse),
      loadedPresetState (parametersToUse.copyState())
{
}

PresetManager::~PresetManager() = default;

void PresetManager::updateDirtyState()
{
    dirty = ! parameters.copyState().isEquivalentTo (loadedPresetState);
}
