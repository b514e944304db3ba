/*
 * Turns a preset's side-car JSON into a PresetInfo and back. Reading starts from the record
 * derived from the preset file itself and lays each well-typed JSON member over it, so a damaged
 * or partial side-car costs only the details it fails to supply. Writing builds the whole document
 * anew from the record, so members the reader does not take up do not survive a read followed by a
 * write. The text then goes through the staged writer, and the preset file has to exist before its
 * side-car can be written. The small read and write helpers come in pairs that must agree on key
 * names and JSON types.
 */
#include "processor/state/PresetMetadata.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"

#include <cmath>
#include <limits>

namespace ombrix
{
namespace
{
//==============================================================================
// Reading: each getter takes only its own JSON type and otherwise leaves the
// field as it was.

const juce::var* member (const juce::var& object, const char* key)
{
    // The pointer handed back points into the object's own property set, so it is good only while
    // the parsed document lives and is not modified. A missing key and a value that is not an
    // object both give null, which lets the getters below test once.
    if (auto* dynamicObject = object.getDynamicObject(); dynamicObject != nullptr && ! object.isArray())
        if (const auto* value = dynamicObject->getProperties().getVarPointer (key))
            return value;
    return nullptr;
}

bool isNumber (const juce::var& value)
{
    // Booleans are left out on purpose of the test: a var holding true would otherwise convert to
    // 1 and pass as a rating or a count.
    return value.isInt() || value.isInt64() || value.isDouble();
}

int truncateToInt (const juce::var& value)
{
    const auto number = (double) value;
    // The limits are applied while the value is still a double, because casting a double outside
    // the int range is undefined. 2.9 gives 2, -2.9 gives -2, and 1e12 gives 2147483647.
    constexpr auto lowest = (double) std::numeric_limits<int>::min();
    constexpr auto highest = (double) std::numeric_limits<int>::max();
    return (int) juce::jlimit (lowest, highest, std::trunc (number));
}

void readString (const juce::var& object, const char* key, juce::String& field)
{
    if (const auto* value = member (object, key); value != nullptr && value->isString())
        field = value->toString();
}

void readBool (const juce::var& object, const char* key, bool& field)
{
    if (const auto* value = member (object, key); value != nullptr && value->isBool())
        field = (bool) *value;
}

void readInt (const juce::var& object, const char* key, int& field)
{
    if (const auto* value = member (object, key); value != nullptr && isNumber (*value))
        field = truncateToInt (*value);
}

template <typename Number>
void readNumber (const juce::var& object, const char* key, Number& field)
{
    // Whole and fractional JSON numbers both go through double, so 1 and 1.0 read alike. No range
    // is applied here; a caller that needs one must limit the field itself.
    if (const auto* value = member (object, key); value != nullptr && isNumber (*value))
        field = (Number) (double) *value;
}

void readTime (const juce::var& object, const char* key, juce::int64& field)
{
    // Times travel as ISO 8601 text and are held as milliseconds since the epoch; a bare number
    // under the key is ignored rather than taken as milliseconds.
    if (const auto* value = member (object, key); value != nullptr && value->isString())
        field = juce::Time::fromISO8601 (value->toString()).toMilliseconds();
}

const juce::Array<juce::var>* arrayMember (const juce::var& object, const char* key)
{
    // A missing key and a member of another type look the same to the caller: both give null.
    const auto* value = member (object, key);
    return value != nullptr ? value->getArray() : nullptr;
}

const juce::var* objectMember (const juce::var& object, const char* key)
{
    const auto* value = member (object, key);
    return value != nullptr && value->getDynamicObject() != nullptr && ! value->isArray() ? value : nullptr;
}

void readStrings (const juce::var& object, const char* key, juce::StringArray& field)
{
    if (const auto* array = arrayMember (object, key))
    {
        // The old list goes only once an array was found, so a missing key keeps the field while
        // an empty array empties it. Elements that are not strings are dropped one by one:
        // ["Bass", 3, "Lead"] leaves two entries.
        field.clear();
        for (const auto& element : *array)
            if (element.isString())
                field.add (element.toString());
    }
}

void readTags (const juce::var& object, PresetDescriptors& tags)
{
    if (const auto* tagObject = objectMember (object, "tags"))
    {
        readStrings (*tagObject, "type", tags.type);
        readStrings (*tagObject, "genre", tags.genre);
        readStrings (*tagObject, "character", tags.character);
        readStrings (*tagObject, "engine", tags.engine);
        readStrings (*tagObject, "freeform", tags.freeform);
    }

    // This pass stands outside the condition, so lists the record already held go through it even
    // when the document has no tags object.
    for (auto* list : { &tags.type, &tags.genre, &tags.character, &tags.engine, &tags.freeform })
        uniqueTagsInOrder (*list);
}

void readAnalysis (const juce::var& object, PresetAnalysis& analysis)
{
    const auto* analysisObject = objectMember (object, "analysis");

    if (analysisObject == nullptr)
        return;

    const auto& a = *analysisObject;
    readNumber (a, "brightness", analysis.brightness);
    readNumber (a, "movement", analysis.movement);
    readNumber (a, "noisiness", analysis.noisiness);
    readNumber (a, "bassEnergy", analysis.bassEnergy);
    readNumber (a, "polyphony", analysis.polyphony);
    readInt (a, "lfoCount", analysis.lfoCount);
    readInt (a, "msegCount", analysis.msegCount);
    readBool (a, "forgeUsed", analysis.forgeUsed);

    // Unlike the plain numbers above, which keep their earlier value when their key is absent,
    // both lists are emptied as soon as an analysis object exists. An analysis without "macroUsed"
    // therefore means no macros, not the earlier ones.
    analysis.macroUsed.clear();
    if (const auto* array = arrayMember (a, "macroUsed"))
        for (const auto& element : *array)
            if (isNumber (element))
                analysis.macroUsed.push_back (truncateToInt (element));

    analysis.wtSets.clear();
    readStrings (a, "wtSets", analysis.wtSets);
}

void readMacroSnapshot (const juce::var& object, std::vector<MacroSnapshotEntry>& snapshot)
{
    // Cleared before the key is looked up, so a document without a snapshot leaves an empty one.
    snapshot.clear();

    if (const auto* array = arrayMember (object, "macroSnapshot"))
    {
        for (const auto& element : *array)
        {
            // An element that is not an object is skipped without leaving a gap, so later entries
            // move up. An object that lacks a name or value is still added, with the entry's
            // defaults in their place.
            if (element.getDynamicObject() == nullptr || element.isArray())
                continue;

            MacroSnapshotEntry entry;
            readString (element, "name", entry.name);
            readNumber (element, "value", entry.value);
            snapshot.push_back (entry);
        }
    }
}

void readGenerated (const juce::var& object, std::optional<PresetGenerationInfo>& generated)
{
    const auto* generatedObject = objectMember (object, "generated");

    if (generatedObject == nullptr)
        return;

    const auto& g = *generatedObject;
    // Filled apart and assigned whole, so values of an earlier record never mix with those read
    // here. Even an empty "generated" object sets the optional, and the member is then written
    // again on the next save.
    PresetGenerationInfo info;
    readString (g, "system", info.system);
    readString (g, "generatorVersion", info.generatorVersion);
    readString (g, "intentSchemaVersion", info.intentSchemaVersion);
    readString (g, "recipeSchemaVersion", info.recipeSchemaVersion);
    readString (g, "compilerVersion", info.compilerVersion);
    readString (g, "sourcePromptHash", info.sourcePromptHash);
    readString (g, "sourcePromptRedacted", info.sourcePromptRedacted);
    readStrings (g, "sourcePresetIds", info.sourcePresetIds);
    readString (g, "candidateReportJson", info.candidateReportJson);
    // Kept as the text it was, not parsed like the preset's own creation time, so it is written
    // back unchanged.
    readString (g, "createdUtc", info.createdUtc);
    generated = std::move (info);
}

//==============================================================================
// Writing: members in the fixed order of the format.

juce::var stringArray (const juce::StringArray& strings)
{
    juce::Array<juce::var> array;
    for (const auto& s : strings)
        array.add (s);
    return array;
}

juce::String isoTime (juce::int64 milliseconds)
{
    // The text carries the UTC offset, so readTime gets the same instant back even on a machine in
    // another time zone.
    return juce::Time (milliseconds).toISO8601 (true);
}

juce::var tagsObject (const PresetDescriptors& tags)
{
    // The object is reference counted; the var made from it on return becomes its owner, so
    // nothing here deletes it. The other builders below work the same way.
    auto* object = new juce::DynamicObject();
    object->setProperty ("type", stringArray (tags.type));
    object->setProperty ("genre", stringArray (tags.genre));
    object->setProperty ("character", stringArray (tags.character));
    object->setProperty ("engine", stringArray (tags.engine));
    object->setProperty ("freeform", stringArray (tags.freeform));
    return object;
}

juce::var analysisObject (const PresetAnalysis& analysis)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("brightness", (double) analysis.brightness);
    object->setProperty ("movement", (double) analysis.movement);
    object->setProperty ("noisiness", (double) analysis.noisiness);
    object->setProperty ("bassEnergy", (double) analysis.bassEnergy);
    object->setProperty ("polyphony", (double) analysis.polyphony);
    object->setProperty ("lfoCount", analysis.lfoCount);
    object->setProperty ("msegCount", analysis.msegCount);
    object->setProperty ("forgeUsed", analysis.forgeUsed);

    juce::Array<juce::var> macros;
    for (const auto macro : analysis.macroUsed)
        macros.add (macro);
    object->setProperty ("macroUsed", macros);
    object->setProperty ("wtSets", stringArray (analysis.wtSets));
    return object;
}

juce::var macroSnapshotArray (const std::vector<MacroSnapshotEntry>& snapshot)
{
    juce::Array<juce::var> array;
    for (const auto& entry : snapshot)
    {
        auto* object = new juce::DynamicObject();
        object->setProperty ("name", entry.name);
        object->setProperty ("value", (double) entry.value);
        array.add (object);
    }
    return array;
}

juce::var previewObject()
{
    // These values are constants: nothing in the record feeds them and the reader does not look at
    // the member, so any preview data in an existing side-car is replaced by them on the next
    // write.
    auto* object = new juce::DynamicObject();
    object->setProperty ("audioPath", juce::String());
    object->setProperty ("lengthMs", 0);
    object->setProperty ("lufs", 0.0);
    return object;
}

juce::var generatedObject (const PresetGenerationInfo& info)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("system", info.system);
    object->setProperty ("generatorVersion", info.generatorVersion);
    object->setProperty ("intentSchemaVersion", info.intentSchemaVersion);
    object->setProperty ("recipeSchemaVersion", info.recipeSchemaVersion);
    object->setProperty ("compilerVersion", info.compilerVersion);
    object->setProperty ("sourcePromptHash", info.sourcePromptHash);
    object->setProperty ("sourcePromptRedacted", info.sourcePromptRedacted);
    object->setProperty ("sourcePresetIds", stringArray (info.sourcePresetIds));
    object->setProperty ("candidateReportJson", info.candidateReportJson);
    object->setProperty ("createdUtc", info.createdUtc);
    return object;
}
} // namespace

PresetInfo readPresetMetadata (const juce::File& presetFile)
{
    // For a preset file that does not exist the caller still gets a record with both paths and a
    // name, but nothing else filled in.
    PresetInfo info;
    info.file = presetFile;
    info.metaFile = presetMetadataFileFor (presetFile);
    info.name = presetFile.getFileNameWithoutExtension();

    if (presetFile == juce::File() || ! presetFile.existsAsFile())
        return info;

    if (! info.metaFile.existsAsFile())
        return presetInfoFromFile (presetFile);

    juce::String text;
    juce::var document;

    // The tests run in this order because each needs the one before: the size limit holds before
    // any text is parsed, and the document is looked at only after parsing succeeded. A failure at
    // any of them gives the same record as having no side-car, and the caller is not told which it
    // was.
    if (OMBRIX::Platform::readTextFileWithinLimit (info.metaFile, kMaxPresetMetadataBytes, text).failed()
        || text.isEmpty() || OMBRIX::Platform::parseUntrustedJson (text, document).failed()
        || document.getDynamicObject() == nullptr || document.isArray())
        return presetInfoFromFile (presetFile);

    // From here on this record supplies the value for every key that is absent or of the wrong
    // type.
    info = presetInfoFromFile (presetFile);
    readString (document, "name", info.name);
    readString (document, "author", info.author);
    readString (document, "description", info.description);

    // Seeded with the name of the type already found, so a document without a usable "source"
    // parses that name again instead of an empty one.
    auto sourceName = presetSourceTypeName (info.sourceType);
    readString (document, "source", sourceName);
    info.sourceType = parsePresetSourceType (sourceName);

    readString (document, "packId", info.packId);
    readBool (document, "favorite", info.favorite);
    readNumber (document, "rating", info.rating);
    readInt (document, "usageCount", info.usageCount);
    readTime (document, "createdUtc", info.createdUtc);
    readTime (document, "modifiedUtc", info.modifiedUtc);
    readTags (document, info.descriptors);
    readAnalysis (document, info.analysis);
    readMacroSnapshot (document, info.macroSnapshot);
    readGenerated (document, info.generated);
    return info;
}

juce::String presetMetadataJson (const PresetInfo& info)
{
    auto* object = new juce::DynamicObject();
    // The var takes ownership at once, while the raw pointer stays in use for adding members.
    // Members keep the order in which they are added, so moving a line below changes the order in
    // the file.
    const juce::var document (object);
    object->setProperty ("schemaVersion", kPresetMetadataSchemaVersion);
    object->setProperty ("name", info.name);
    object->setProperty ("author", info.author);
    object->setProperty ("description", info.description);
    object->setProperty ("source", presetSourceTypeName (info.sourceType));
    object->setProperty ("packId", info.packId);
    object->setProperty ("favorite", info.favorite);
    object->setProperty ("rating", info.rating);
    object->setProperty ("usageCount", info.usageCount);
    object->setProperty ("createdUtc", isoTime (info.createdUtc));
    object->setProperty ("modifiedUtc", isoTime (info.modifiedUtc));
    object->setProperty ("tags", tagsObject (info.descriptors));
    object->setProperty ("analysis", analysisObject (info.analysis));
    object->setProperty ("macroSnapshot", macroSnapshotArray (info.macroSnapshot));
    object->setProperty ("preview", previewObject());

    // The member is left out altogether for a preset that was not generated; readGenerated tells
    // the two cases apart by its presence.
    if (info.generated.has_value())
        object->setProperty ("generated", generatedObject (*info.generated));

    return OMBRIX::Platform::toSingleLineJson (document);
}

bool writePresetMetadata (const PresetInfo& info)
{
    return writePresetMetadata (info, nullptr);
}

bool writePresetMetadata (const PresetInfo& info, const OMBRIX::Platform::StagedWriteFaults* faults)
{
    // Both save paths write the state file first for this reason: called before it exists, this
    // returns false and no side-car appears without its preset.
    if (info.file == juce::File() || ! info.file.existsAsFile())
        return false;

    // A side-car that already exists at the record's own path is updated there; otherwise the path
    // is derived from the preset file, as happens on a first save.
    const auto target = info.metaFile.existsAsFile() ? info.metaFile : presetMetadataFileFor (info.file);
    const auto text = presetMetadataJson (info);
    // The length is counted in UTF-8 bytes, not characters, and leaves out the terminating zero: a
    // name with one "é" takes one byte more than its character count.
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // The staged side-car must read back byte for byte, so a short write that
    // the file system did not report is caught before it replaces anything.
    const auto checkStaged = [&bytes] (const juce::File& staged)
    {
        juce::MemoryBlock readBack;
        if (! staged.loadFileAsData (readBack) || readBack != bytes)
            return juce::Result::fail ("The staged side-car did not read back as written.");
        return juce::Result::ok();
    };

    // Only success or failure comes back; the writer's reason is dropped, which is why the save
    // methods report a sentence of their own.
    return OMBRIX::Platform::writeFileStaged (target, bytes, checkStaged, faults).succeeded();
}
} // namespace ombrix
