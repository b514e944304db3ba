/*
    The fixed questions the compiler's analysis asks of an analysed prompt:
    does the user want it dry or close, do they reject chorus, do they ask
    for motion or aggression, and which delay style, reverb style and motion
    route family do their words name.

    Two match rules serve every question: a keyword test (a word equals,
    ignoring case, a whole entry of the intent's keyword lists) and a phrase
    test (promptContainsAny: a plain substring of the redacted prompt, both
    lowered, so "dub" also matches inside "dubstep"). Each vocabulary is an
    ordered list in which the first family that matches wins.

    Pure functions of one PromptIntent; any thread.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"

#include <initializer_list>

namespace ombrix::intent
{
/** True when one of the phrases, lowered, is a substring of the lowered redacted prompt; empty phrases never
    match. */
bool promptContainsAny (const PromptIntent& intent, std::initializer_list<const char*> phrases);

/** True when hasKeyword holds for one of the words. */
bool hasAnyKeyword (const PromptIntent& intent, std::initializer_list<const char*> words);

/** The dry/close cue: a dry keyword ("dry", "no-delay", "no-reverb", "no-space", "less-wet", "minimal",
    "upfront", "close"), the words "minimal", "upfront", "no space" or "without space", or "close" that is not
    "close echo", "close delay", "close space" or "close reverb". */
bool wantsDryOrClose (const PromptIntent& intent);

/** The prompt asks for "close" without qualifying an effect ("close echo" asks for one). */
bool promptAsksCloseOnly (const PromptIntent& intent);

/** The chorus-off cue: keyword "no-chorus", or "no chorus", "without chorus", "no ensemble", "without ensemble". */
bool rejectsChorus (const PromptIntent& intent);

/** A motion keyword: "psy", "psychedelic", "psytrance", "hitech", "moving", "movement", "evolving", "wobble",
    "wobbling", "modulated". */
bool hasMotionCue (const PromptIntent& intent);

/** An aggression keyword ("neuro", "glitch", "stutter", "industrial", "aggressive", "distorted"), aggression
    above 0.58 or metallic above 0.46. */
bool hasAggressionCue (const PromptIntent& intent);

/** "slapback", "dub", "ping_pong", "clocked", "tape", "generic_delay" or "none". */
juce::String detectDelayStyle (const PromptIntent& intent);

/** "room", "plate", "cathedral", "ambient", "hall", "generic_reverb" or "none". */
juce::String detectReverbStyle (const PromptIntent& intent);

/** "neuro", "psychedelic", "glitch", "industrial", "liquid", "metallic", "wobbling", "cinematic", "organic",
    "human", "alive", "evolving" or "none". */
juce::String detectRouteFamily (const PromptIntent& intent);
} // namespace ombrix::intent
