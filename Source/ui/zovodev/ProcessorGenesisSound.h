/*
    ProcessorGenesisSound: the Zovodev panel's GenesisSound over the
    processor's parts: the sound state (copies and the change count), the
    intent transactions, the parameters (the INIT seed), the preset manager
    (the library) and the wavetable catalogue. All must outlive it; the
    editor's child factory makes it with the panel.
*/
#pragma once

#include "ui/zovodev/GenesisSound.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Processor
{
class PresetManager;
class SoundState;
} // namespace OMBRIX::Processor
namespace OMBRIX::Processor
{
class WavetableCatalogue;
}

namespace ombrix::intent
{
class IntentTransactions;

class ProcessorGenesisSound : public GenesisSound
{
public:
    ProcessorGenesisSound (OMBRIX::Processor::SoundState& sound, IntentTransactions& transactions, juce::AudioProcessorValueTreeState& parameters,
                           OMBRIX::Processor::PresetManager& presets, OMBRIX::Processor::WavetableCatalogue& catalogue);

    juce::ValueTree copyState() override;
    juce::String hashState (const juce::ValueTree& tree) override;
    juce::String hashRestoredSound (const juce::ValueTree& tree) override;
    juce::ValueTree restoredSoundForm (const juce::ValueTree& tree) override;
    std::uint64_t changeStamp() override;
    bool isPreviewActive() override;
    bool previewCandidate (const juce::ValueTree& candidate, juce::String& message, IntentPreviewReport& report) override;
    bool previewFullPreset (const juce::ValueTree& candidate, juce::String& message) override;
    bool restorePreview (juce::String& message, IntentPreviewReport& report) override;
    bool acceptPreview (juce::String& message) override;
    bool restoreSnapshot (const juce::ValueTree& snapshot, juce::String& message) override;
    juce::ValueTree transformSeed() override;
    SeedStateResult buildInitSeed() override;
    std::vector<PresetInfo> libraryRecords() override;
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> catalogueEntries() override;

private:
    OMBRIX::Processor::SoundState& sound;
    IntentTransactions& transactions;
    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::PresetManager& presets;
    OMBRIX::Processor::WavetableCatalogue& catalogue;
};
} // namespace ombrix::intent
