/*
    The prompt analysis: the single way from a prompt's text to its
    PromptIntent. It parses the prompt (PromptParser.h), keeps a redacted
    copy in place of the text (addresses, anything with an at sign and
    tokens with four or more digits become "[redacted]"), a hash of the
    prompt and a few display labels.

    The hash is keyed by a secret of the installation: a plain SHA-256 of a
    short prompt could be reversed by hashing guesses, so it is an
    HMAC-SHA-256 under the installation's salt, written as "sha256:" and 64
    hex digits like the system's other content hashes, and it is left empty
    when no salt is given. No unsalted hash of a prompt is made.

    A prompt may come from a preset, a paste or a host project: only its
    first kMaxPromptCharacters characters are read, hashed and redacted.
    Nothing here touches the processor, a parameter tree or a file. Pure
    functions; any thread.
*/
#pragma once

#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The longest redacted prompt, in characters. */
constexpr int kMaxRedactedPromptCharacters = 512;

/** The intent of a prompt: the constraints as given, the redacted prompt, the salted hash, the parse and the
    display labels. Never fails; every text, the empty one included, gives an intent. */
PromptIntent analysePrompt (const juce::String& prompt, const IntentConstraints& constraints, const juce::MemoryBlock& installationSalt);

/** The display labels of the targets: "Tone"; then "Motion" when movement is above 0.45, else "Shape"; "Drive"
    when aggression is above 0.35; "Width" when width is above 0.58; "Space" when wetness is above 0.4. */
juce::StringArray descriptorLabelsFor (const IntentTargets& targets);

/** The text trimmed and cut to 512 characters, each token (between blanks, tabs, carriage returns and line
    feeds, empty tokens kept) that starts with "http://", "https://" or "www." in any case, holds an "@" or holds
    4 or more digits replaced by "[redacted]", joined again with single spaces. */
juce::String redactPromptText (const juce::String& text);

/** "sha256:" and the 64 lower-case hex digits of the HMAC-SHA-256 of the text's UTF-8 bytes under the salt;
    empty for an empty salt. */
juce::String hashPromptText (const juce::String& text, const juce::MemoryBlock& installationSalt);
} // namespace ombrix::intent
