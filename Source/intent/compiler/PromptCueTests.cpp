/*
 * Answers what a prompt asks for by searching its text, and finds a cutoff that leaves room for
 * modulation. The word tests look for a cue between spaces in a normalised prompt that is rebuilt
 * for each cue. The close/dry test searches lowered text that keeps its punctuation, and combines
 * it with the intent's keywords and canonical tokens. The cutoff search is separate and reads no
 * prompt. Nothing is kept between calls.
 */
#include "intent/compiler/PromptCueTests.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "intent/prompt/PromptText.h"

#include <cmath>
#include <string>

using namespace OMBRIX::Modulation;

namespace ombrix::intent
{
namespace
{
std::string paddedWords (const PromptIntent& intent)
{
    return " " + normalisePromptAscii (capPromptText (intent.redactedPrompt)) + " ";
}

/** The cue's words, normalised and trimmed; empty when it has none. */
std::string wordForm (const juce::String& cue)
{
    // Inner spaces stay, so "Open-Filter!" becomes "open filter" and is matched as one phrase.
    const auto normalised = normalisePromptAscii (cue);
    const auto first = normalised.find_first_not_of (' ');

    if (first == std::string::npos)
        return {};

    return normalised.substr (first, normalised.find_last_not_of (' ') - first + 1);
}

bool containsAnyNeedle (const std::string& haystack, const std::string& word, std::initializer_list<const char*> before,
                        std::initializer_list<const char*> after)
{
    auto before_ = before.begin();
    auto after_ = after.begin();

    // The two lists are walked in step and only the end of the first is tested, so the second must
    // be at least as long. Each position is one pattern; inserting into one list alone shifts
    // every later pair.
    for (; before_ != before.end(); ++before_, ++after_)
        if (haystack.find (*before_ + word + *after_) != std::string::npos)
            return true;

    return false;
}

bool rawTextHasAny (const std::string& text, std::initializer_list<const char*> phrases)
{
    // Plain substring search: a phrase matches whole words only if it carries its own spaces.
    for (const auto* phrase : phrases)
        if (text.find (phrase) != std::string::npos)
            return true;

    return false;
}

bool hasToken (const PromptIntent& intent, std::initializer_list<const char*> tokens)
{
    for (const auto* token : tokens)
        if (intent.canonicalIntents.contains (token, false))
            return true;

    return false;
}

bool hasKeywordAny (const PromptIntent& intent, std::initializer_list<const char*> words)
{
    for (const auto* word : words)
        if (intent.hasKeyword (word))
            return true;

    return false;
}

/** Semitones a modulation of amount moves a cutoff at f, both ends held at 20 Hz or above. */
double movementSemitones (double cutoffHz, float amount)
{
    // The floor keeps the ratio and its logarithm finite. Moving from 20 to 40 Hz is one octave,
    // so 12 semitones.
    const auto moved = std::max (20.0, (double) modulateCutoffHz ((float) cutoffHz, amount));
    return std::abs (std::log2 (moved / std::max (20.0, cutoffHz))) * 12.0;
}
} // namespace

bool CloseDryFlags::operator== (const CloseDryFlags& other) const noexcept
{
    // A flag added to the struct must be added here and in any(), or a difference in it goes
    // unnoticed.
    return delay == other.delay && reverb == other.reverb && chorus == other.chorus && phaser == other.phaser && arp == other.arp;
}

juce::String paddedNormalisedPrompt (const PromptIntent& intent)
{
    return juce::String (paddedWords (intent));
}

bool promptHasWord (const PromptIntent& intent, const juce::String& cue)
{
    const auto word = wordForm (cue);
    // The empty check matters: an empty word would search for two spaces, which the padded prompt
    // has at its ends, and so match every prompt.
    return ! word.empty() && paddedWords (intent).find (" " + word + " ") != std::string::npos;
}

bool promptHasAnyWord (const PromptIntent& intent, std::initializer_list<const char*> cues)
{
    for (const auto* cue : cues)
        if (promptHasWord (intent, cue))
            return true;

    return false;
}

bool promptNegatesWord (const PromptIntent& intent, const juce::String& cue)
{
    const auto word = wordForm (cue);

    if (word.empty())
        return false;

    // The negation must touch the cue: "no delay" negates "delay", while "no long delay" does not.
    return containsAnyNeedle (paddedWords (intent), word, { " no ", " without ", " remove ", " not ", " not too ", " less " },
                              { " ", " ", " ", " ", " ", " " });
}

bool promptReducesWord (const PromptIntent& intent, const juce::String& cue)
{
    const auto word = wordForm (cue);

    if (word.empty())
        return false;

    // Read the lists as pairs. For "release", the thirteenth gives "shorter releases" and the
    // fourteenth "release shorter".
    return containsAnyNeedle (paddedWords (intent), word,
                              { " less ", " no ", " without ", " reduce ", " decrease ", " remove ", " drop ", " cut ", " lower ",
                                " fewer ", " minus ", " shorter ", " shorter ", " ", " make the ", " make ", " not ", " not too " },
                              { " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", "s ", " shorter ", " shorter ", " shorter ",
                                " ", " " });
}

bool textContainsAny (const juce::String& text, std::initializer_list<const char*> phrases)
{
    // Only the phrases are lowered, so the caller must pass text that is already lower case.
    for (const auto* phrase : phrases)
        if (text.contains (lowerCasePromptText (juce::String::fromUTF8 (phrase))))
            return true;

    return false;
}

CloseDryFlags detectCloseDryIntent (const PromptIntent& intent)
{
    // The added spaces let a phrase written with spaces match at either end of the prompt.
    const auto text = " " + lowerCasePromptUtf8 (capPromptText (intent.redactedPrompt)) + " ";

    // "close" beside an effect describes that effect, not a dry sound. One such phrase anywhere
    // cancels this word test, though the keyword "close" below still counts.
    const auto close = text.find (" close ") != std::string::npos
                       && ! rawTextHasAny (text, { "close echo", "close delay", "close space", "close reverb" });
    const auto space = intent.hasKeyword ("no-space") || rawTextHasAny (text, { " no space ", " without space ", "minimal", "upfront" })
                       || hasKeywordAny (intent, { "minimal", "upfront", "close" }) || close;
    const auto dry = intent.hasKeyword ("dry");

    CloseDryFlags flags;

    // The "suppress.wet" token turns off delay and reverb but is not among the chorus tokens.
    flags.delay = intent.hasKeyword ("no-delay") || dry || space || hasToken (intent, { "suppress.delay", "suppress.fx", "suppress.wet" })
                  || rawTextHasAny (text, { " remove delay ", " turn off delay ", " disable delay ", " delete delay ", " take out delay ",
                                            " kill delay ", " cut delay ", " strip delay " });

    flags.reverb = intent.hasKeyword ("no-reverb") || dry || space || hasToken (intent, { "suppress.reverb", "suppress.fx", "suppress.wet" })
                   || rawTextHasAny (text, { " remove reverb ", " turn off reverb ", " disable reverb ", " delete reverb ",
                                             " take out reverb ", " kill reverb ", " cut reverb ", " strip reverb " });

    const auto chorusOff = intent.hasKeyword ("no-chorus") || space || dry
                           || hasToken (intent, { "suppress.chorus", "suppress.ensemble", "suppress.fx" })
                           || rawTextHasAny (text, { " no chorus ", " without chorus ", " no ensemble ", " without ensemble ",
                                                     " remove chorus ", " remove ensemble ", " turn off chorus ", " disable chorus ",
                                                     " turn off ensemble ", " disable ensemble " });

    flags.chorus = chorusOff;
    // Whatever turns the chorus off turns the phaser off too, but not the reverse: "no phaser"
    // alone leaves the chorus flag clear.
    flags.phaser = chorusOff || intent.hasKeyword ("no-phaser") || hasToken (intent, { "suppress.phaser" })
                   || rawTextHasAny (text, { " no phaser ", " without phaser ", " remove phaser ", " turn off phaser ", " disable phaser " });

    // Independent of the dry and space cues: a dry prompt keeps its arpeggiator unless it rejects
    // it.
    flags.arp = hasToken (intent, { "remove.arp" }) || intent.performanceDescriptors.contains ("remove-arp")
                || rawTextHasAny (text, { " no arp ", " without arp ", " remove arp ", " turn off arp ", " disable arp ", " delete arp ",
                                          " take out arp ", " kill arp ", " cut arp ", " strip arp " });
    return flags;
}

float cutoffForModulationHeadroom (float amount, float semitones)
{
    // Written as a negated comparison so that NaN is caught along with negative amounts.
    if (! (amount >= 0.0f))
        return 20.0f;

    const auto a = std::min (amount, 1.0f);

    if (a <= 1.0e-6f)
        return 20.0f;

    // Lets a movement that equals the request except for rounding count as enough.
    constexpr double tolerance = 1.0e-6;

    // The two ends are settled first. If even 20 Hz moves too little, 20 is returned although the
    // request is not met; a request of zero or less gives 20000.
    if (movementSemitones (20.0, a) + tolerance < semitones)
        return 20.0f;

    if (movementSemitones (20000.0, a) + tolerance >= semitones)
        return 20000.0f;

    // From here low moves far enough and high does not, and each step keeps that true. The search
    // relies on the movement not growing as the cutoff rises. After 48 halvings the 19980 Hz range
    // is far narrower than a float can resolve.
    auto low = 20.0, high = 20000.0;

    for (int step = 0; step < 48; ++step)
    {
        const auto mid = (low + high) * 0.5;
        (movementSemitones (mid, a) + tolerance >= semitones ? low : high) = mid;
    }

    // The low end is returned because it is the one known to satisfy the request.
    return (float) low;
}
} // namespace ombrix::intent
