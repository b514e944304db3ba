/*
    PresetSearchNeedle: a preset search's text, trimmed and lower-cased once,
    and the test of a record's field against it. The field is lower-cased a
    character at a time as juce::String::toLowerCase would, so a search
    through a whole library copies no text. Any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace ombrix
{
class PresetSearchNeedle
{
public:
    explicit PresetSearchNeedle (const juce::String& searchText);

    /** True when the trimmed search text is empty: every record matches. */
    bool isEmpty() const noexcept { return chars.empty(); }

    /** True when the text, lower-cased, contains the needle; always for an empty needle. */
    bool isIn (const juce::String& text) const noexcept;

private:
    std::u32string chars;
};
} // namespace ombrix
