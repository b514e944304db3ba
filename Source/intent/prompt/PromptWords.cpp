/*
 * Splits a text at its spaces and maps each word to the ascending positions where it stands. A
 * phrase lookup fetches the positions of its first word and lets startsAt compare the rest, while
 * precededBy checks the words before a known position. The constructor fills the index, and the
 * other methods only read it.
 */
#include "intent/prompt/PromptWords.h"

namespace ombrix::intent
{
std::vector<std::string_view> splitPromptWords (std::string_view text)
{
    std::vector<std::string_view> words;

    for (size_t start = 0; start < text.size();)
    {
        const auto space = text.find (' ', start);
        const auto end = space == std::string_view::npos ? text.size() : space;

        if (end > start)
            words.push_back (text.substr (start, end - start));

        // In "a  b" the second space gives an empty stretch that is skipped. After the last word
        // start becomes size + 1, which ends the loop.
        start = end + 1;
    }

    return words;
}

PromptWordIndex::PromptWordIndex (std::string_view text)
    : words (splitPromptWords (text))
{
    positions.reserve (words.size());

    for (uint32_t i = 0; i < (uint32_t) words.size(); ++i)
        positions[words[i]].push_back (i);
}

bool PromptWordIndex::startsAt (uint32_t position, const std::vector<std::string_view>& phraseWords) const
{
    if ((size_t) position + phraseWords.size() > words.size())
        return false;

    // Comparison begins at the second word, because both callers take the position from the first
    // word's own list.
    for (size_t j = 1; j < phraseWords.size(); ++j)
        if (words[position + j] != phraseWords[j])
            return false;

    return true;
}

bool PromptWordIndex::holds (const std::vector<std::string_view>& phraseWords) const
{
    // front() on an empty vector is undefined, so an empty phrase is answered before the lookup.
    if (phraseWords.empty())
        return false;

    const auto found = positions.find (phraseWords.front());

    if (found == positions.end())
        return false;

    for (const auto position : found->second)
        if (startsAt (position, phraseWords))
            return true;

    return false;
}

std::vector<uint32_t> PromptWordIndex::occurrences (const std::vector<std::string_view>& phraseWords) const
{
    std::vector<uint32_t> starts;

    if (phraseWords.empty())
        return starts;

    if (const auto found = positions.find (phraseWords.front()); found != positions.end())
        for (const auto position : found->second)
            if (startsAt (position, phraseWords))
                starts.push_back (position);

    return starts;
}

bool PromptWordIndex::precededBy (uint32_t position, const std::vector<std::string_view>& before) const
{
    // The size test keeps the subtraction below from wrapping under zero. For position 5 and two
    // words, words 3 and 4 are compared.
    if (before.empty() || before.size() > position)
        return false;

    const auto first = position - (uint32_t) before.size();

    for (size_t j = 0; j < before.size(); ++j)
        if (words[first + j] != before[j])
            return false;

    return true;
}
} // namespace ombrix::intent
