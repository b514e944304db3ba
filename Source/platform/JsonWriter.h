/*
    The system's own JSON writer, for files whose exact text matters (preset
    side-cars, data logs, documents that are hashed).

    It lays a value out the way JUCE's writer does, in either of its two
    modes. On one line: ": " after a member name, ", " between members and
    elements. Over several lines: each member and element on a line of its
    own, indented two spaces per level, lines ending in JUCE's "\r\n", an
    empty array as "[]" and an empty object broken over two lines, as JUCE
    writes them. Object members come in the order
    they were set, integers as they are and doubles in JUCE's shortest
    round-trip form. It differs from JUCE 7's
    writer in two ways: doubles carry at most the given number of decimal
    places, and strings are UTF-8 with only the quote, the backslash and
    control characters escaped (JUCE 7 escapes everything outside ASCII and
    writes the bell as "\a", which is not JSON). A double that is not finite
    is written as null, and -0.0 as 0.0, so equal values always read alike.
    Numbers are written in the "C" locale's form whatever locale the
    process runs under (a host may set one with a decimal comma).
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** The largest number of decimal places the system's JSON documents carry. */
constexpr int kJsonMaxDecimalPlaces = 15;

/** The single-line JSON text of a value (objects must be DynamicObjects). */
juce::String toSingleLineJson (const juce::var& value, int maxDecimalPlaces = kJsonMaxDecimalPlaces);

/** The multi-line JSON text of a value, laid out as JUCE's multi-line writer does. */
juce::String toMultiLineJson (const juce::var& value, int maxDecimalPlaces = kJsonMaxDecimalPlaces);

/** A double as the writer prints it: "364.0", "0.25", "1.0e7", "0.0" for either zero; "null" when it is not finite. */
juce::String formatJsonDouble (double value, int maxDecimalPlaces = kJsonMaxDecimalPlaces);
} // namespace OMBRIX::Platform
