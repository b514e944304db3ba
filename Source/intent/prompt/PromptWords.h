/*
    The words of a working text (words of a-z and 0-9 between single
    spaces, as normalisePromptText makes them), indexed so that a
    whole-word phrase test costs what the phrase's first word occurs, not
    what the text is long. A plain substring search for " phrase " stops at
    every space, and a prompt of a thousand one-letter words would make each
    of the lexicons' two thousand searches stop a thousand times.

    Views only: the text and the phrases must outlive the index.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ombrix::intent
{
/** The words of a text between spaces, empty ones skipped. */
std::vector<std::string_view> splitPromptWords (std::string_view text);

/** The words of a working text, by position, with where each word occurs. */
class PromptWordIndex
{
public:
    explicit PromptWordIndex (std::string_view text);

    /** True when the phrase's words stand in the text one after another. */
    bool holds (const std::vector<std::string_view>& phraseWords) const;

    /** The positions (word indices) at which the phrase's words begin, in text order. */
    std::vector<uint32_t> occurrences (const std::vector<std::string_view>& phraseWords) const;

    /** True when the words stand directly before the word at the position. */
    bool precededBy (uint32_t position, const std::vector<std::string_view>& words) const;

private:
    bool startsAt (uint32_t position, const std::vector<std::string_view>& phraseWords) const;

    std::vector<std::string_view> words;
    std::unordered_map<std::string_view, std::vector<uint32_t>> positions;
};
} // namespace ombrix::intent
