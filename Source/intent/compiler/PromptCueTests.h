/*
    The questions the compile passes ask of a prompt, answered one way for
    all of them: does it hold this word, does it negate or reduce this
    thing, does it ask for a close, dry or effect-free sound; and where to
    put a cutoff so that a modulation of a given amount still moves it far
    enough.

    Word tests search the padded normalised prompt (the redacted prompt
    lowered, a-z and 0-9 kept, every other run one space, two spaces at each
    end), for a cue's normalised form with one space on each side, so cues
    match whole words only ("arp" is not in "arpeggio") and may hold several
    ("open filter"). The close/dry test reads the lowered prompt itself, with
    its punctuation, as its phrases are written with it.

    The tests read the intent's redacted prompt, never the raw input; it is
    capped at the prompt limit before it is searched. Pure; any thread.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"

#include <initializer_list>

namespace ombrix::intent
{
/** The effects a prompt wants absent or off. */
struct CloseDryFlags
{
    bool delay = false;
    bool reverb = false;
    bool chorus = false;
    bool phaser = false;
    bool arp = false;

    bool any() const noexcept { return delay || reverb || chorus || phaser || arp; }
    bool operator== (const CloseDryFlags& other) const noexcept;
};

/** The redacted prompt normalised by normalisePromptText with one more space at each end. */
juce::String paddedNormalisedPrompt (const PromptIntent& intent);

/** True when the prompt holds the cue's words as whole words; a cue that normalises to nothing gives false. */
bool promptHasWord (const PromptIntent& intent, const juce::String& cue);

/** promptHasWord for the first cue that holds; false for an empty list. */
bool promptHasAnyWord (const PromptIntent& intent, std::initializer_list<const char*> cues);

/** "no", "without", "remove", "not", "not too" or "less" just before the cue's words. */
bool promptNegatesWord (const PromptIntent& intent, const juce::String& cue);

/** The eighteen ways to ask for less of the cue: "less w", "cut w", "shorter ws", "w shorter", "make the w
    shorter", "not too w", ... */
bool promptReducesWord (const PromptIntent& intent, const juce::String& cue);

/** True at the first phrase, lowered, that the text contains; an empty phrase counts as contained. */
bool textContainsAny (const juce::String& text, std::initializer_list<const char*> phrases);

/** Which effects the prompt wants off: its dry, close and no-space cues, its suppress and remove tokens and its
    "remove delay" kinds of phrase. */
CloseDryFlags detectCloseDryIntent (const PromptIntent& intent);

/** The highest static cutoff in Hz (20..20000) from which an upward modulation of the amount (above 1 taken
    as 1) still moves the cutoff by at least the semitones asked for; 20 for no amount. */
float cutoffForModulationHeadroom (float amount, float semitones);
} // namespace ombrix::intent
