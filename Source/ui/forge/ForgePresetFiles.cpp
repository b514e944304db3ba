/*
 * Turns Forge presets into files and back, and decides the names they get in the user library.
 * Writing goes from snapshot JSON through forgePresetText() to writeForgePresetFile(); reading
 * goes through readForgePresetFile(), which hands the text to parseForgePresetText() and reports
 * one of three outcomes. The tweaks are cleaned in two stages: dropNonFiniteForgeTweaks() works on
 * the parsed JSON, clampForgeTweaks() on the typed values, where the generator's ranges are known.
 * The functions share no state, and an empty juce::File stands for "no file" or "no folder".
 */
#include "ui/forge/ForgePresetFiles.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"
#include "processor/wavetables/WavetableCatalogSources.h"

#include "engine/forge/ForgeSnapshot.h"

#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

namespace OMBRIX::UI
{
namespace
{
bool isFiniteNumber (const juce::var& value)
{
    // The type is tested before the conversion, because a var holding text, a bool or nothing also
    // converts to a double. The string "0.5" is therefore not a number here.
    return (value.isInt() || value.isInt64() || value.isDouble()) && std::isfinite ((double) value);
}

// The result points into the given vector and is valid only as long as that vector lives
// unchanged; null means no parameter matches.
const Generators::ParamInfo* findParameterFor (const std::vector<Generators::ParamInfo>& parameters,
                                               const Generators::ParameterSnapshot& tweak)
{
    // Current tweaks name their parameter by key; legacy ones (kind 1 or below) only by id.
    if (tweak.kind > 1 && tweak.namePath.isNotEmpty())
    {
        for (const auto& info : parameters)
            if (info.key == tweak.namePath)
                return &info;
        // An unknown key is not tried again by id, so the tweak cannot pick up the range of
        // another parameter that happens to have that id.
        return nullptr;
    }
    for (const auto& info : parameters)
        if (info.id == tweak.id)
            return &info;
    return nullptr;
}
} // namespace

juce::File forgePresetFileFor (const juce::File& chosen)
{
    return chosen == juce::File() ? chosen : chosen.withFileExtension (kForgePresetExtension);
}

juce::File forgeLibraryFolder()
{
    const auto library = Catalogue::getUserLibraryFolder();
    // An empty library folder is passed on as it is, so callers can test for it instead of getting
    // a path built on nothing.
    return library == juce::File() ? library : library.getChildFile ("Forge");
}

juce::String forgeLibraryRecipeName (const juce::String& typedName)
{
    const auto name = typedName.trim();
    return name.isEmpty() ? juce::String (kUntitledForgeRecipeName) : name;
}

juce::File forgeLibraryFileFor (const juce::File& folder, const juce::String& recipeName, int number)
{
    // The nine characters are replaced first because createLegalFileName() would delete them:
    // "A/B" becomes "A_B", not "AB". Different names can meet in one file, as "A:B" gives "A_B"
    // too, so an existing file does not prove that it holds the same recipe.
    auto stem = juce::File::createLegalFileName (forgeLibraryRecipeName (recipeName).replaceCharacters (":/\\?*\"<>|", "_________"));
    // A leading dot would hide the file, and "." or ".." would name a folder.
    stem = stem.trimCharactersAtStart (". ").trimEnd();
    // A name made only of dots and spaces, such as "...", has nothing left after the trim.
    if (stem.isEmpty())
        stem = kUntitledForgeRecipeName;
    if (number > 1)
        stem << " (" << number << ")";
    return folder.getChildFile (stem + kForgePresetExtension);
}

juce::File nextFreeForgeLibraryFile (const juce::File& folder, const juce::String& recipeName)
{
    // Counting starts at 2 because the plain name stands for number 1. The file is not created
    // here, so the name is free only as of this check.
    for (int number = 2;; ++number)
        if (const auto file = forgeLibraryFileFor (folder, recipeName, number); ! file.exists())
            return file;
}

juce::String forgePresetText (const juce::var& snapshotJson, bool multiLine)
{
    if (! multiLine)
        return Platform::toSingleLineJson (snapshotJson, Platform::kJsonMaxDecimalPlaces);
    return Platform::toMultiLineJson (snapshotJson, Platform::kJsonMaxDecimalPlaces).replace ("\r\n", "\n");
}

juce::Result writeForgePresetFile (const juce::File& file, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes() counts the terminating zero, which must not reach the file: "abc" reports 4
    // and 3 bytes are written.
    const juce::MemoryBlock bytes (utf8.getAddress(), utf8.sizeInBytes() - 1);
    const auto expectedSize = (juce::int64) bytes.getSize();
    const auto outcome = Platform::writeFileStaged (file, bytes,
                                                    [expectedSize] (const juce::File& staged)
                                                    {
                                                        return staged.getSize() == expectedSize
                                                                   ? juce::Result::ok()
                                                                   : juce::Result::fail ("The preset file was written short.");
                                                    });
    return outcome.succeeded() ? juce::Result::ok() : juce::Result::fail (outcome.message);
}

ForgePresetRead parseForgePresetText (const juce::String& text, juce::var& json)
{
    // Cleared first, so that a caller's earlier document cannot be taken for the result when the
    // text is blank.
    json = juce::var();
    if (text.trim().isEmpty() || Platform::parseUntrustedJson (text, json).failed())
        return ForgePresetRead::invalid;
    // JUCE counts an array as an object too.
    return json.getDynamicObject() != nullptr ? ForgePresetRead::object : ForgePresetRead::notObject;
}

ForgePresetRead readForgePresetFile (const juce::File& file, juce::var& json)
{
    json = juce::var();
    juce::String text;
    if (Platform::readTextFileWithinLimit (file, kMaxForgePresetFileBytes, text).failed())
        return ForgePresetRead::invalid;
    return parseForgePresetText (text, json);
}

std::vector<Generators::ParameterSnapshot> clampForgeTweaks (const Generators::IGenerator& generator,
                                                             std::vector<Generators::ParameterSnapshot> tweaks)
{
    // Fetched once and held for the whole loop, since findParameterFor() returns pointers into it.
    const auto parameters = generator.getParameters();
    std::vector<Generators::ParameterSnapshot> kept;
    kept.reserve (tweaks.size());
    for (auto& tweak : tweaks)
    {
        if (! std::isfinite (tweak.value))
            continue;
        // A parameter may state its range upside down, so the limits are sorted first: with min 1
        // and max 0, a value of 1.4 becomes 1. A finite tweak that matches no parameter keeps its
        // value.
        if (const auto* info = findParameterFor (parameters, tweak))
            tweak.value = juce::jlimit (juce::jmin (info->min, info->max), juce::jmax (info->min, info->max), tweak.value);
        kept.push_back (std::move (tweak));
    }
    return kept;
}

void dropNonFiniteForgeTweaks (juce::var& json)
{
    // Objects and arrays inside a var are held by reference, so removing entries here changes the
    // caller's document without writing anything back. A missing level on the way to the corners
    // leaves it untouched.
    auto* root = json.getDynamicObject();
    auto* preset = root != nullptr ? root->getProperty (ForgeSnapshot::kJsonRoot).getDynamicObject() : nullptr;
    auto* corners = preset != nullptr ? preset->getProperty ("corners").getArray() : nullptr;
    if (corners == nullptr)
        return;
    for (auto& corner : *corners)
    {
        auto* object = corner.getDynamicObject();
        auto* tweaks = object != nullptr ? object->getProperty ("tweaks").getArray() : nullptr;
        if (tweaks == nullptr)
            continue;
        // Entries that are no object or carry no value go as well, because a missing property
        // reads as a void var, which is not a number.
        tweaks->removeIf (
            [] (const juce::var& tweak)
            {
                const auto* t = tweak.getDynamicObject();
                return t == nullptr || ! isFiniteNumber (t->getProperty ("value"));
            });
    }
}
} // namespace OMBRIX::UI
