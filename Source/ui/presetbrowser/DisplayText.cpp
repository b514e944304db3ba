/*
 * Filters, formats and joins display strings in free functions that share no state and return new
 * strings.
 */
#include "ui/presetbrowser/DisplayText.h"

namespace ombrix
{
namespace
{
bool isDisplayable (juce::juce_wchar c)
{
    const auto u = (juce::uint32) c;
    return u == 9 || u == 10 || u == 13 || (u >= 32 && u <= 126) || (u >= 160 && u <= 55295)
           || (u >= 57344 && u <= 1114111);
}
} // namespace

juce::String sanitizeDisplayText (const juce::String& text)
{
    juce::String cleaned;
    // Characters are dropped or copied unchanged, so the result never needs more bytes than the
    // source.
    cleaned.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        // Steps over a whole code point, so a multi-byte character is judged once and never split.
        const auto c = p.getAndAdvance();
        if (isDisplayable (c))
            cleaned += c;
    }
    return cleaned;
}

juce::String formatMonthYear (juce::int64 millisecondsSince1970)
{
    // Time::formatted ("%b") would follow the locale; the browser reads the same everywhere.
    static constexpr const char* months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const juce::Time time (millisecondsSince1970);
    // getMonth counts from 0, so January picks the first entry; the clamp keeps the index inside
    // the table.
    return juce::String (months[juce::jlimit (0, 11, time.getMonth())]) + " " + juce::String (time.getYear());
}

juce::String joinNonEmptyTrimmed (const juce::StringArray& entries, const juce::String& separator)
{
    juce::StringArray kept;
    // With ", " as separator, " a ", "  " and "b" become "a, b", without a doubled separator.
    for (const auto& entry : entries)
        if (const auto trimmed = entry.trim(); trimmed.isNotEmpty())
            kept.add (trimmed);
    return kept.joinIntoString (separator);
}
} // namespace ombrix
