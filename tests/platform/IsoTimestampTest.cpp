// The locale-free time stamp: JUCE's form under the "C" locale, a decimal
// point whatever locale the process runs under.
#include <gtest/gtest.h>

#include "platform/IsoTimestamp.h"
#include "support/DecimalCommaLocale.h"

#include <clocale>

TEST (IsoTimestamp, WritesJucesFormWithAPointInEveryLocale)
{
    const juce::Time times[] = { juce::Time (2026, 0, 5, 7, 3, 9, 45, false), juce::Time (1999, 11, 31, 23, 59, 59, 999, false),
                                 juce::Time (2030, 5, 1, 0, 0, 0, 0, false) };

    for (const auto& time : times)
        EXPECT_EQ (OMBRIX::Platform::isoTimestamp (time), time.toISO8601 (true)) << "the C locale's form";

    // Under a decimal comma (the C++ locale, and the C one where the system has a German locale).
    OMBRIX::Testing::ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
    const juce::String previous (std::setlocale (LC_NUMERIC, nullptr));
    std::setlocale (LC_NUMERIC, "de_DE.UTF-8");

    for (const auto& time : times)
    {
        const auto text = OMBRIX::Platform::isoTimestamp (time);
        EXPECT_EQ (text.substring (19, 20), ".") << text;
        EXPECT_FALSE (text.contains (",")) << text;
    }

    EXPECT_TRUE (OMBRIX::Platform::isoTimestamp (times[0]).startsWith ("2026-01-05T07:03:09.045"));
    std::setlocale (LC_NUMERIC, previous.toRawUTF8());
}
