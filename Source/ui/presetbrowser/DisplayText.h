/*
    Text as the browser panes show it: preset texts come from files anyone
    may write, so control characters and broken surrogates are dropped
    before drawing; dates read as a fixed English "Mon YYYY" whatever the
    process's locale.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix
{
/** The text keeping only tab, line feed, carriage return, 32..126, 160..55295 and
    57344..1114111: other control characters, 127..159 and surrogates are dropped. */
juce::String sanitizeDisplayText (const juce::String& text);

/** "Jan 2026" style: an English month abbreviation and the year, in local time, for
    milliseconds since 1970. */
juce::String formatMonthYear (juce::int64 millisecondsSince1970);

/** The entries trimmed, the empty ones dropped, the rest joined in order with the separator. */
juce::String joinNonEmptyTrimmed (const juce::StringArray& entries, const juce::String& separator);
} // namespace ombrix
