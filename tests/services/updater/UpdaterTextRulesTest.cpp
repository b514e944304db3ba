// The checks for text from outside: visible text, plain decimals, UTC
// timestamps with their leap days, and digests.
#include <gtest/gtest.h>

#include "services/updater/UpdaterTextRules.h"

#include <limits>

using namespace tolvaran::updater;

// Each row breaks or meets one rule. A century is a leap year only when 400 divides it, so 29
// February passes in 2000 and fails in 1900. Hour 24, second 60, year 0000, a dot with no digits
// after it, a lower-case z and a numeric offset are all refused, even where other date formats
// would take them.
TEST (UpdaterTextRules, TimestampsKnowTheCalendar)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        { "2024-02-29T00:00:00Z", true },
        { "2000-02-29T12:00:00Z", true },
        { "2023-02-29T00:00:00Z", false },
        { "1900-02-29T00:00:00Z", false },
        { "2024-04-31T00:00:00Z", false },
        { "2024-13-01T00:00:00Z", false },
        { "2024-01-01T24:00:00Z", false },
        { "2024-01-01T23:59:60Z", false },
        { "2024-01-01T23:59:59.Z", false },
        { "2024-01-01T23:59:59.123456789Z", true },
        { "2024-01-01T00:00:00+00:00", false },
        { "2024-01-01T00:00:00z", false },
        { "0000-01-01T00:00:00Z", false },
        { "2024-01-01 00:00:00Z", false },
        { "2024-01-01T00:00:00.1aZ", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isUtcTimestamp (c.text), c.valid) << c.text;
}

TEST (UpdaterTextRules, DigestsAreSixtyFourLowerCaseHexDigits)
{
    // Sixteen digits repeated four times give the 64 that pass. The refusals below each change one
    // thing: the case, one digit fewer, one digit more, or one wrong letter at the right length.
    const juce::String good = juce::String::repeatedString ("0123456789abcdef", 4);
    EXPECT_TRUE (isSha256Hex (good));
    EXPECT_FALSE (isSha256Hex (good.toUpperCase()));
    EXPECT_FALSE (isSha256Hex (good.dropLastCharacters (1)));
    EXPECT_FALSE (isSha256Hex (good + "0"));
    EXPECT_FALSE (isSha256Hex (good.replaceSection (10, 1, "g")));
    EXPECT_FALSE (isSha256Hex ({}));
}

TEST (UpdaterTextRules, VisibleTextLooksPastUnicodeBlanksAndStopsAtBrokenBytes)
{
    EXPECT_TRUE (hasVisibleText ("a"));
    EXPECT_TRUE (hasVisibleText (juce::String::fromUTF8 ("\xe3\x80\x80\xc2\xa0x"))); // ideographic and no-break spaces
    // Ideographic space, space, tab and line separator: several characters, yet nothing to see.
    EXPECT_FALSE (hasVisibleText (juce::String::fromUTF8 ("\xe3\x80\x80 \t\xe2\x80\xa8")));
    EXPECT_FALSE (hasVisibleText ({}));
    EXPECT_TRUE (hasVisibleText (juce::String::fromUTF8 ("\xc3\xa9"))); // an accented letter
}

TEST (UpdaterTextRules, DecimalsRefuseLeadingZerosAndOverflow)
{
    std::uint64_t value = 0;
    EXPECT_TRUE (parseUnsignedDecimal ("0", 10, value));
    EXPECT_FALSE (parseUnsignedDecimal ("01", 10, value));
    // The limit itself is allowed: 4294967295 passes and one more fails.
    EXPECT_TRUE (parseUnsignedDecimal ("4294967295", std::numeric_limits<std::uint32_t>::max(), value));
    EXPECT_EQ (value, 4294967295u);
    EXPECT_FALSE (parseUnsignedDecimal ("4294967296", std::numeric_limits<std::uint32_t>::max(), value));
    EXPECT_TRUE (parseUnsignedDecimal ("18446744073709551615", std::numeric_limits<std::uint64_t>::max(), value));
    // This is one more than 64 bits hold. A sum that wrapped round to 0 would slip under the
    // limit, so the overflow has to be noticed while the digits are read.
    EXPECT_FALSE (parseUnsignedDecimal ("18446744073709551616", std::numeric_limits<std::uint64_t>::max(), value));
    EXPECT_FALSE (parseUnsignedDecimal ("", 10, value));
    EXPECT_FALSE (parseUnsignedDecimal ("+1", 10, value));
    // Empty parts are kept, so the text gives one part more than it has dots, and empty text gives
    // one empty part.
    EXPECT_EQ (splitString ("a..b.", '.'), (std::vector<std::string> { "a", "", "b", "" }));
    EXPECT_EQ (splitString ("", '.'), (std::vector<std::string> { "" }));
}
