/*
    Loading a preset into the live sound, and stepping to the next or
    previous one.

    A load reads the file as a state tree and refuses one that fails the
    validation every stored preset passes, then takes the state authority as a
    preset load and runs the processor's restore pipeline on it, then fills
    in the macro labels and the name, records the slot, the history and the
    clean modified state, and pushes the sound from before the load as one
    undo step. A load that fails before the restore leaves the sound
    untouched; one that fails after the restore changed the sound keeps its
    undo step, so the previous sound stays one undo away.

    Each failure keeps two texts: the sentence callers and hosts have always
    read, and a notice for the user that names the file and says why, down
    to what the reader refused (a document type, a pipe, a file too large).
*/
#include "processor/state/PresetManager.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/CommunityPresets.h"
#include "processor/state/LegacyStateImport.h"
#include "processor/state/PresetFile.h"

namespace OMBRIX::Processor
{
namespace
{
const char* const kSupersededSentence = "Preset load superseded by newer session state.";

// Keeps the sound from before a load as an undo step when the live sound is no longer that sound.
void keepUndoStepIfChanged (TarnwickAudioProcessor& processor, UndoSnapshot before)
{
    if (! before.isEmpty() && ! processor.getSoundState().captureUndoSnapshot().equals (before))
        processor.getSoundState().getUndoHistory().pushSnapshot (std::move (before));
}

bool sameFile (const juce::File& a, const juce::File& b)
{
    return a.getFullPathName().equalsIgnoreCase (b.getFullPathName());
}

juce::String missingReason (const ombrix::PresetInfo& info)
{
    if (info.file.isDirectory())
        return "it is a folder, not a preset file.";
    if (info.file == juce::File() || ! info.file.existsAsFile())
        return "the file does not exist.";
    return "it has no name.";
}

// One sentence naming the file the user picked, then why it did not load,
// with the reason's first letter lowered to continue the sentence.
juce::String loadFailureNotice (const ombrix::PresetInfo& info, const juce::String& reason)
{
    const auto name = info.file != juce::File() ? info.file.getFileNameWithoutExtension() : info.name;
    const auto clause = reason.substring (0, 1).toLowerCase() + reason.substring (1);
    return "'" + (name.isNotEmpty() ? name : juce::String ("Preset")) + "' was not loaded: " + clause;
}
} // namespace

bool PresetManager::failLoad (const ombrix::PresetInfo& info, const juce::String& sentence, const juce::String& reason,
                              juce::String* error)
{
    lastLoadError = sentence;
    lastLoadNotice = loadFailureNotice (info, reason.isNotEmpty() ? reason : sentence);

    if (error != nullptr)
        *error = sentence;

    return false;
}

bool PresetManager::loadPreset (const ombrix::PresetInfo& info, int slot, juce::String* error)
{
    if (! info.isLoadable())
        return failLoad (info, "The selected preset file is missing or invalid.", missingReason (info), error);

    juce::String refusal;
    auto tree = ombrix::loadPresetStateTree (info.file, &refusal);

    if (! tree.isValid())
        return failLoad (info, "The selected preset file could not be loaded.", refusal, error);

    // A state the library would not store is not loaded either: a value such
    // as "nan" would otherwise fall back to the parameter's default unseen.
    if (const auto verdict = ombrix::validatePresetState (tree); ! verdict.isValid())
        return failLoad (info, verdict.message, {}, error);

    lastLoadError.clear();
    lastLoadNotice.clear();

    if (error != nullptr)
        error->clear();

    auto* processor = findProcessor();
    StateAuthorityToken token;
    UndoSnapshot before;

    const auto abandon = [&] (const juce::String& sentence)
    {
        // A failed or overtaken load puts the sound back whole; a host blob that overtook it is restored
        // as the operation ends, and then the sound from before is kept one undo away.
        processor->getSoundState().endStateTransaction (token);
        keepUndoStepIfChanged (*processor, std::move (before));
        return failLoad (info, sentence, {}, error);
    };

    if (processor != nullptr)
    {
        token = processor->getSoundState().beginStateTransaction (StateAuthority::OperationKind::presetLoad);

        if (! token.isGranted())
            return failLoad (info, "Preset load could not acquire state authority.",
                             "another change of the sound was under way; try again.", error);

        before = processor->getSoundState().getUndoHistory().takeBaselineForLoad();

        auto restored = false;

        if (const auto xml = tree.createXml())
        {
            juce::MemoryBlock blob;
            juce::AudioProcessor::copyXmlToBinary (*xml, blob);
            restored = processor->getSoundState().restoreStateWithAuthority (blob.getData(), blob.getSize(), token);
        }

        const auto current = processor->getSoundState().isStateTokenCurrent (token);

        if (! restored || ! current)
        {
            if (restored || ! current)
                return abandon (kSupersededSentence);

            const auto record = processor->getSoundState().getRestoreStage();
            return abandon ("Preset load failed at " + restoreStageName (record.stage)
                            + (record.message.isNotEmpty() ? ": " + record.message : juce::String()));
        }
    }
    else
    {
        ombrix::fillMissingLegacyParameters (tree);
        treeState.replaceState (tree);

        if (onStateReplaced)
            onStateReplaced();
    }

    auto live = treeState.state;

    // A label the preset lacks gets its default; an existing one, empty or not, stays.
    for (int n = 1; n <= 8; ++n)
    {
        const juce::Identifier label ("MACRO" + juce::String (n) + "_LABEL");

        if (! live.hasProperty (label))
            live.setProperty (label, "MACRO " + juce::String (n), nullptr);
    }

    live.setProperty ("uiPresetName", info.name, nullptr);

    if (processor != nullptr && ! processor->getSoundState().isStateTokenCurrent (token))
        return abandon (kSupersededSentence);

    const auto copy = treeState.copyState();
    storeComparisonSlot (slot, copy, info.name);
    currentSlot = slot == ombrix::A ? ombrix::A : ombrix::B;
    history.push (copy, info.name);
    dirtyState.setBaseline (copy);
    dirtyState.setCurrent (copy);
    currentPreset = info;

    if (processor == nullptr)
    {
        sendChangeMessage();
        return true;
    }

    if (! processor->getSoundState().isStateTokenCurrent (token))
        return abandon (kSupersededSentence);

    processor->getSoundState().getUndoHistory().pushSnapshot (std::move (before));
    sendChangeMessage();
    processor->getSoundState().endStateTransaction (token);
    return true;
}

//==============================================================================
void PresetManager::loadNextPreset() { stepPreset (true); }

void PresetManager::loadPreviousPreset() { stepPreset (false); }

void PresetManager::stepPreset (bool forward)
{
    lastLoadNotice.clear();

    auto filter = navigationFilter;
    auto packLabel = navigationPackId;

    if (! hasNavigationContext)
    {
        const auto source = currentPreset.sourceType;
        filter = {};
        filter.sourceType = source;
        filter.allSources = source == ombrix::PresetSourceType::Favorites || source == ombrix::PresetSourceType::Recents;
        packLabel = source == ombrix::PresetSourceType::Pack ? currentPreset.packId : juce::String();
    }

    const auto list = buildNavigationList (filter, packLabel);
    const auto n = (int) list.size();

    if (n == 0)
        return;

    auto position = -1;

    for (int i = 0; i < n && position < 0; ++i)
        if (sameFile (list[(size_t) i].file, currentPreset.file))
            position = i;

    for (int i = 0; i < n && position < 0; ++i)
        if (list[(size_t) i].sourceType == currentPreset.sourceType && list[(size_t) i].name == currentPreset.name)
            position = i;

    const auto start = forward ? (position < 0 ? 0 : (position + 1) % n) : (position < 0 ? n - 1 : (position - 1 + n) % n);
    const auto currentIsAFile = currentPreset.file != juce::File() && currentPreset.file.existsAsFile();

    for (int k = 0; k < n; ++k)
    {
        const auto& entry = list[(size_t) (forward ? (start + k) % n : ((start - k) % n + n) % n)];

        if (currentIsAFile && sameFile (entry.file, currentPreset.file))
            continue;

        // An installed preset that fails to load is passed over; any other loadable entry ends the step.
        if (entry.sourceType == ombrix::PresetSourceType::Installed)
        {
            if (loadPreset (entry, currentSlot))
                return;
        }
        else if (entry.isLoadable())
        {
            loadPreset (entry, currentSlot);
            return;
        }
    }
}

std::vector<ombrix::PresetInfo> PresetManager::buildNavigationList (const ombrix::PresetFilter& filter,
                                                                    const juce::String& packId) const
{
    if (filter.sourceType == ombrix::PresetSourceType::Installed)
        return listInstalledCommunityForQuery (filter);

    auto list = ombrix::filterPresets (index, filter);

    if (filter.sourceType == ombrix::PresetSourceType::Pack && packId.isNotEmpty())
        list.erase (std::remove_if (list.begin(), list.end(), [&] (const ombrix::PresetInfo& entry)
                                    { return entry.packId != packId; }),
                    list.end());

    return list;
}

std::vector<ombrix::PresetInfo> PresetManager::listInstalledCommunityForQuery (const ombrix::PresetFilter& filter) const
{
    juce::StringArray warnings;
    const auto installed = ombrix::listInstalledCommunityPresets (&warnings);

    for (const auto& warning : warnings)
        juce::Logger::writeToLog ("Installed Community navigation skipped: " + warning);

    return ombrix::filterInstalledPresets (installed, filter);
}
} // namespace OMBRIX::Processor
