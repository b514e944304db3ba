/*
    The small checks with which the updater reads text that comes from the
    release channel, the state file or the network: visible text, plain
    decimal numbers, UTC timestamps and digests. Texts are UTF-8 bytes;
    letters and digits are ASCII, comparisons byte-wise. None keeps state
    or throws: a refusal is false.
*/
#pragma once

#include "services/updater/UpdaterConfig.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvaran::updater
{
/** True at the first code point that is not white space; false for empty text, white space only, or broken
    UTF-8 met before such a code point. */
bool hasVisibleText (const juce::String& text);

/** Digits only, no leading zero (except "0"), value at most maximum. */
bool parseUnsignedDecimal (const std::string& text, std::uint64_t maximum, std::uint64_t& value);

/** Cuts at every separator byte, keeping empty parts (an empty text gives one empty part). */
std::vector<std::string> splitString (const std::string& text, char separator);

/** A dotted system version of minParts to three 32-bit parts (missing ones are 0), or nothing. */
std::optional<OsVersion> parseOsVersion (const std::string& text, size_t minParts);

/** YYYY-MM-DDTHH:MM:SS, an optional fraction of seconds, then Z; the day checked against the month. */
bool isUtcTimestamp (const juce::String& text);

/** Exactly 64 lower-case hexadecimal digits. */
bool isSha256Hex (const juce::String& text);
} // namespace tolvaran::updater
