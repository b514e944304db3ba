/*
    Forge preset files (".ombrixforge") and the Forge user library, as
    files: where they go, what they are called, how they are written and
    read. The page's SAVE, LOAD and SAVE TO LIBRARY flows build on these.

    A preset file holds the JSON object "OmbrixForgePreset"; SAVE writes it
    on one line, the library indented with "\n" line ends. Writes are
    staged, so a failed write leaves the old file whole.

    Loaded files come from anywhere, so they are untrusted: read only when
    they are regular files of at most 4 MiB (the processor's own limit for
    Forge files), parsed with the untrusted-JSON reader, and their tweaks
    kept only when finite and brought into the generator's ranges.

    Library file names keep the whole recipe name ("Bass v1.2" and
    "Bass v1.3" are two files): unsafe characters become underscores and
    the extension is appended, so no name can leave the library folder.
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::UI
{
inline constexpr const char* kForgePresetExtension = ".ombrixforge";

/** The largest Forge preset file read. */
inline constexpr juce::int64 kMaxForgePresetFileBytes = 4 * 1024 * 1024;

/** The library's name for a recipe with an empty or blank name. */
inline constexpr const char* kUntitledForgeRecipeName = "Untitled_Forge";

/** The chosen file with its extension replaced by ".ombrixforge" ("sound.txt" gives "sound.ombrixforge"). */
juce::File forgePresetFileFor (const juce::File& chosen);

/** The Forge user library folder, <documents>/User Library/Forge; empty when there is no documents folder. */
juce::File forgeLibraryFolder();

/** The recipe name as it is stored: trimmed, kUntitledForgeRecipeName when blank. */
juce::String forgeLibraryRecipeName (const juce::String& typedName);

/** The library file of a recipe: each of : / \ ? * " < > | becomes "_", the rest made a legal file name
    (no leading dots, so never "." or ".."), ".ombrixforge" appended. A number above 1 adds " (n)" before the
    extension, for a second recipe whose name maps onto the same file. */
juce::File forgeLibraryFileFor (const juce::File& folder, const juce::String& recipeName, int number = 1);

/** The first numbered library file of the recipe ( (2), (3), ...) that does not exist. */
juce::File nextFreeForgeLibraryFile (const juce::File& folder, const juce::String& recipeName);

/** The snapshot JSON as SAVE writes it (one line) or as the library writes it (indented, "\n" line ends). */
juce::String forgePresetText (const juce::var& snapshotJson, bool multiLine);

/** Replaces the file with the text as UTF-8 (no byte-order mark), staged, checked by its size. */
juce::Result writeForgePresetFile (const juce::File& file, const juce::String& text);

enum class ForgePresetRead
{
    object,    ///< an object, in json
    notObject, ///< valid JSON, but no object: ignored without a word
    invalid    ///< missing, too large, unreadable, empty or not JSON
};

/** Reads a preset file (regular, at most kMaxForgePresetFileBytes) and parses it as untrusted JSON. */
ForgePresetRead readForgePresetFile (const juce::File& file, juce::var& json);

/** Parses preset text as untrusted JSON; notObject for valid JSON that is no object. */
ForgePresetRead parseForgePresetText (const juce::String& text, juce::var& json);

/** The tweaks a generator may take: those whose value is not finite dropped (they would read as 0), the rest
    clamped to the range of the parameter they name (by key when they carry one, else by id). */
std::vector<Generators::ParameterSnapshot> clampForgeTweaks (const Generators::IGenerator& generator,
                                                             std::vector<Generators::ParameterSnapshot> tweaks);

/** Removes from a parsed preset every tweak whose value is not a finite number (an overflowing "1e999" parses
    as null), so it keeps the generator's value instead of becoming 0. */
void dropNonFiniteForgeTweaks (juce::var& json);
} // namespace OMBRIX::UI
