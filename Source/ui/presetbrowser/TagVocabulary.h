/*
    The fixed tag words offered by the details pane's EDIT TAGS menu, one
    list per tag kind, in menu order and lower case.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix
{
/** The 11 sound types ("bass", "lead", ...). */
const juce::StringArray& typeTagVocabulary();

/** The 24 genres. */
const juce::StringArray& genreTagVocabulary();

/** The 49 characters; a few words ("cinematic", "forest", ...) are genres too. */
const juce::StringArray& characterTagVocabulary();
} // namespace ombrix
