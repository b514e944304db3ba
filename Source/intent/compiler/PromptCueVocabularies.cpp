/*
 * Turns the words of an analysed prompt into yes/no cues and named effect or motion styles. The
 * tests rest on two helpers, one that searches the lowered redacted prompt for phrases and one
 * that asks the intent for keywords. The style detectors return at the first hit, so the order of
 * their tests is part of the result. Delay and reverb put the dry cue ahead of their styles, which
 * lets a dry request override a named effect.
 */
#include "intent/compiler/PromptCueVocabularies.h"

#include "intent/prompt/PromptText.h"

namespace ombrix::intent
{
bool promptContainsAny (const PromptIntent& intent, std::initializer_list<const char*> phrases)
{
    const auto prompt = lowerCasePromptUtf8 (intent.redactedPrompt);

    // Lowering both sides makes the match ignore case. The empty check is needed because find
    // reports a hit at position 0 for an empty string, which would make a blank phrase match every
    // prompt.
    for (const auto* phrase : phrases)
        if (const auto lowered = lowerCasePromptUtf8 (juce::String::fromUTF8 (phrase)); ! lowered.empty() && prompt.find (lowered) != std::string::npos)
            return true;

    return false;
}

bool hasAnyKeyword (const PromptIntent& intent, std::initializer_list<const char*> words)
{
    for (const auto* word : words)
        if (intent.hasKeyword (word))
            return true;

    return false;
}

bool promptAsksCloseOnly (const PromptIntent& intent)
{
    // One qualified phrase anywhere turns the answer off: "close vocal with close echo" holds
    // "close" but also "close echo", so the result is false.
    return promptContainsAny (intent, { "close" }) && ! promptContainsAny (intent, { "close echo", "close delay", "close space", "close reverb" });
}

bool wantsDryOrClose (const PromptIntent& intent)
{
    return hasAnyKeyword (intent, { "dry", "no-delay", "no-reverb", "no-space", "less-wet", "minimal", "upfront", "close" })
           || promptContainsAny (intent, { "minimal", "upfront", "no space", "without space" }) || promptAsksCloseOnly (intent);
}

bool rejectsChorus (const PromptIntent& intent)
{
    return intent.hasKeyword ("no-chorus") || promptContainsAny (intent, { "no chorus", "without chorus", "no ensemble", "without ensemble" });
}

bool hasMotionCue (const PromptIntent& intent)
{
    return hasAnyKeyword (intent, { "psy", "psychedelic", "psytrance", "hitech", "moving", "movement", "evolving", "wobble", "wobbling", "modulated" });
}

bool hasAggressionCue (const PromptIntent& intent)
{
    // The comparisons are strict, so aggression of exactly 0.58 does not count; 0.6 does, even
    // when no keyword is present.
    return hasAnyKeyword (intent, { "neuro", "glitch", "stutter", "industrial", "aggressive", "distorted" })
           || intent.targets.aggression > 0.58f || intent.targets.metallic > 0.46f;
}

juce::String detectDelayStyle (const PromptIntent& intent)
{
    // Runs before the style tests, so an intent with the keyword "dry" gives "none" even if the
    // prompt also says "dub".
    if (hasAnyKeyword (intent, { "no-delay", "dry", "no-space" }) || wantsDryOrClose (intent))
        return "none";

    // Gates loose words such as "trance" or "wow", which alone say nothing about a delay, and
    // picks the fallback at the end.
    const auto delayAsked = hasAnyKeyword (intent, { "delay", "echo" }) || promptContainsAny (intent, { "delay", "echo" });

    if (promptContainsAny (intent, { "slapback", "rockabilly", "short echo", "close echo" }))
        return "slapback";
    if (promptContainsAny (intent, { "dub", "reggae delay", "psychedelic echo", "feedback delay" }))
        return "dub";
    if (promptContainsAny (intent, { "ping pong", "ping-pong", "stereo delay", "bouncing delay", "wide echo" }))
        return "ping_pong";
    // A prompt that says "trance" without "delay" or "echo" falls through here; "trance lead with
    // echo" returns "clocked".
    if (delayAsked && promptContainsAny (intent, { "clocked", "tempo synced", "tempo-synced", "dotted", "triplet", "trance" }))
        return "clocked";
    if (promptContainsAny (intent, { "dotted delay", "triplet delay", "trance delay" }))
        return "clocked";
    if (promptContainsAny (intent, { "tape delay", "analog echo", "old echo", "warm delay" }))
        return "tape";
    if (delayAsked && promptContainsAny (intent, { "wow", "flutter" }))
        return "tape";

    return delayAsked ? "generic_delay" : "none";
}

juce::String detectReverbStyle (const PromptIntent& intent)
{
    if (hasAnyKeyword (intent, { "no-reverb", "dry", "no-space" }) || wantsDryOrClose (intent))
        return "none";

    if (promptContainsAny (intent, { "small room", "room reverb", "close space", "ambience" }))
        return "room";
    if (promptContainsAny (intent, { "plate", "vocal plate", "shiny plate", "bright verb" }))
        return "plate";
    if (promptContainsAny (intent, { "cathedral", "huge church", "sacred", "cavernous" }))
        return "cathedral";
    if (promptContainsAny (intent, { "ambient reverb", "washed", "endless reverb", "drone space", "cinematic pad" }))
        return "ambient";
    if (promptContainsAny (intent, { "hall", "concert space" }))
        return "hall";
    // The bare word "space" counts as a keyword, not as a substring, so "spacious" in the prompt
    // text does not match it here.
    if (hasAnyKeyword (intent, { "reverb", "space", "shimmer" }) || promptContainsAny (intent, { "reverb", "shimmer" }))
        return "generic_reverb";

    return "none";
}

juce::String detectRouteFamily (const PromptIntent& intent)
{
    // The first family whose phrases the prompt holds wins.
    if (promptContainsAny (intent, { "neuro", "growl", "talking bass", "reese movement", "formant motion" }))
        return "neuro";
    if (promptContainsAny (intent, { "psychedelic", "psytrance", "trippy", "swirling", "lysergic", "alien" }))
        return "psychedelic";
    if (promptContainsAny (intent, { "glitch", "broken", "stutter", "digital errors", "fragment", "chaotic" }))
        return "glitch";
    // "metallic grit" contains "metallic", so this test has to stay ahead of the metallic family
    // or the phrase would be taken there.
    if (promptContainsAny (intent, { "industrial", "machine", "mechanical", "factory", "metallic grit" }))
        return "industrial";
    if (promptContainsAny (intent, { "liquid", "flowing", "watery", "liquid bass", "fluid" }))
        return "liquid";
    if (promptContainsAny (intent, { "metallic", "bell", "clang", "steel", "glassy", "resonant" }))
        return "metallic";
    if (promptContainsAny (intent, { "wobble", "wobbling", "wub", "pulsing bass", "rhythmic movement" }))
        return "wobbling";
    if (promptContainsAny (intent, { "cinematic", "trailer", "epic", "spacious", "film" }))
        return "cinematic";
    if (promptContainsAny (intent, { "organic", "natural", "wood", "breathy", "living", "earthy" }))
        return "organic";
    if (promptContainsAny (intent, { "human-like", "human", "imperfect", "analog drift" }))
        return "human";
    if (promptContainsAny (intent, { "alive", "breathing", "not static" }))
        return "alive";
    // Bare "movement" comes last because "reese movement" and "rhythmic movement" contain it and
    // belong to the neuro and wobbling families tested above.
    if (promptContainsAny (intent, { "evolving", "morphing", "slowly changing", "progressive", "movement", "moving" }))
        return "evolving";

    return "none";
}
} // namespace ombrix::intent
