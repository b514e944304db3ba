/*
 * Folds, trims, compares, caps and decodes prompt text one code point at a time. Lowering,
 * comparing and normalising all go through foldPromptCharacter, so they agree on which letters
 * match. promptTextFromUtf8 turns raw bytes into a string, and normalisePromptAscii reduces a
 * string to lower-case ASCII words that a plain byte search can handle. The only shared state is
 * the locale object, which is made on first use and then only read.
 */
#include "intent/prompt/PromptText.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

namespace ombrix::intent
{
namespace
{
// The C library's "C.UTF-8" character rules, made once and kept for the life of the process; null where the
// system has no such locale, and then only ASCII letters are folded.
locale_t utf8CharacterRules()
{
    // Initialisation of a local static is thread-safe, so concurrent first callers get the same
    // object. A null result is kept as well, and newlocale is not tried again.
    static const locale_t rules = newlocale (LC_CTYPE_MASK, "C.UTF-8", (locale_t) nullptr);
    return rules;
}

bool isPromptWordCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

juce::String fromCodePoints (std::vector<juce::juce_wchar>& codePoints)
{
    // The terminating zero goes into the caller's own vector, because the UTF-32 pointer carries
    // no length and finds its end only by that zero.
    codePoints.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (codePoints.data()));
}
} // namespace

juce::juce_wchar foldPromptCharacter (juce::juce_wchar c) noexcept
{
    if (c < 128)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;

    if (const auto rules = utf8CharacterRules())
        return (juce::juce_wchar) towlower_l ((wint_t) c, rules);

    return c;
}

bool isPromptWhiteSpace (juce::juce_wchar c) noexcept
{
    // The range from '\t' to '\r' is 9 to 13: tab, line feed, vertical tab, form feed and carriage
    // return.
    if (c < 128)
        return c == ' ' || (c >= '\t' && c <= '\r');

    if (const auto rules = utf8CharacterRules())
        return iswspace_l ((wint_t) c, rules) != 0;

    return false;
}

juce::String trimPromptText (const juce::String& text)
{
    auto start = text.getCharPointer();

    while (! start.isEmpty() && isPromptWhiteSpace (*start))
        ++start;

    auto end = start.findTerminatingNull();
    auto last = end;

    // last steps back before it is tested, and end follows only when it landed on white space, so
    // end stays just past the last character to keep. For text of white space alone, start already
    // stands at the terminator and the loop does not run.
    while (last != start && isPromptWhiteSpace (*--last))
        end = last;

    return juce::String (start, end);
}

juce::String lowerCasePromptText (const juce::String& text)
{
    std::vector<juce::juce_wchar> folded;
    // The extra place is for the zero that fromCodePoints appends.
    folded.reserve ((size_t) text.length() + 1);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        folded.push_back (foldPromptCharacter (p.getAndAdvance()));

    return fromCodePoints (folded);
}

std::string lowerCasePromptUtf8 (const juce::String& text)
{
    std::string bytes;
    bytes.reserve (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = foldPromptCharacter (p.getAndAdvance());

        if (c < 0x80)
        {
            bytes += (char) c;
            continue;
        }

        // Four bytes hold the longest UTF-8 form. write moves the pointer on, so the distance from
        // the start is the encoded length: 2 for U+00E9.
        char encoded[4];
        juce::CharPointer_UTF8 out (encoded);
        out.write (c);
        bytes.append (encoded, (size_t) (out.getAddress() - encoded));
    }

    return bytes;
}

bool equalsIgnoringPromptCase (const juce::String& a, const juce::String& b)
{
    auto p = a.getCharPointer();
    auto q = b.getCharPointer();

    for (;;)
    {
        const auto c = p.getAndAdvance();
        const auto d = q.getAndAdvance();

        // At the first terminator the texts match only if both ended: "ab" against "abc" compares
        // 0 with 'c' and gives false. Returning here also keeps either pointer from running past
        // its end.
        if (c == 0 || d == 0)
            return c == d;

        if (c != d && foldPromptCharacter (c) != foldPromptCharacter (d))
            return false;
    }
}

std::string normalisePromptAscii (const juce::String& text)
{
    // The opening space is in place from the start, so a size above 1 means that a word has begun.
    // "  Dark, warm!" becomes " dark warm ".
    std::string words (1, ' ');
    words.reserve (text.getNumBytesAsUTF8() + 2);
    auto separated = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = foldPromptCharacter (p.getAndAdvance());

        // A letter outside ASCII that does not fold into a-z separates words too: "cafés" gives "
        // caf s ".
        if (! isPromptWordCharacter (c))
        {
            separated = true;
            continue;
        }

        // A separator run between two words becomes one space; one before the first word is dropped.
        if (separated && words.size() > 1)
            words += ' ';

        words += (char) c;
        separated = false;
    }

    words += ' ';
    return words;
}

juce::String normalisePromptText (const juce::String& text)
{
    return juce::String (normalisePromptAscii (text));
}

juce::String capPromptText (const juce::String& text)
{
    return text.substring (0, kMaxPromptCharacters);
}

juce::String promptTextFromUtf8 (const char* bytes, size_t numBytes)
{
    constexpr juce::juce_wchar replacement = 0xfffd;
    const auto* data = reinterpret_cast<const unsigned char*> (bytes);

    std::vector<juce::juce_wchar> decoded;
    // Each pass consumes at least one byte and adds one character, so the byte count bounds the
    // result; one more place is for the terminator.
    decoded.reserve (juce::jmin (numBytes, (size_t) kMaxPromptCharacters) + 1);

    size_t i = 0;

    while (i < numBytes && decoded.size() < (size_t) kMaxPromptCharacters)
    {
        const auto lead = data[i];

        if (lead < 0x80)
        {
            // A zero kept as it is would end the string early in fromCodePoints.
            decoded.push_back (lead == 0 ? replacement : (juce::juce_wchar) lead);
            ++i;
            continue;
        }

        // The length of the sequence and the range its second byte must lie in (which excludes overlong forms,
        // surrogates and code points above U+10FFFF), as RFC 3629 lists them.
        size_t length = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            secondLow = lead == 0xe0 ? 0xa0 : 0x80;
            secondHigh = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            secondLow = lead == 0xf0 ? 0x90 : 0x80;
            secondHigh = lead == 0xf4 ? 0x8f : 0xbf;
        }

        // Stray continuation bytes, 0xc0, 0xc1 and anything above 0xf4 cannot start a sequence, so
        // each one becomes its own replacement.
        if (length == 0)
        {
            decoded.push_back (replacement);
            ++i;
            continue;
        }

        // The mask keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4.
        // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        juce::juce_wchar codePoint = lead & (0xff >> (length + 1));
        size_t taken = 1;

        for (; taken < length && i + taken < numBytes; ++taken)
        {
            const auto next = data[i + taken];
            const auto low = taken == 1 ? secondLow : (unsigned char) 0x80;
            const auto high = taken == 1 ? secondHigh : (unsigned char) 0xbf;

            // The offending byte is not counted in taken, so the outer loop reads it afresh: E2 41
            // gives U+FFFD and then 'A'.
            if (next < low || next > high)
                break;

            codePoint = (codePoint << 6) | (next & 0x3f);
        }

        // A broken sequence is replaced once, and what it took so far is skipped.
        decoded.push_back (taken == length ? codePoint : replacement);
        i += taken;
    }

    return fromCodePoints (decoded);
}
} // namespace ombrix::intent
