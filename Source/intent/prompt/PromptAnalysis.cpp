/*
 * Builds a PromptIntent from raw prompt text. The text is capped once, and that same capped text
 * is parsed, redacted and hashed, so the three results describe the same input. Display labels are
 * derived last, from the targets the parse produced. The raw prompt is not stored in the intent;
 * it leaves here as the redacted copy and the keyed hash.
 */
#include "intent/prompt/PromptAnalysis.h"

#include "intent/prompt/PromptParser.h"
#include "intent/prompt/PromptText.h"

#include <juce_cryptography/juce_cryptography.h>

namespace ombrix::intent
{
namespace
{
bool isTokenSeparator (juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool needsRedaction (const juce::String& token)
{
    const auto lower = lowerCasePromptText (token);

    if (lower.startsWith ("http://") || lower.startsWith ("https://") || lower.startsWith ("www.") || token.containsChar ('@'))
        return true;

    int digits = 0;

    for (auto p = token.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c >= '0' && c <= '9')
            ++digits;

    return digits >= 4;
}

// Values are copied member by member because the descriptor order of the lexicon differs from the
// order here, where width comes before aggression.
IntentTargets targetsOf (const ParsedPrompt& parsed)
{
    IntentTargets targets;
    targets.brightness = parsed.brightness;
    targets.movement = parsed.movement;
    targets.bassEnergy = parsed.bassEnergy;
    targets.noisiness = parsed.noisiness;
    targets.width = parsed.width;
    targets.aggression = parsed.aggression;
    targets.warmth = parsed.warmth;
    targets.wetness = parsed.wetness;
    targets.pluckiness = parsed.pluckiness;
    targets.sustain = parsed.sustain;
    targets.analog = parsed.analog;
    targets.digital = parsed.digital;
    targets.metallic = parsed.metallic;
    targets.formant = parsed.formant;
    return targets;
}
} // namespace

// All comparisons are strict, so a value exactly on a threshold does not earn its label. The
// default targets (movement 0.5, aggression 0.5, width 0.5, wetness 0.2) give "Tone", "Motion",
// "Drive".
juce::StringArray descriptorLabelsFor (const IntentTargets& targets)
{
    juce::StringArray labels { "Tone" };
    labels.add (targets.movement > 0.45f ? "Motion" : "Shape");

    if (targets.aggression > 0.35f)
        labels.add ("Drive");

    if (targets.width > 0.58f)
        labels.add ("Width");

    if (targets.wetness > 0.4f)
        labels.add ("Space");

    return labels;
}

juce::String redactPromptText (const juce::String& text)
{
    const auto kept = trimPromptText (text).substring (0, kMaxRedactedPromptCharacters);
    juce::StringArray tokens;
    // start and p point into the storage of kept, which therefore has to stay alive and unchanged
    // throughout the loop.
    auto start = kept.getCharPointer();

    // Every separator ends a token, so a run of them leaves empty tokens and each becomes one space again.
    for (auto p = start;;)
    {
        const auto c = *p;

        // The terminating zero closes a token just as a separator does, so the last word is also
        // checked before the loop ends. Empty text gives one empty token and so an empty result.
        if (c == 0 || isTokenSeparator (c))
        {
            const juce::String token (start, p);
            tokens.add (needsRedaction (token) ? juce::String ("[redacted]") : token);

            if (c == 0)
                break;

            start = ++p;
            continue;
        }

        ++p;
    }

    return tokens.joinIntoString (" ");
}

juce::String hashPromptText (const juce::String& text, const juce::MemoryBlock& installationSalt)
{
    // Without a salt the hash would be one that anybody could recompute from a guessed prompt, so
    // none is produced.
    if (installationSalt.isEmpty())
        return {};

    // HMAC (RFC 2104) over SHA-256, whose blocks are 64 bytes: a longer key is hashed first.
    constexpr size_t blockSize = 64;
    juce::MemoryBlock key (installationSalt);

    if (key.getSize() > blockSize)
        key = juce::SHA256 (installationSalt).getRawData();

    // Pads a short key with zero bytes to a full block, as HMAC requires; the loop below reads all
    // 64 bytes of it.
    key.ensureSize (blockSize, true);
    juce::MemoryBlock inner (blockSize), outer (blockSize);

    for (size_t i = 0; i < blockSize; ++i)
    {
        inner[i] = (char) (key[i] ^ 0x36);
        outer[i] = (char) (key[i] ^ 0x5c);
    }

    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero, which is not part of the message, hence the minus
    // one.
    inner.append (utf8.getAddress(), utf8.sizeInBytes() - 1);
    // The outer block takes the 32 raw bytes of the inner digest, not its hex text; hashing the
    // hex would give a different value.
    outer.append (juce::SHA256 (inner).getRawData().getData(), 32);
    return "sha256:" + juce::SHA256 (outer).toHexString();
}

PromptIntent analysePrompt (const juce::String& prompt, const IntentConstraints& constraints, const juce::MemoryBlock& installationSalt)
{
    const auto text = capPromptText (prompt);
    const auto parsed = parsePromptText (text);

    PromptIntent intent;
    intent.constraints = constraints;
    intent.redactedPrompt = redactPromptText (text);
    intent.promptHash = hashPromptText (text, installationSalt);
    intent.soundType = parsed.soundType;
    intent.polyphony = parsed.polyphony;
    intent.targets = targetsOf (parsed);
    intent.descriptors = parsed.descriptors;
    intent.genreContext = parsed.genreContext;
    intent.performanceDescriptors = parsed.performanceDescriptors;
    intent.fxDescriptors = parsed.fxDescriptors;
    intent.fallbackNotes = parsed.fallbackNotes;
    intent.canonicalIntents = parsed.canonicalIntents;

    // Ensures that an intent from here has at least one descriptor, even for an empty prompt.
    if (intent.descriptors.isEmpty())
        intent.descriptors.add ("generated");

    // Has to follow the assignment of the targets above, or the labels would describe the
    // defaults.
    intent.descriptorLabels = descriptorLabelsFor (intent.targets);
    return intent;
}
} // namespace ombrix::intent
