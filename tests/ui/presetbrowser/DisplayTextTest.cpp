// Display text: which code points survive cleaning, and the locale-free month names.
#include "ui/presetbrowser/DisplayText.h"

#include <gtest/gtest.h>

namespace
{
// Appends the code points one by one, so a value that a string literal cannot carry, such as the
// lone surrogate 0xd800, still gets into the text.
juce::String fromCodePoints (std::initializer_list<juce::juce_wchar> codePoints)
{
    juce::String text;
    for (const auto c : codePoints)
        text += c;
    return text;
}
} // namespace

TEST (DisplayText, KeepsPrintableTextAndLineControlsAndDropsTheRest)
{
    struct Case
    {
        juce::juce_wchar codePoint;
        bool kept;
    };
    // The values stand on both sides of the borders: 0x9f goes and 0xa0 stays, 0xd7ff stays and
    // 0xd800 goes, 0xdfff goes and 0xe000 stays.
    const Case cases[] = {
        { 9, true },
        { 10, true },
        { 13, true },
        { 32, true },
        { 'A', true },
        { 126, true },
        { 7, false },
        { 0x1b, false },
        { 127, false },
        { 0x80, false },
        { 0x9f, false },
        { 0xa0, true },
        { 0xe9, true },
        { 0xd7ff, true },
        { 0xd800, false },
        { 0xdbff, false },
        { 0xdc00, false },
        { 0xdfff, false },
        { 0xe000, true },
        { 0x1f3b9, true },
        { 0x10ffff, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString ((int) c.codePoint).toStdString());
        const auto text = fromCodePoints ({ 'a', c.codePoint, 'b' });
        // Had appending lost the code point, "ab" would pass as cleaned text although nothing was
        // cleaned.
        ASSERT_EQ (text.length(), 3) << "the code point reaches the text";
        EXPECT_EQ (ombrix::sanitizeDisplayText (text), c.kept ? text : juce::String ("ab"));
    }
    // The blank after \x07 ends the hex escape; it stays while the bell goes.
    EXPECT_EQ (ombrix::sanitizeDisplayText ("Line one\r\n\tLine\x07 two"), juce::String ("Line one\r\n\tLine two"));
    EXPECT_TRUE (ombrix::sanitizeDisplayText ({}).isEmpty());
}

TEST (DisplayText, MonthAndYearReadInEnglishInLocalTime)
{
    const char* months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    for (int month = 0; month < 12; ++month)
    {
        // juce::Time counts months from 0, and noon on the 15th is far from a month's edge.
        const juce::Time localMidMonth (2025, month, 15, 12, 0, 0, 0, true);
        EXPECT_EQ (ombrix::formatMonthYear (localMidMonth.toMilliseconds()), juce::String (months[month]) + " 2025");
    }
    // Read as UTC, this minute would already be January 2000 in zones west of Greenwich.
    const juce::Time newYearsEve (1999, 11, 31, 23, 59, 0, 0, true);
    EXPECT_EQ (ombrix::formatMonthYear (newYearsEve.toMilliseconds()), "Dec 1999");
}
