/*
    PresetInfo: one preset that the system knows of, with the library source
    it belongs to, its descriptive metadata, the outcome of its last
    validation and, for a generated sound, how it was made.

    The index builds one per preset file, the queries return copies, the
    side-car reader and writer fill and store them, and the manager, the
    browser and the prompt-to-patch candidates pass them around by value. A
    record owns all its texts and lists and is safe to copy to another
    thread.
*/
#pragma once

#include "processor/state/PresetSearchNeedle.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace ombrix
{
/** The library source of a preset; the numbers are stored. */
enum class PresetSourceType : int
{
    Factory = 0,
    User = 1,
    Pack = 2,
    Favorites = 3,
    Recents = 4,
    OnlineCatalog = 5,
    Installed = 6
};

/** The name of a source ("Factory" .. "Installed"); any value outside 0..6 gives "User". */
juce::String presetSourceTypeName (PresetSourceType type);

/** The source a text names (trimmed, any letter case; "community" is OnlineCatalog); User when none. */
PresetSourceType parsePresetSourceType (const juce::String& text);

/** The outcome of the last validation of a preset's state. */
enum class PresetValidationState : int
{
    Unchecked = 0,  ///< never validated
    Valid = 1,      ///< parsed and passed
    Unparsable = 2, ///< the preset file's XML could not be parsed
    Invalid = 3     ///< parsed but failed validation; the reason is in validationMessage
};

/** The five tag lists of a preset. */
struct PresetDescriptors
{
    juce::StringArray type;
    juce::StringArray genre;
    juce::StringArray character;
    juce::StringArray engine;
    juce::StringArray freeform;

    /** The five lists joined in the order type, genre, character, engine, freeform, duplicates kept. */
    juce::StringArray allTags() const;
};

/** Sound analysis values, carried as the side-car gives them. */
struct PresetAnalysis
{
    float brightness = 0.0f;
    float movement = 0.0f;
    float noisiness = 0.0f;
    float bassEnergy = 0.0f;
    float polyphony = 0.0f;
    int lfoCount = 0;           ///< LFOs in use
    int msegCount = 0;          ///< multi-segment envelopes in use
    std::vector<int> macroUsed; ///< the macros in use, by number
    bool forgeUsed = false;     ///< Forge material is in use
    juce::StringArray wtSets;   ///< names of the wavetable sets in use

    /** True when every value is zero (a NaN is not), both lists are empty and Forge is unused. */
    bool isEmpty() const;
};

/** A macro value the preset was saved with. */
struct MacroSnapshotEntry
{
    juce::String name;
    float value = 0.0f;
};

/** How a generated sound was made. */
struct PresetGenerationInfo
{
    juce::String system { "OmbrixIntentEngine" };
    juce::String generatorVersion;
    juce::String intentSchemaVersion;
    juce::String recipeSchemaVersion;
    juce::String compilerVersion;
    juce::String sourcePromptHash;
    juce::String sourcePromptRedacted;
    juce::StringArray sourcePresetIds;
    juce::String candidateReportJson; ///< a JSON document held as text
    juce::String createdUtc;          ///< the text as written; not parsed into a time
};

struct PresetInfo
{
    juce::File file;     ///< the preset file (".obxpreset")
    juce::File metaFile; ///< its side-car, normally the preset path with ".obxpreset.meta.json"
    PresetSourceType sourceType = PresetSourceType::User;
    juce::String packId { "User" }; ///< "FactoryCore", "User" or the pack folder's name
    juce::String name;
    juce::String author;
    juce::String description;
    PresetDescriptors descriptors;
    PresetAnalysis analysis;
    std::vector<MacroSnapshotEntry> macroSnapshot;
    bool favorite = false;
    double rating = 0.0;
    int usageCount = 0;
    juce::int64 createdUtc = 0;  ///< milliseconds since 1970 UTC; 0 when unknown
    juce::int64 modifiedUtc = 0; ///< milliseconds since 1970 UTC; 0 when unknown
    PresetValidationState validationState = PresetValidationState::Unchecked;
    juce::String validationMessage; ///< empty when the validation passed
    std::optional<PresetGenerationInfo> generated;

    /** True when the file exists as a file (not a folder) and the record has a name. */
    bool isLoadable() const;

    /** True when the trimmed text is empty or occurs, ignoring letter case, in the name, author, pack label,
        description or any single tag. */
    bool matchesSearch (const juce::String& text) const;
    /** The same for a search text made into a needle once, for a search through many records. */
    bool matchesSearch (const PresetSearchNeedle& needle) const;
};

/** The extension of preset files. */
inline constexpr const char* kPresetFileExtension = ".obxpreset";

/** The extension that replaces a preset's own to name its side-car. */
inline constexpr const char* kPresetMetadataExtension = ".obxpreset.meta.json";

/** The side-car path of a preset file: its extension replaced by ".obxpreset.meta.json". */
juce::File presetMetadataFileFor (const juce::File& presetFile);

/** The record the preset file alone yields: its name, author "Unknown", source User, both times the file's
    modification time (0 when its attributes cannot be read). */
PresetInfo presetInfoFromFile (const juce::File& file);

/** Trims the entries, drops empty ones and keeps the first of each group that differs only in letter case,
    in order. */
void uniqueTagsInOrder (juce::StringArray& tags);

/** Trims the entries, drops empty ones, sorts ignoring letter case and keeps one of each group that differs only
    in letter case. */
void sortUniqueTags (juce::StringArray& tags);
} // namespace ombrix
