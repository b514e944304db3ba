/*
    The display labels of genre and category tags: a few fixed spellings
    ("DnB", "Hip-Hop", ...) and every other word capitalised.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix
{
/** The label of a tag, compared trimmed and in lower case; empty for an empty tag. */
juce::String genreDisplayName (const juce::String& key);
} // namespace ombrix
