/*
 * Turns source names, preset files, tag lists and search texts into the forms a preset record
 * uses, and answers questions about a finished record. The functions keep no state between calls.
 * A record built from a file gets its side-car path from the same function that other callers can
 * use, so both agree on the location. Both tag clean-ups first run one shared trimming pass, then
 * remove duplicates in their own way.
 */
#include "processor/state/PresetInfo.h"

#include <algorithm>

namespace ombrix
{
namespace
{
struct SourceName
{
    PresetSourceType type;
    const char* name;
};

// Each name here, once lowercased, parses back to its own type; "User" does so through the
// parser's final fallback rather than a test of its own.
constexpr SourceName sourceNames[] = {
    { PresetSourceType::Factory, "Factory" },
    { PresetSourceType::User, "User" },
    { PresetSourceType::Pack, "Pack" },
    { PresetSourceType::Favorites, "Favorites" },
    { PresetSourceType::Recents, "Recents" },
    { PresetSourceType::OnlineCatalog, "OnlineCatalog" },
    { PresetSourceType::Installed, "Installed" },
};

void trimAndDropEmpty (juce::StringArray& tags)
{
    // Collects into a second list because removing entries from the one being iterated would
    // disturb the loop.
    juce::StringArray kept;
    for (const auto& tag : tags)
        if (const auto trimmed = tag.trim(); trimmed.isNotEmpty())
            kept.add (trimmed);
    tags.swapWith (kept);
}
} // namespace

juce::String presetSourceTypeName (PresetSourceType type)
{
    for (const auto& entry : sourceNames)
        if (entry.type == type)
            return entry.name;
    return "User";
}

PresetSourceType parsePresetSourceType (const juce::String& text)
{
    const auto key = text.trim().toLowerCase();

    if (key == "factory")
        return PresetSourceType::Factory;
    if (key == "pack")
        return PresetSourceType::Pack;
    if (key == "favorites")
        return PresetSourceType::Favorites;
    if (key == "recents")
        return PresetSourceType::Recents;
    if (key == "onlinecatalog" || key == "online" || key == "community")
        return PresetSourceType::OnlineCatalog;
    if (key == "installed" || key == "installedcommunity" || key == "communityinstalled")
        return PresetSourceType::Installed;
    return PresetSourceType::User;
}

juce::StringArray PresetDescriptors::allTags() const
{
    juce::StringArray all;
    // Iterates over pointers so that no list is copied just to be read.
    for (const auto* list : { &type, &genre, &character, &engine, &freeform })
        all.addArray (*list);
    return all;
}

bool PresetAnalysis::isEmpty() const
{
    // Written as equalities so that a NaN, which equals nothing, is not empty.
    const auto zero = [] (float v)
    { return v == 0.0f; };
    return zero (brightness) && zero (movement) && zero (noisiness) && zero (bassEnergy) && zero (polyphony)
           && lfoCount == 0 && msegCount == 0 && macroUsed.empty() && wtSets.isEmpty() && ! forgeUsed;
}

bool PresetInfo::isLoadable() const
{
    // The disk is asked on each call, so the answer can change if the file is deleted or moved
    // afterwards.
    return file != juce::File() && file.existsAsFile() && name.isNotEmpty();
}

bool PresetInfo::matchesSearch (const juce::String& text) const
{
    return matchesSearch (PresetSearchNeedle (text));
}

bool PresetInfo::matchesSearch (const PresetSearchNeedle& needle) const
{
    if (needle.isEmpty())
        return true;

    // Each field is tested separately, so a text that would only occur across the end of one field
    // and the start of the next does not match.
    for (const auto* field : { &name, &author, &packId, &description })
        if (needle.isIn (*field))
            return true;

    for (const auto* list : { &descriptors.type, &descriptors.genre, &descriptors.character, &descriptors.engine,
                              &descriptors.freeform })
        for (const auto& tag : *list)
            if (needle.isIn (tag))
                return true;

    return false;
}

juce::File presetMetadataFileFor (const juce::File& presetFile)
{
    if (presetFile == juce::File())
        return {};
    // Only the part after the last dot is replaced: "Bass v1.2.obxpreset" gives "Bass
    // v1.2.obxpreset.meta.json".
    return presetFile.withFileExtension (kPresetMetadataExtension);
}

PresetInfo presetInfoFromFile (const juce::File& file)
{
    PresetInfo info;
    info.file = file;
    info.metaFile = presetMetadataFileFor (file);
    info.name = file.getFileNameWithoutExtension();
    info.author = "Unknown";
    info.sourceType = PresetSourceType::User;
    info.packId = "User";

    // JUCE reports a file it cannot stat as modified at time 0.
    const auto modified = file.exists() ? file.getLastModificationTime().toMilliseconds() : 0;
    info.createdUtc = modified;
    info.modifiedUtc = modified;
    return info;
}

void uniqueTagsInOrder (juce::StringArray& tags)
{
    // Trimming must come first, or " bass" and "Bass" would count as different tags. For example,
    // "Pad", " bass ", "PAD", "" becomes "Pad", "bass".
    trimAndDropEmpty (tags);

    juce::StringArray kept;
    juce::StringArray seen;

    for (const auto& tag : tags)
    {
        const auto lower = tag.toLowerCase();
        if (! seen.contains (lower))
        {
            seen.add (lower);
            kept.add (tag);
        }
    }

    tags.swapWith (kept);
}

void sortUniqueTags (juce::StringArray& tags)
{
    trimAndDropEmpty (tags);
    // The sort is not stable, so which spelling of "Bass" and "bass" survives is unspecified.
    std::sort (tags.begin(), tags.end(), [] (const juce::String& a, const juce::String& b)
               { return a.compareIgnoreCase (b) < 0; });

    juce::StringArray kept;
    // Comparing with the last kept tag is enough, because sorting has put equal tags next to each
    // other.
    for (const auto& tag : tags)
        if (kept.isEmpty() || kept[kept.size() - 1].compareIgnoreCase (tag) != 0)
            kept.add (tag);

    tags.swapWith (kept);
}
} // namespace ombrix
