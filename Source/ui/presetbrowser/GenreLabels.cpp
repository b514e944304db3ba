#include "ui/presetbrowser/GenreLabels.h"

#include <map>

namespace ombrix
{
juce::String genreDisplayName (const juce::String& key)
{
    static const std::map<juce::String, juce::String> fixed {
        { "fx", "FX" },
        { "fm", "FM" },
        { "va", "VA" },
        { "dnb", "DnB" },
        { "idm", "IDM" },
        { "edm", "EDM" },
        { "fullon", "Full-On" },
        { "lofi", "Lo-Fi" },
        { "hiphop", "Hip-Hop" },
        { "hitech", "Hi-Tech" },
        { "darkpsy", "Dark Psy" },
    };

    const auto k = key.trim().toLowerCase();
    if (const auto found = fixed.find (k); found != fixed.end())
        return found->second;

    // Split at every single space, so that two spaces in a row keep an empty word in place.
    juce::StringArray words;
    words.addTokens (k, " ", {});
    for (auto& word : words)
        if (word.isNotEmpty())
            word = word.substring (0, 1).toUpperCase() + word.substring (1);
    return words.joinIntoString (" ");
}
} // namespace ombrix
