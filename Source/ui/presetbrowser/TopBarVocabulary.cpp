/*
 * Supplies the top bar's texts for each mode and turns switched-on chip labels into a tag filter.
 * The four preset lists serve twice: joined they form the chips of Presets mode, and
 * tagSetForChips looks labels up in them to pick the tag list. Community labels are translated by
 * communityToken instead.
 */
#include "ui/presetbrowser/TopBarVocabulary.h"

namespace ombrix
{
namespace
{
// The four lists share no word, so a chip belongs to exactly one kind. A word added to two of them
// would show twice and be filed under the first list tested.
const juce::StringArray kPresetTypes { "Bass", "Lead", "Pad", "Pluck", "FX", "Keys" };
const juce::StringArray kPresetGenres { "Psytrance", "Techno", "DnB", "House", "Ambient" };
const juce::StringArray kPresetCharacters { "Aggressive", "Warm", "Bright", "Vintage", "Metallic" };
const juce::StringArray kPresetEngines { "Forge", "Wavetable", "FM", "Hybrid" };

juce::StringArray joined (std::initializer_list<const juce::StringArray*> lists)
{
    juce::StringArray all;
    for (const auto* list : lists)
        all.addArray (*list);
    return all;
}

/** The catalog token of a Community chip. */
juce::String communityToken (const juce::String& label)
{
    // Labels match exactly, letter case included: "Curated" becomes "source:curated". A renamed
    // chip must be renamed here too, or it passes through as its bare label.
    if (label == "Community" || label == "Curated" || label == "Factory" || label == "User")
        return "source:" + label.toLowerCase();
    if (label == "Synth")
        return "class:pure_synth";
    if (label == "Hybrid")
        return "class:hybrid";
    if (label == "Sampler")
        return "class:sampler";
    if (label == "Psytrance" || label == "Hitech" || label == "Darkpsy" || label == "Ambient")
        return "genre:" + label.toLowerCase();
    if (label == "Has Preview")
        return "preview:1";
    return label;
}
} // namespace

const TopBarVocabulary& topBarVocabulary (TopBarMode mode)
{
    static const TopBarVocabulary presets {
        "PRESETS",
        "Search Presets...",
        { "Name A-Z", "Name Z-A", "Newest", "Most used", "Rating" },
        joined ({ &kPresetTypes, &kPresetGenres, &kPresetCharacters, &kPresetEngines }),
    };
    // The first three sort items match those of Presets mode, so ids 1 to 3 mean the same order in
    // both.
    static const TopBarVocabulary community {
        "COMMUNITY",
        "Search Community...",
        { "Name A-Z", "Name Z-A", "Newest" },
        { "Community", "Curated", "Factory", "User", "Synth", "Hybrid", "Sampler", "Psytrance", "Hitech", "Darkpsy", "Ambient",
          "Has Preview" },
    };
    return mode == TopBarMode::Community ? community : presets;
}

TagSet tagSetForChips (TopBarMode mode, const juce::StringArray& switchedOnLabels)
{
    TagSet tags;
    for (const auto& label : switchedOnLabels)
    {
        // The mode is tested first because some labels occur in both: "Hybrid" is "class:hybrid"
        // here but an engine in Presets mode.
        if (mode == TopBarMode::Community)
            tags.freeform.add (communityToken (label));
        else if (kPresetTypes.contains (label))
            tags.type.add (label);
        else if (kPresetGenres.contains (label))
            tags.genre.add (label);
        else if (kPresetCharacters.contains (label))
            tags.character.add (label);
        else if (kPresetEngines.contains (label))
            tags.engine.add (label);
        else
            tags.freeform.add (label);
    }
    // Pointers let the loop clean the lists of tags in place.
    for (auto* list : { &tags.type, &tags.genre, &tags.character, &tags.engine, &tags.freeform })
        uniqueTagsInOrder (*list);
    return tags;
}
} // namespace ombrix
