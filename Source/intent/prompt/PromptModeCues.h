/*
    Which seed mode the wording of a prompt asks for: "make it brighter" to
    change the current sound, "something like a classic string pad" to start
    from a library preset, "create a pluck" for a new sound. The Zovodev
    panel's automatic mode choice and the transform classification read it.

    The cue text is the normalised prompt, without fuzzy correction or
    synonyms, so a misspelt cue is no cue; phrases match whole words only.
    Pure functions; any thread.
*/
#pragma once

#include "intent/prompt/IntentEnumerations.h"

#include <optional>

namespace ombrix::intent
{
/** The seed mode the prompt's wording asks for, the first group that matches deciding: a library phrase, a
    create phrase, a transform phrase, a named sound or instrument (a new sound), a weak transform word; none
    when no group matches. */
std::optional<SeedMode> detectPromptModeCues (const juce::String& prompt);

/** True when the normalised text holds, as whole words, a phrase of either sound-type lexicon or an
    instrument word. */
bool mentionsSoundOrInstrument (const juce::String& cueText);
} // namespace ombrix::intent
