/*
 * Reads installed presets from their folders and provides the helpers for cleaning names and
 * picking values out of JSON. A listing walks the direct sub-folders, cleans each name and has
 * each folder read into one record. That reading first requires all four files, then checks the
 * two JSON documents, and only then takes the preset's metadata, filling its gaps from those
 * documents. Failure travels as a default record plus a message, which the listing turns into a
 * warning, so one bad folder does not stop the others.
 */
#include "processor/state/CommunityPresets.h"

#include "platform/BoundedFileRead.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/PresetMetadata.h"

#include <algorithm>

namespace ombrix
{
namespace
{
// The returned pointer leads into the object's own property set, so it is good only while that
// object lives unchanged. An empty key is turned away here because juce::Identifier asserts on an
// empty name.
const juce::var* findMember (const juce::var& object, const juce::String& key)
{
    if (auto* dynamicObject = object.getDynamicObject(); dynamicObject != nullptr && ! object.isArray() && key.isNotEmpty())
        return dynamicObject->getProperties().getVarPointer (juce::Identifier (key));
    return nullptr;
}

bool isScalar (const juce::var& value)
{
    return value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool();
}

// The default record is the failure signal: callers recognise it by its missing file and empty
// name, so error may be null.
PresetInfo failWith (juce::String* error, const juce::String& message)
{
    if (error != nullptr)
        *error = message;
    return {};
}
} // namespace

juce::String toSafeFolderName (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return {};

    juce::String safe;
    safe.preallocateBytes ((size_t) trimmed.length());

    for (auto p = trimmed.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                             || c == '.' || c == '_';
        safe << (allowed ? c : (juce::juce_wchar) '_');
    }

    // One pass is not enough for long runs: "...." becomes ".." and only the second pass makes it
    // ".". With the trimming below, the result can be neither "." nor "..", which would name the
    // folder itself or its parent. For example, " My..Pad! " ends as "My.Pad_".
    while (safe.contains (".."))
        safe = safe.replace ("..", ".");

    return safe.trimCharactersAtStart (".").trimCharactersAtEnd (".");
}

juce::String jsonPropertyAsString (const juce::var& object, const juce::String& key)
{
    const auto* value = findMember (object, key);
    return value != nullptr && isScalar (*value) ? value->toString() : juce::String();
}

juce::StringArray readJsonStringList (const juce::var& object, const juce::String& key)
{
    juce::StringArray list;
    const auto* value = findMember (object, key);
    const auto* array = value != nullptr ? value->getArray() : nullptr;

    if (array == nullptr)
        return list;

    for (const auto& element : *array)
    {
        if (element.isString())
        {
            list.add (element.toString());
        }
        else if (element.getDynamicObject() != nullptr && ! element.isArray())
        {
            // The order is the preference: an object with both "slug" and "label" adds just its
            // slug, and one with none of the three adds nothing.
            for (const auto* name : { "slug", "name", "label" })
            {
                if (const auto text = jsonPropertyAsString (element, name); text.isNotEmpty())
                {
                    list.add (text);
                    break;
                }
            }
        }
        else if (! element.isVoid())
        {
            list.add (element.toString());
        }
    }

    return list;
}

void appendJsonStrings (const juce::var& object, const juce::String& key, juce::StringArray& list)
{
    list.addArray (readJsonStringList (object, key));

    // At most one of the two steps adds something, since an array is not a scalar and a scalar
    // holds no array. A manifest may therefore give "tags" as a list or as a single text.
    if (const auto single = jsonPropertyAsString (object, key); single.isNotEmpty())
        list.add (single);
}

juce::var readJsonObjectFile (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return {};

    juce::String text;
    juce::var document;

    // The order matters: the size limit applies before any text is parsed, and the document is
    // looked at only after parsing succeeded.
    if (OMBRIX::Platform::readTextFileWithinLimit (file, kMaxCommunityJsonBytes, text).failed()
        || OMBRIX::Platform::parseUntrustedJson (text, document).failed() || document.getDynamicObject() == nullptr
        || document.isArray())
        return {};

    return document;
}

PresetInfo readInstalledCommunityPreset (const juce::File& folder, const juce::String& safeName, juce::String* error)
{
    const auto presetFile = folder.getChildFile ("preset.obxpreset");
    const auto metaFile = folder.getChildFile ("preset.obxpreset.meta.json");
    const auto manifestFile = folder.getChildFile ("manifest.json");
    const auto installStateFile = folder.getChildFile ("install_state.json");

    if (! presetFile.existsAsFile())
        return failWith (error, "missing preset.obxpreset");
    if (! metaFile.existsAsFile())
        return failWith (error, "missing preset.obxpreset.meta.json");
    if (! manifestFile.existsAsFile())
        return failWith (error, "missing manifest.json");
    if (! installStateFile.existsAsFile())
        return failWith (error, "missing install_state.json");

    const auto installState = readJsonObjectFile (installStateFile);

    if (installState.isVoid())
        return failWith (error, "invalid install_state.json");

    // A missing or blank source is accepted; only a different, non-empty one is refused. Case and
    // outer spaces do not count, so " Community" passes.
    if (const auto source = jsonPropertyAsString (installState, "source").trim().toLowerCase();
        source.isNotEmpty() && source != "community")
        return failWith (error, "install_state.json is not a Community install");

    const auto manifest = readJsonObjectFile (manifestFile);

    if (manifest.isVoid())
        return failWith (error, "invalid manifest.json");

    // The metadata is read first and these four fields are set afterwards, so the paths and the
    // source of the record come from the folder being read, whatever the metadata says.
    auto record = readPresetMetadata (presetFile);
    record.file = presetFile;
    record.metaFile = metaFile;
    record.sourceType = PresetSourceType::Installed;
    record.packId = "Installed";

    // Metadata wins, then the install state's title, then the manifest's, and last the folder's
    // safe name, so a non-empty safeName guarantees a name.
    if (record.name.isEmpty())
    {
        record.name = jsonPropertyAsString (installState, "title");
        if (record.name.isEmpty())
            record.name = jsonPropertyAsString (manifest, "title");
        if (record.name.isEmpty())
            record.name = safeName;
    }

    if (record.author.isEmpty())
    {
        record.author = jsonPropertyAsString (manifest, "creator");
        if (record.author.isEmpty())
            record.author = jsonPropertyAsString (manifest, "author");
    }

    if (record.description.isEmpty())
    {
        record.description = jsonPropertyAsString (manifest, "description");
        if (record.description.isEmpty())
            record.description = "Installed locally from the OMBRIX Community library.";
    }

    appendJsonStrings (manifest, "tags", record.descriptors.freeform);
    appendJsonStrings (manifest, "genres", record.descriptors.genre);

    // This has to follow the two appends above, because the manifest can repeat tags and genres
    // the metadata already listed.
    for (auto* list : { &record.descriptors.type, &record.descriptors.genre, &record.descriptors.character,
                        &record.descriptors.engine, &record.descriptors.freeform })
        uniqueTagsInOrder (*list);

    if (error != nullptr)
        error->clear();

    // The file is tested again because it may have vanished since the first check while the other
    // files were being read.
    if (record.file == juce::File() || ! record.file.existsAsFile() || record.name.isEmpty())
        return failWith (error, "installed preset metadata is invalid");

    return record;
}

std::vector<PresetInfo> listInstalledCommunityPresets (juce::StringArray* warnings)
{
    return listInstalledCommunityPresets (getCommunityPresetsFolder(), warnings);
}

std::vector<PresetInfo> listInstalledCommunityPresets (const juce::File& communityFolder, juce::StringArray* warnings)
{
    std::vector<PresetInfo> result;

    if (! communityFolder.isDirectory())
        return result;

    for (const auto& folder : communityFolder.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::yes))
    {
        const auto safe = toSafeFolderName (folder.getFileName());

        // The test uses the cleaned name, so a folder whose name cleans to "_staging" is skipped
        // as well. Skipped folders give no warning.
        if (safe.isEmpty() || safe == "_staging")
            continue;

        juce::String message;
        auto record = readInstalledCommunityPreset (folder, safe, &message);

        if (record.file.existsAsFile() && record.name.isNotEmpty())
            result.push_back (std::move (record));
        else if (warnings != nullptr && message.isNotEmpty())
            warnings->add (safe + ": " + message);
    }

    // std::sort is not stable, so presets whose names differ only in letter case come in no fixed
    // order.
    std::sort (result.begin(), result.end(), [] (const PresetInfo& a, const PresetInfo& b)
               { return a.name.compareIgnoreCase (b.name) < 0; });
    return result;
}
} // namespace ombrix
