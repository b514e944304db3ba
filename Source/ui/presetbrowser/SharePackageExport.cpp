/*
 * Builds a share package in stages, returning a coded failure at the first step that does not
 * succeed. writeSharePackage checks the preset, the target and the generated ids before touching
 * the disk, then stages three entries in a StagingFolder, zips them in memory and hands the bytes
 * to writeFileStaged together with a check callback. The StagingFolder destructor cleans up on
 * every return path after its construction. The ids, side-car and manifest come from one gathered
 * record, while the preset entry is a plain copy of the preset's file.
 */
#include "ui/presetbrowser/SharePackageExport.h"

#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetMetadata.h"
#include "services/online/ShareManifest.h"
#include "services/online/SharePackageRules.h"

namespace ombrix
{
namespace
{
// These names serve both as file names in the staging folder and as entry names in the zip.
constexpr const char* kPresetEntry = "preset.obxpreset";
constexpr const char* kMetadataEntry = "preset.obxpreset.meta.json";
constexpr const char* kManifestEntry = "manifest.json";
constexpr const char* kStagingFolderName = "ShareExport";

SharePackageResult failed (const char* code, const juce::String& message)
{
    SharePackageResult result;
    result.code = code;
    result.message = message;
    return result;
}

/** A folder of its own for one export, removed with everything in it when the export ends. */
struct StagingFolder
{
    explicit StagingFolder (const juce::String& packageId)
    {
        // An empty root leaves folder empty and made at its failing default, so the caller sees
        // the failure and the destructor has nothing to delete.
        const auto root = OMBRIX::Platform::getPrivateCacheFolder (kStagingFolderName);
        if (root == juce::File())
            return;
        // The millisecond counter separates exports of the same package made at different moments;
        // a leftover folder that happens to have the same name is emptied first.
        folder = root.getChildFile (packageId + "_" + juce::String (juce::Time::getMillisecondCounter()));
        folder.deleteRecursively();
        made = folder.createDirectory();
    }

    ~StagingFolder()
    {
        if (folder == juce::File())
            return;
        folder.deleteRecursively();
        const auto root = folder.getParentDirectory();
        // The shared root goes only when nothing is left in it, so the folder of another export
        // still under way keeps it in place.
        if (root.isDirectory() && root.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0)
            root.deleteFile();
    }

    juce::File folder;
    juce::Result made = juce::Result::fail ("The private export folder could not be made.");
};

/** The preset's own side-car when it holds a JSON object, else one written from the record. */
juce::var sideCarObject (const PresetInfo& record)
{
    juce::var parsed;
    // The size is tested before the load, so an oversized side-car is not read into memory. Valid
    // JSON that is not an object, such as an array, also falls through to the generated text.
    if (record.metaFile.existsAsFile() && record.metaFile.getSize() <= kMaxPresetMetadataBytes
        && juce::JSON::parse (record.metaFile.loadFileAsString(), parsed).wasOk() && parsed.getDynamicObject() != nullptr)
        return parsed;
    if (juce::JSON::parse (presetMetadataJson (record), parsed).wasOk() && parsed.getDynamicObject() != nullptr)
        return parsed;
    // A void var, which writeSharePackage reports as meta_stage_failed.
    return {};
}

bool writeJsonEntry (const juce::File& file, const juce::var& object)
{
    const auto text = OMBRIX::Platform::toSingleLineJson (object);
    // The flags write UTF-8 without a byte order mark and leave the line endings as they are.
    return file.replaceWithText (text, false, false, nullptr);
}

juce::File withShareExtension (const juce::File& target)
{
    // The match ignores case, so "Pad.OBXSHARE" stays as it is. Otherwise the part after the last
    // dot is replaced: "Pad v1.2" becomes "Pad v1.obxshare", while the default name "Pad
    // v1.2.obxshare" passes unchanged.
    return target.getFileName().endsWithIgnoreCase (".obxshare") ? target : target.withFileExtension (".obxshare");
}
} // namespace

juce::File defaultSharePackageFile (const PresetInfo& preset)
{
    auto base = juce::File::createLegalFileName (preset.name).trim();
    if (base.isEmpty())
        base = kSharePackageFallbackName;

    const auto folder = (preset.file == juce::File() || preset.file.isDirectory())
                            ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            : preset.file.getParentDirectory();
    // Appended, not swapped in: a dotted name keeps what follows its last dot.
    return folder.getChildFile (base + ".obxshare");
}

SharePackageResult writeSharePackage (const PresetInfo& preset, const juce::File& target)
{
    if (preset.file == juce::File() || ! preset.file.existsAsFile())
        return failed ("missing_preset", "Selected preset file is missing.");
    const auto state = loadPresetStateTree (preset.file);
    if (! state.isValid())
        return failed ("invalid_preset_state", "Selected preset state could not be read.");
    if (juce::String refusal; ! online::isPresetFreeOfExternalAudio (state, refusal))
        return failed ("external_audio_dependency", refusal);
    if (target == juce::File())
        return failed ("missing_output", "No output file was selected.");
    const auto output = withShareExtension (target);

    const auto record = online::gatherSharePresetRecord (preset);
    const auto ids = online::makeShareIdentity (record);
    // The ids must pass before staging starts, because packageId becomes part of the staging
    // folder's name.
    if (! online::isServerSafeShareId (ids.packageId))
        return failed ("invalid_package_id", "Generated package_id is not server-safe.");
    if (! online::isServerSafeShareId (ids.presetId))
        return failed ("invalid_preset_id", "Generated preset_id is not server-safe.");

    // Has to stay alive until the zip has been written, since the builder reads the staged files
    // only in writeToStream.
    const StagingFolder staging (ids.packageId);
    if (staging.made.failed())
        return failed ("temp_create_failed", "Could not create temporary export folder: " + staging.made.getErrorMessage());
    const auto stagedPreset = staging.folder.getChildFile (kPresetEntry);
    const auto stagedMeta = staging.folder.getChildFile (kMetadataEntry);
    const auto stagedManifest = staging.folder.getChildFile (kManifestEntry);
    if (! preset.file.copyFileTo (stagedPreset))
        return failed ("preset_copy_failed", "Could not stage preset.obxpreset for export.");
    const auto sideCar = sideCarObject (record);
    if (sideCar.getDynamicObject() == nullptr)
        return failed ("meta_stage_failed", "Generated preset metadata JSON is invalid.");
    if (! writeJsonEntry (stagedMeta, sideCar))
        return failed ("meta_stage_failed", "Could not write preset.obxpreset.meta.json into export staging folder.");
    // The manifest is built from the same side-car object that was just staged, so a change to the
    // side-car belongs before both writes.
    if (! writeJsonEntry (stagedManifest, online::buildObxShareManifest (record, sideCar, ids)))
        return failed ("manifest_write_failed", "Could not write manifest.json into export staging folder.");

    // Level 9 is the strongest compression. The whole archive is held in memory, so the target is
    // not touched if zipping fails.
    juce::ZipFile::Builder builder;
    builder.addFile (stagedManifest, 9, kManifestEntry);
    builder.addFile (stagedPreset, 9, kPresetEntry);
    builder.addFile (stagedMeta, 9, kMetadataEntry);
    juce::MemoryOutputStream bytes;
    if (! builder.writeToStream (bytes, nullptr))
        return failed ("zip_write_failed", "Could not write .obxshare ZIP archive.");

    // The staged package is read back before it may replace anything at the chosen path.
    const char* refusedAs = "local_validation_failed";
    // Both refusals surface as the one step verifyStaged, so the lambda sets refusedAs by
    // reference to tell them apart: a package that validates but fails the audio scan returns
    // disallowed_audio_payload. Mind the opposite senses: validation returns true to accept, the
    // scan returns true to refuse.
    const auto check = [&] (const juce::File& staged)
    {
        juce::String message;
        if (! online::validateBuiltSharePackage (staged, ids.packageId, ids.presetId, message))
            return juce::Result::fail (message);
        if (online::scanSharePackageForAudio (staged, message))
        {
            refusedAs = "disallowed_audio_payload";
            return juce::Result::fail (message);
        }
        return juce::Result::ok();
    };
    const auto outcome = OMBRIX::Platform::writeFileStaged (output, bytes.getMemoryBlock(), check);
    // Only none leaves the switch and reaches the success result. A step added to the enum needs
    // its own returning case here, or its failure would be reported as a success.
    switch (outcome.failedStep)
    {
        case OMBRIX::Platform::StagedWriteStep::none:
            break;
        case OMBRIX::Platform::StagedWriteStep::createFolder:
            return failed ("output_dir_failed", "Could not create export folder: " + outcome.message);
        case OMBRIX::Platform::StagedWriteStep::writeStaged:
            return failed ("zip_open_failed", "Could not open .obxshare output stream.");
        case OMBRIX::Platform::StagedWriteStep::verifyStaged:
            return failed (refusedAs, outcome.message);
        case OMBRIX::Platform::StagedWriteStep::replaceTarget:
            return failed ("output_commit_failed", "Could not commit final .obxshare file.");
    }

    SharePackageResult result;
    result.ok = true;
    // This can differ from the target passed in, because the extension may have been replaced;
    // callers should use this path.
    result.packageFile = output;
    result.packageId = ids.packageId;
    result.presetId = ids.presetId;
    result.message = "Exported .obxshare package.";
    return result;
}
} // namespace ombrix
