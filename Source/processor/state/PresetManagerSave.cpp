/*
    Saving the live sound as a new preset or over an existing one, updating
    a preset's side-car and deleting a user preset.

    A preset name is the user's text and never decides a path by itself:
    the file name is the name made safe for one folder entry (ASCII letters,
    digits, '-', '.' and '_' kept, anything else '_', no leading or trailing
    dot) and capped in length, always inside the user folder; the name as
    typed lives in the side-car. A name with nothing usable for a file name
    is refused. A new save never replaces a file: when the name is taken the
    preset gets the first free " (2)", " (3)" suffix. A failed side-car
    write after the state file was written reports that file with the
    failure, so the caller knows what is on disk. Deleting takes the record
    of a user preset and acts only when its file lies inside the user folder.

    Saves take no state authority: they copy the live state under the tree
    state's lock and write files through the staged writers. Message thread,
    synchronous.
*/
#include "processor/state/PresetManager.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/CommunityPresets.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetMetadata.h"

#include <filesystem>

namespace OMBRIX::Processor
{
namespace
{
// Enough for every real collision; past it the save reports a failure rather than searching on.
constexpr int kMaxNameSuffix = 999;

juce::String fileBaseNameFor (const juce::String& presetName, int suffix)
{
    const auto tail = suffix > 1 ? "_" + juce::String (suffix) : juce::String();
    auto base = ombrix::toSafeFolderName (presetName);

    if (base.isEmpty())
        return {};

    base = base.substring (0, PresetManager::kMaxPresetFileNameLength - tail.length()).trimCharactersAtEnd (".");
    return base.isEmpty() ? juce::String() : base + tail;
}

bool holdsValidationWords (const juce::String& message)
{
    return message.contains ("validation") || message.contains ("parse") || message.contains ("ValueTree");
}

// True when the file is a direct entry of the folder once both paths are resolved (links, "..").
bool isInsideFolder (const juce::File& file, const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    std::error_code error;
    const auto resolvedFolder = std::filesystem::weakly_canonical (folder.getFullPathName().toStdString(), error);

    if (error)
        return false;

    const auto resolvedFile = std::filesystem::weakly_canonical (file.getFullPathName().toStdString(), error);
    return ! error && resolvedFile.parent_path() == resolvedFolder;
}
} // namespace

PresetManager::SaveResult PresetManager::SaveResult::success (int operation, const juce::String& name, const juce::File& file)
{
    return { Saved, operation, name, file, {} };
}

PresetManager::SaveResult PresetManager::SaveResult::failure (int status, int operation, const juce::String& name,
                                                              const juce::String& message)
{
    return { status, operation, name, {}, message };
}

//==============================================================================
void PresetManager::saveNewUserPreset (const juce::String& name, SaveCompletion onComplete)
{
    saveNewPreset (name, {}, "User", "Created with OMBRIX", std::move (onComplete));
}

void PresetManager::saveNewPreset (const juce::String& name, const ombrix::PresetDescriptors& descriptors,
                                   const juce::String& author, const juce::String& description, SaveCompletion onComplete)
{
    PresetSaveRequest request;
    request.operation = NewUserPreset;
    request.presetName = name.trim();
    request.descriptors = descriptors;
    request.author = author;
    request.description = description;
    savePreset (request, onComplete);
}

void PresetManager::overwritePreset (const ombrix::PresetInfo& info, SaveCompletion onComplete)
{
    PresetSaveRequest request;
    request.operation = OverwritePreset;
    request.presetName = info.name;
    request.target = info;
    savePreset (request, onComplete);
}

void PresetManager::savePreset (const PresetSaveRequest& request, SaveCompletion onComplete)
{
    SaveResult result;

    if (request.presetName.trim().isEmpty())
        result = SaveResult::failure (EmptyName, request.operation, request.presetName, "Preset name is empty.");
    else if (request.operation == NewUserPreset || request.operation == NewGeneratedPreset)
        result = performSaveNew (request);
    else if (request.operation == OverwritePreset)
        result = performOverwrite (request);
    else
        result = SaveResult::failure (UnknownOperation, request.operation, request.presetName, "Unknown preset save operation.");

    completeSave (result, onComplete);
}

juce::ValueTree PresetManager::copyStateForSaving()
{
    // The processor's copy brings the FX module states, the sample and wavetable children and the cutoff
    // law up to date first, and leaves out the MIDI learn map, which belongs to the session.
    if (auto* processor = findProcessor())
        return processor->getSoundState().copyCurrentState();

    return treeState.copyState();
}

PresetManager::SaveResult PresetManager::performSaveNew (const PresetSaveRequest& request)
{
    const auto operation = request.operation;
    const auto userFolder = ombrix::getUserPresetsFolder();

    if (userFolder == juce::File() || ! userFolder.createDirectory().wasOk() || ! userFolder.isDirectory())
        return SaveResult::failure (WriteFailed, operation, request.presetName, "Could not create the user preset directory.");

    if (fileBaseNameFor (request.presetName, 1).isEmpty())
        return SaveResult::failure (Refused, operation, request.presetName,
                                    "The preset name has no characters that can be used in a file name.");

    auto name = request.presetName;
    juce::File file;

    for (int suffix = 1; suffix <= kMaxNameSuffix; ++suffix)
    {
        const auto candidate = userFolder.getChildFile (fileBaseNameFor (request.presetName, suffix) + ombrix::kPresetFileExtension);

        if (! candidate.exists() && ! ombrix::presetMetadataFileFor (candidate).exists())
        {
            file = candidate;
            name = suffix > 1 ? request.presetName + " (" + juce::String (suffix) + ")" : request.presetName;
            break;
        }
    }

    if (file == juce::File() || ! isInsideFolder (file, userFolder))
        return SaveResult::failure (WriteFailed, operation, request.presetName, "Could not find a free file name for the preset.");

    // The name goes into the copy that is written; the live sound takes it only once the save succeeded.
    auto copy = copyStateForSaving();
    copy.setProperty ("uiPresetName", name, nullptr);

    juce::String error;

    if (! ombrix::writePresetStateFile (file, copy, &error))
        return SaveResult::failure (holdsValidationWords (error) ? ValidationFailed : WriteFailed, operation, name,
                                    error.isNotEmpty() ? error : juce::String ("Could not write preset state."));

    ombrix::PresetInfo record;
    record.file = file;
    record.metaFile = ombrix::presetMetadataFileFor (file);
    record.name = name;
    record.author = request.author;
    record.description = request.description;
    record.descriptors = request.descriptors;
    record.sourceType = ombrix::PresetSourceType::User;
    record.createdUtc = record.modifiedUtc = juce::Time::currentTimeMillis();

    if (operation == NewGeneratedPreset)
        record.generated = request.generated;

    if (! ombrix::writePresetMetadata (record))
    {
        // The state file stays: it holds the sound, and the index lists it by its file name.
        auto partial = SaveResult::failure (WriteFailed, operation, name, "Could not write preset metadata.");
        partial.file = file;
        index.rescanSource (ombrix::PresetSourceType::User, {});
        return partial;
    }

    index.rescanSource (ombrix::PresetSourceType::User, {});
    treeState.state.setProperty ("uiPresetName", name, nullptr);
    dirtyState.setBaseline (copy);
    currentPreset = record;
    return SaveResult::success (operation, name, file);
}

PresetManager::SaveResult PresetManager::performOverwrite (const PresetSaveRequest& request)
{
    const auto& target = request.target;
    const auto operation = request.operation;

    if (target.sourceType == ombrix::PresetSourceType::Factory)
        return SaveResult::failure (Refused, operation, target.name, "Factory presets cannot be overwritten.");

    if (target.file == juce::File() || ! target.file.existsAsFile())
        return SaveResult::failure (WriteFailed, operation, target.name, "Target preset file does not exist.");

    // Only a preset file is ever written over, whatever path the record carries.
    if (! target.file.hasFileExtension (ombrix::kPresetFileExtension))
        return SaveResult::failure (Refused, operation, target.name, "Only preset files can be overwritten.");

    const auto copy = copyStateForSaving();
    juce::String error;

    if (! ombrix::writePresetStateFile (target.file, copy, &error))
        return SaveResult::failure (holdsValidationWords (error) ? ValidationFailed : WriteFailed, operation, target.name,
                                    error.isNotEmpty() ? error : juce::String ("Could not overwrite preset state."));

    auto record = target;
    record.metaFile = ombrix::presetMetadataFileFor (target.file);
    record.modifiedUtc = juce::Time::currentTimeMillis();

    if (! ombrix::writePresetMetadata (record))
    {
        // The new state is on disk under its old side-car: the caller learns both.
        auto partial = SaveResult::failure (WriteFailed, operation, target.name, "Could not update preset metadata.");
        partial.file = target.file;
        index.rescanSource (record.sourceType, record.packId);
        return partial;
    }

    dirtyState.setBaseline (copy);
    currentPreset = record;
    index.rescanSource (record.sourceType, record.packId);
    return SaveResult::success (operation, record.name, record.file);
}

void PresetManager::completeSave (const SaveResult& result, const SaveCompletion& onComplete)
{
    if (result.status == Saved && onPresetSaved)
        onPresetSaved (result.presetName);

    if (onSaveFinished)
        onSaveFinished (result);

    if (onComplete)
        onComplete (result);
}

//==============================================================================
void PresetManager::updatePresetMetadata (ombrix::PresetInfo info)
{
    if (info.file == juce::File() || ! info.file.hasFileExtension (ombrix::kPresetFileExtension))
        return;

    info.metaFile = ombrix::presetMetadataFileFor (info.file);
    info.modifiedUtc = juce::Time::currentTimeMillis();

    if (! ombrix::writePresetMetadata (info))
        return;

    if (info.file.getFullPathName().equalsIgnoreCase (currentPreset.file.getFullPathName()))
        currentPreset = info;

    index.rescanSource (info.sourceType, info.packId);
}

juce::String PresetManager::deleteRefusal (const ombrix::PresetInfo& info) const
{
    if (info.sourceType != ombrix::PresetSourceType::User)
        return "Only user presets can be deleted.";

    const auto& file = info.file;

    if (file == juce::File() || ! file.existsAsFile() || ! file.hasFileExtension (ombrix::kPresetFileExtension))
        return "The preset file does not exist.";

    if (! isInsideFolder (file, ombrix::getUserPresetsFolder()) || file.isSymbolicLink())
        return "Only presets inside the user preset folder can be deleted.";

    return {};
}

PresetManager::DeleteResult PresetManager::deleteUserPreset (const ombrix::PresetInfo& info)
{
    if (const auto refusal = deleteRefusal (info); refusal.isNotEmpty())
        return { false, refusal };

    const auto file = info.file;

    if (! file.deleteFile())
        return { false, "The preset file could not be deleted." };

    // The side-car is the one beside the file, never a path the record names elsewhere.
    if (const auto sideCar = ombrix::presetMetadataFileFor (file); sideCar.existsAsFile() && ! sideCar.isSymbolicLink())
        sideCar.deleteFile();

    if (file.getFullPathName().equalsIgnoreCase (currentPreset.file.getFullPathName()))
    {
        currentPreset = {};
        treeState.state.setProperty ("uiPresetName", "Init", nullptr);
    }

    index.rescanSource (ombrix::PresetSourceType::User, {});
    return { true, {} };
}
} // namespace OMBRIX::Processor
