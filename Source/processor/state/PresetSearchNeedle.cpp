#include "processor/state/PresetSearchNeedle.h"

namespace ombrix
{
PresetSearchNeedle::PresetSearchNeedle (const juce::String& searchText)
{
    const auto lowered = searchText.trim().toLowerCase();
    for (auto p = lowered.getCharPointer();;)
    {
        const auto c = p.getAndAdvance();
        if (c == 0)
            break;
        chars.push_back ((char32_t) c);
    }
}

bool PresetSearchNeedle::isIn (const juce::String& text) const noexcept
{
    if (chars.empty())
        return true;

    // Steps through the text as String::toLowerCase does (read, lower, then step), and stops
    // where that would end the lower-cased copy: at the first character that reads as 0.
    for (auto start = text.getCharPointer();;)
    {
        auto p = start;
        size_t matched = 0;
        for (; matched < chars.size(); ++matched)
        {
            const auto c = *p;
            if (c == 0 || (char32_t) juce::CharacterFunctions::toLowerCase (c) != chars[matched])
                break;
            ++p;
        }
        if (matched == chars.size())
            return true;
        if (*start == 0)
            return false;
        ++start;
    }
}
} // namespace ombrix
