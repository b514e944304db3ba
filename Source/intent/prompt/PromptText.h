/*
    The one normal form of prompt text on which every phrase search of the
    prompt-to-patch engine works, and the guards a prompt passes before it is
    read: a prompt may come from a preset, a paste or a host project, so it
    is capped in length and its bytes are decoded with every invalid UTF-8
    sequence replaced.

    Letter case is folded without the process locale: a host may run under
    a Turkish locale, where the C library lowers "I" to a dotless i, or set
    any other. Folding uses the C library's "C.UTF-8" rules through a locale
    object of its own (so "BRIGHT" reads as "bright", the dotted capital I
    as "i" and the Kelvin sign as "k"), never the locale the host set.

    Pure functions; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace ombrix::intent
{
/** The longest prompt, in characters, that is read; the rest is dropped before parsing. */
constexpr int kMaxPromptCharacters = 2048;

/** The character in lower case by the "C.UTF-8" rules, whatever locale the process runs under. */
juce::juce_wchar foldPromptCharacter (juce::juce_wchar c) noexcept;

/** True for white space by the "C.UTF-8" rules (ASCII blanks and controls, and the Unicode spaces). */
bool isPromptWhiteSpace (juce::juce_wchar c) noexcept;

/** The text without the white space (isPromptWhiteSpace) at its ends. */
juce::String trimPromptText (const juce::String& text);

/** The text with every character folded by foldPromptCharacter. */
juce::String lowerCasePromptText (const juce::String& text);

/** lowerCasePromptText as UTF-8 bytes, for substring searches. */
std::string lowerCasePromptUtf8 (const juce::String& text);

/** True when the two texts are equal once both are folded by foldPromptCharacter. */
bool equalsIgnoringPromptCase (const juce::String& a, const juce::String& b);

/** The text lowered, with every run of characters other than a-z and 0-9 made one space, and one space at each
    end: the words of the text in ASCII. An empty or all-separator text gives two spaces. */
juce::String normalisePromptText (const juce::String& text);

/** normalisePromptText as plain bytes, for the phrase searches. */
std::string normalisePromptAscii (const juce::String& text);

/** The first kMaxPromptCharacters characters of the text. */
juce::String capPromptText (const juce::String& text);

/** The prompt that bytes from outside hold: UTF-8 decoded with each invalid sequence (and a zero byte) replaced by
    U+FFFD, at most kMaxPromptCharacters characters. */
juce::String promptTextFromUtf8 (const char* bytes, size_t numBytes);
} // namespace ombrix::intent
