/*
 * Sorts a prompt's wording into a seed mode by testing groups of cue phrases in a fixed order, the
 * first match deciding. The prompt is capped, normalised and indexed by word once, and every group
 * is then tested against that one index. The sound and instrument test sits between the strong and
 * the weak change cues, and other callers can reach it through mentionsSoundOrInstrument with a
 * text they have already normalised. Nothing is kept between calls.
 */
#include "intent/prompt/PromptModeCues.h"

#include "intent/prompt/PromptLexicons.h"
#include "intent/prompt/PromptText.h"
#include "intent/prompt/PromptWords.h"

#include <initializer_list>

namespace ombrix::intent
{
namespace
{
using CueGroup = std::initializer_list<const char*>;

// clang-format off
const CueGroup kLibraryCues { "similar to", "sounds like", "kinda like", "based on", "in the style of", "from the library",
                              "from library", "something like", "reminds me", "a la" };

// Tested before the transform cues, so "make a darker sound" creates: "make a" matches here before
// "darker" is looked at.
const CueGroup kCreateCues { "create", "make a", "make an", "make some", "new", "generate", "build a", "build an", "design a",
                             "design an", "i want a", "i want an", "i need a", "give me a", "give me an", "from scratch", "fresh" };

// These must win over a named sound. "Turn it into a pad" holds "turn it", so it changes the
// current sound although it names a type.
const CueGroup kTransformCues { "make it", "make this", "make them", "turn it", "turn up", "turn down", "give it", "current",
    "this sound", "keep", "remove delay", "turn off delay", "disable delay", "delete delay", "take out delay", "remove reverb",
    "turn off reverb", "disable reverb", "delete reverb", "take out reverb", "remove chorus", "turn off chorus", "disable chorus",
    "delete chorus", "take out chorus", "remove ensemble", "turn off ensemble", "disable ensemble", "remove phaser",
    "turn off phaser", "disable phaser", "remove arp", "turn off arp", "disable arp", "no arp", "without arp", "remove effects",
    "remove fx", "dry", "no space", "change it", "change the", "change this", "turn it into", "turn this into", "turn it to",
    "turn this to", "morph", "convert", "into a", "into an", "brighter", "darker", "warmer", "colder", "wider", "narrower",
    "softer", "harder", "harsher", "smoother", "cleaner", "dirtier", "deeper", "thinner", "thicker", "drier", "wetter",
    "longer", "shorter", "louder", "quieter", "faster", "slower", "punchier" };

// Words that also turn up in descriptions of new sounds, so they count only when no sound or
// instrument is named.
const CueGroup kWeakTransformCues { "add", "more", "less", "increase", "decrease", "reduce", "boost", "lower", "raise", "cut",
    "remove", "tweak", "adjust", "too", "a bit", "a little", "slightly", "without", "no", "reverb", "delay", "echo", "chorus",
    "resonance", "cutoff", "sustain", "release", "attack", "decay", "detune", "glide", "distortion", "phaser", "arp" };
// clang-format on

bool holdsAny (const PromptWordIndex& text, const CueGroup& group)
{
    for (const auto* phrase : group)
        if (text.holds (splitPromptWords (phrase)))
            return true;

    return false;
}

bool mentionsSoundOrInstrumentIn (const PromptWordIndex& text)
{
    // Two-word phrases are split and matched as neighbouring words, while the instrument entries
    // below are passed as one word each, unsplit.
    for (const auto* table : { &soundTypeLexicon(), &extraSoundTypeLexicon() })
        for (const auto& entry : *table)
            if (text.holds (splitPromptWords (entry.phrase)))
                return true;

    for (const auto& word : instrumentWords())
        if (text.holds ({ word.toRawUTF8() }))
            return true;

    return false;
}
} // namespace

// The order of the tests is the rule to keep. "Create something like a bell" holds both "create"
// and "something like", and the library group, tested first, gives RetrievalSeed.
std::optional<SeedMode> detectPromptModeCues (const juce::String& prompt)
{
    // The normalised prompt, without spelling repair or synonyms.
    const auto cueText = normalisePromptAscii (capPromptText (prompt));
    const PromptWordIndex text (cueText);

    if (holdsAny (text, kLibraryCues))
        return SeedMode::RetrievalSeed;

    if (holdsAny (text, kCreateCues))
        return SeedMode::CreateFromInit;

    if (holdsAny (text, kTransformCues))
        return SeedMode::VariationOfCurrent;

    if (mentionsSoundOrInstrumentIn (text))
        return SeedMode::CreateFromInit;

    if (holdsAny (text, kWeakTransformCues))
        return SeedMode::VariationOfCurrent;

    return std::nullopt;
}

bool mentionsSoundOrInstrument (const juce::String& cueText)
{
    const auto text = cueText.toStdString();
    return mentionsSoundOrInstrumentIn (PromptWordIndex (text));
}
} // namespace ombrix::intent
