/*
 * Validates and parses untrusted text byte by byte, without locale or library parsers.
 * parseOsVersion() builds on splitString() and parseUnsignedDecimal(); isUtcTimestamp() checks
 * length and separators before it reads numbers at fixed offsets. The checks refuse at the first
 * mismatch.
 */
#include "services/updater/UpdaterTextRules.h"

namespace tolvaran::updater
{
namespace
{
bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }

bool isWhiteSpace (std::uint32_t c) noexcept
{
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/** Reads the digits of text[from, from + count) as a number; false when one is not a digit. */
bool readDigits (const std::string& text, size_t from, size_t count, int& value)
{
    // There is no bounds check here: the caller makes sure that from + count lies within the text.
    // After a refusal, value holds whatever was read so far.
    value = 0;
    for (size_t i = from; i < from + count; ++i)
    {
        if (! isDigit (text[i]))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// 2000 and 2024 are leap years, 1900 is not.
bool isLeapYear (int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
} // namespace

// Decodes UTF-8 by hand: the lead byte gives the first bits and the number of continuation bytes,
// each of which adds six bits. The bytes C2 A0 give 2, then (2 << 6) | 0x20 = 0xA0, a no-break
// space, so the scan goes on.
bool hasVisibleText (const juce::String& text)
{
    const auto bytes = text.toStdString();
    size_t i = 0;
    while (i < bytes.size())
    {
        const auto lead = (unsigned char) bytes[i];
        std::uint32_t codePoint = 0;
        size_t continuation = 0;
        if (lead < 0x80)
            codePoint = lead;
        else if ((lead & 0xE0) == 0xC0)
            codePoint = lead & 0x1Fu, continuation = 1;
        else if ((lead & 0xF0) == 0xE0)
            codePoint = lead & 0x0Fu, continuation = 2;
        else if ((lead & 0xF8) == 0xF0)
            codePoint = lead & 0x07u, continuation = 3;
        else
            return false; // a stray continuation byte, or 0xF8 and up

        // i + continuation is the index of the sequence's last byte, which must exist before the
        // loop reads it.
        if (i + continuation >= bytes.size())
            return false; // cut short
        for (size_t k = 1; k <= continuation; ++k)
        {
            const auto next = (unsigned char) bytes[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (! isWhiteSpace (codePoint))
            return true;
        i += continuation + 1;
    }
    return false;
}

// value is written only on success. maximum must be at least 9, because maximum - digit below is
// unsigned.
bool parseUnsignedDecimal (const std::string& text, std::uint64_t maximum, std::uint64_t& value)
{
    if (text.empty() || (text[0] == '0' && text.size() > 1))
        return false;
    std::uint64_t result = 0;
    for (const auto c : text)
    {
        if (! isDigit (c))
            return false;
        const auto digit = (std::uint64_t) (c - '0');
        // Tested before multiplying, so result cannot overflow. With maximum 255 and result 25,
        // digit 5 passes since (255 - 5) / 10 is 25, and digit 6 is refused since (255 - 6) / 10
        // is 24.
        if (result > (maximum - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

std::vector<std::string> splitString (const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const auto at = text.find (separator, start);
        if (at == std::string::npos)
        {
            parts.push_back (text.substr (start));
            return parts;
        }
        parts.push_back (text.substr (start, at - start));
        start = at + 1;
    }
}

std::optional<OsVersion> parseOsVersion (const std::string& text, size_t minParts)
{
    const auto parts = splitString (text, '.');
    // With minParts 2, "2.36" gives 2.36.0 and "2" is refused. "2..1" has three parts but fails
    // below on the empty one.
    if (parts.size() < minParts || parts.size() > 3)
        return std::nullopt;
    std::uint64_t values[3] = { 0, 0, 0 };
    for (size_t i = 0; i < parts.size(); ++i)
        if (! parseUnsignedDecimal (parts[i], 0xffffffffu, values[i]))
            return std::nullopt;
    return OsVersion { (std::uint32_t) values[0], (std::uint32_t) values[1], (std::uint32_t) values[2] };
}

bool isUtcTimestamp (const juce::String& timestamp)
{
    const auto text = timestamp.toStdString();
    // The length test comes first, as it makes the fixed offsets here and below valid.
    if (text.size() < 20 || text.back() != 'Z' || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':')
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (! readDigits (text, 0, 4, year) || ! readDigits (text, 5, 2, month) || ! readDigits (text, 8, 2, day)
        || ! readDigits (text, 11, 2, hour) || ! readDigits (text, 14, 2, minute) || ! readDigits (text, 17, 2, second))
        return false;
    static constexpr int daysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Second 60 is refused, so a leap second does not pass. The month must be checked before it
    // indexes daysInMonth.
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return false;
    const auto lastDay = daysInMonth[month - 1] + (month == 2 && isLeapYear (year) ? 1 : 0);
    if (day < 1 || day > lastDay)
        return false;
    if (text.size() == 20)
        return true;
    // The shortest fraction is a point and one digit: 19 characters, then ".5Z", make 22.
    if (text[19] != '.' || text.size() < 22)
        return false;
    // Stops before the last character, already known to be Z.
    for (size_t i = 20; i + 1 < text.size(); ++i)
        if (! isDigit (text[i]))
            return false;
    return true;
}

bool isSha256Hex (const juce::String& text)
{
    const auto bytes = text.toStdString();
    if (bytes.size() != 64)
        return false;
    for (const auto c : bytes)
        if (! isDigit (c) && ! (c >= 'a' && c <= 'f'))
            return false;
    return true;
}
} // namespace tolvaran::updater
