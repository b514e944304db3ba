/*
 * Merges two descriptions of one preset, the side-car on disk and the caller's record, into one
 * record, and writes such a record out as the manifest tree. The merge has to come first, because
 * the manifest copies the record's fields as they are and supplies no defaults of its own. The ids
 * and the side-car object are handed in and only placed into the tree.
 */
#include "services/online/ShareManifest.h"

#include "processor/state/PresetMetadata.h"
#include "platform/ProductVersion.h"

namespace ombrix::online
{
namespace
{
// Drops blank entries but keeps repeats, unlike shareManifestTags.
juce::var trimmedList (const juce::StringArray& list)
{
    juce::Array<juce::var> out;
    for (const auto& text : list)
        if (const auto trimmed = text.trim(); trimmed.isNotEmpty())
            out.add (trimmed);
    return out;
}

bool hasAnyTag (const PresetDescriptors& d)
{
    return ! (d.type.isEmpty() && d.genre.isEmpty() && d.character.isEmpty() && d.engine.isEmpty() && d.freeform.isEmpty());
}
} // namespace

PresetInfo gatherSharePresetRecord (const PresetInfo& caller)
{
    const auto fromSideCar = readPresetMetadata (caller.file);
    // When the caller's record is the base, the overlays below lay it over itself and change
    // nothing.
    auto record = (fromSideCar.file.existsAsFile() && fromSideCar.name.isNotEmpty()) ? fromSideCar : caller;
    record.file = caller.file;
    record.metaFile = caller.metaFile.existsAsFile() ? caller.metaFile : presetMetadataFileFor (caller.file);

    const auto overlay = [] (juce::String& field, const juce::String& value)
    {
        if (value.isNotEmpty())
            field = value;
    };
    // An empty text counts as not given and cannot clear the side-car's: a description "Warm pad"
    // there survives an empty one from the caller.
    overlay (record.name, caller.name);
    overlay (record.author, caller.author);
    overlay (record.description, caller.description);
    overlay (record.packId, caller.packId);
    // These four are taken without a test, because zero and false are real values: a favourite the
    // caller has cleared must replace the one in the side-car.
    record.sourceType = caller.sourceType;
    record.favorite = caller.favorite;
    record.rating = caller.rating;
    record.usageCount = caller.usageCount;
    // The lists move as one block. A caller with only a genre replaces all five, so tags from the
    // two sources are not mixed.
    if (hasAnyTag (caller.descriptors))
        record.descriptors = caller.descriptors;
    if (! caller.analysis.isEmpty())
        record.analysis = caller.analysis;
    if (! caller.macroSnapshot.empty())
        record.macroSnapshot = caller.macroSnapshot;

    if (record.name.isEmpty())
        record.name = caller.file.getFileNameWithoutExtension();
    if (record.author.isEmpty())
        record.author = "Unknown";
    if (record.packId.isEmpty())
        record.packId = "User";
    // Zero stands for an unknown time, and it stays zero when the preset file does not exist.
    const auto fileTime = caller.file.existsAsFile() ? caller.file.getLastModificationTime().toMilliseconds() : (juce::int64) 0;
    if (record.createdUtc == 0)
        record.createdUtc = fileTime;
    if (record.modifiedUtc == 0)
        record.modifiedUtc = fileTime;
    return record;
}

juce::StringArray shareManifestTags (const PresetDescriptors& descriptors)
{
    juce::StringArray tags;
    // The first spelling wins: "Pad" as a type followed by "pad" as a freeform tag leaves "Pad"
    // alone.
    for (const auto& tag : descriptors.allTags())
        if (const auto trimmed = tag.trim(); trimmed.isNotEmpty() && ! tags.contains (trimmed, true))
            tags.add (trimmed);
    return tags;
}

juce::var buildObxShareManifest (const PresetInfo& record, const juce::var& sideCar, const ShareIdentity& ids)
{
    // Nothing owns this object until the var in the return statement takes a reference, so an
    // early return added in between would leak it.
    auto* manifest = new juce::DynamicObject();
    manifest->setProperty ("package_schema_version", kSharePackageSchemaVersion);
    manifest->setProperty ("format", kSharePackageFormat);
    manifest->setProperty ("asset_class", "pure_synth");
    manifest->setProperty ("package_id", ids.packageId);
    manifest->setProperty ("preset_id", ids.presetId);
    manifest->setProperty ("title", record.name);
    manifest->setProperty ("name", record.name);
    manifest->setProperty ("creator", record.author);
    manifest->setProperty ("author", record.author);
    manifest->setProperty ("description", record.description);
    manifest->setProperty ("source", "community");
    manifest->setProperty ("genres", trimmedList (record.descriptors.genre));
    juce::Array<juce::var> tags;
    for (const auto& tag : shareManifestTags (record.descriptors))
        tags.add (tag);
    manifest->setProperty ("tags", tags);
    manifest->setProperty ("preset_meta_schema_version", kPresetMetadataSchemaVersion);
    // The minimum is the running version itself, so it rises with the version that exports.
    manifest->setProperty ("ombrix_version_min", OMBRIX::Platform::getProductVersionString());
    manifest->setProperty ("exported_by", "OMBRIX C2 client");
    // Changes with every build, so two manifests of an unchanged preset differ even when their ids
    // are equal.
    manifest->setProperty ("exported_utc", juce::Time::getCurrentTime().toISO8601 (true));
    manifest->setProperty ("original_source", presetSourceTypeName (record.sourceType));
    manifest->setProperty ("original_pack_id", record.packId);
    manifest->setProperty ("meta", sideCar);
    return juce::var (manifest);
}
} // namespace ombrix::online
