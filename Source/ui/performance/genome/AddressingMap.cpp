/*
 * Turns the addressing map's JSON into a table of parameter metadata keyed by id. The path step
 * yields a file only under developer overrides; the load step reads that file, or the embedded
 * resource when there is none. Failures are reported in the result's error text, and mapSource
 * tells which source was used, so callers should look at the error before relying on the table.
 */
#include "ui/performance/genome/AddressingMap.h"

#include "platform/BoundedFileRead.h"

#include <BinaryData.h>

namespace OMBRIX::UI::Genome
{
namespace
{
// Relative paths are taken from the working directory and absolute ones as they are. Empty text is
// caught first because it would otherwise resolve to the working directory itself.
juce::File fileFromEnvironment (const juce::String& value)
{
    if (value.isEmpty())
        return {};
    return juce::File::getCurrentWorkingDirectory().getChildFile (value);
}

// Returns the first non-empty resource among these names and records its name in source; when none
// matches, source is left alone and the text is empty.
juce::String embeddedMapText (juce::String& source)
{
    for (const auto* name : { "ADDRESSING_MAP_json", "_ADDRESSING_MAP_json", "ADDRESSING_MAP" })
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        if (data != nullptr && size > 0)
        {
            source = juce::String ("BinaryData::") + name;
            return juce::String::fromUTF8 (data, size);
        }
    }
    return {};
}

/** A JSON object; juce::var counts arrays as objects too. */
bool isJsonObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}

// A missing member reads as empty text, so callers need no separate test for it.
juce::String memberText (const juce::var& object, const char* name)
{
    return object.getProperty (name, juce::var()).toString();
}
} // namespace

// The variable naming the map file is tried before the one naming the genome directory, and an
// empty file means that neither gave a usable path.
juce::File resolveAddressingMapPath (bool developerOverrides)
{
    if (! developerOverrides)
        return {};

    juce::Array<juce::File> candidates;
    if (const auto mapFile = fileFromEnvironment (juce::SystemStats::getEnvironmentVariable ("OMBRIX_ADDRESSING_MAP_JSON", {}));
        mapFile != juce::File())
        candidates.add (mapFile);
    // A directory is extended by the fixed path to its map; any other path is taken as the map
    // file itself.
    if (const auto genomeDir = fileFromEnvironment (juce::SystemStats::getEnvironmentVariable ("OMBRIX_LIVING_GENOME_DIR", {}));
        genomeDir != juce::File())
        candidates.add (genomeDir.isDirectory()
                            ? genomeDir.getChildFile ("01_PROGRAM_current_spine").getChildFile ("contracts").getChildFile ("ADDRESSING_MAP.json")
                            : genomeDir);

    // Both variables may name the same file, which is then tested once.
    juce::StringArray seen;
    for (const auto& candidate : candidates)
    {
        if (seen.contains (candidate.getFullPathName()))
            continue;
        seen.add (candidate.getFullPathName());
        // Only regular files: a pipe or device named here must not block the page.
        if (OMBRIX::Platform::isRegularFile (candidate))
            return candidate;
    }
    return {};
}

AddressingMapLoad loadAddressingMap (const juce::File& mapFile)
{
    AddressingMapLoad load;
    load.mapFile = mapFile;

    juce::String text;
    // Only an absent file falls back to the embedded map. One that exists but cannot be read, or
    // exceeds the size limit, ends the load with an error instead.
    if (mapFile == juce::File() || ! mapFile.existsAsFile())
    {
        text = embeddedMapText (load.mapSource);
    }
    else
    {
        load.mapSource = mapFile.getFullPathName();
        if (const auto read = OMBRIX::Platform::readTextFileWithinLimit (mapFile, kAddressingMapFileLimit, text); read.failed())
        {
            load.error = "ADDRESSING_MAP.json could not be read: " + read.getErrorMessage();
            return load;
        }
    }

    if (text.isEmpty())
    {
        load.error = "ADDRESSING_MAP.json BinaryData resource not found; regenerate the project after adding "
                     "Source/Resources/ADDRESSING_MAP.json";
        return load;
    }

    const auto root = juce::JSON::parse (text);
    if (! isJsonObject (root))
    {
        load.error = "ADDRESSING_MAP.json did not parse as an object: " + load.mapSource;
        return load;
    }

    // Only a boolean false rejects the map: a missing validation block, a missing PASS or a PASS
    // of another type lets it through.
    if (const auto validation = root.getProperty ("validation", {}); isJsonObject (validation))
        if (const auto pass = validation.getProperty ("PASS", {}); pass.isBool() && ! static_cast<bool> (pass))
        {
            load.error = "ADDRESSING_MAP.json validation.PASS is false";
            return load;
        }

    const auto* parameters = root.getProperty ("parameters", {}).getArray();
    if (parameters == nullptr)
    {
        load.error = "ADDRESSING_MAP.json has no parameters array";
        return load;
    }

    // A record that is no object or has no id is skipped without failing the load, and a repeated
    // id keeps its last record.
    for (const auto& record : *parameters)
    {
        if (! isJsonObject (record))
            continue;
        const auto id = memberText (record, "id");
        if (id.isEmpty())
            continue;
        load.table[id] = AddressingMapEntry { memberText (record, "display"),
                                              memberText (record, "region"),
                                              memberText (record, "control_type"),
                                              memberText (record, "range_or_choices"),
                                              memberText (record, "default"),
                                              false };
    }

    // Reached with an empty array or when every record was skipped.
    if (load.table.empty())
        load.error = "ADDRESSING_MAP.json produced zero metadata entries";
    return load;
}
} // namespace OMBRIX::UI::Genome
