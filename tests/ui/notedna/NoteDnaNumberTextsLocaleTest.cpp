// The Note DNA lock texts' numbers keep a decimal point (and drop trailing
// zeros after it) under a locale that writes a decimal comma.
#include "support/DecimalCommaLocale.h"
#include "ui/notedna/NoteDnaLockTexts.h"

#include <gtest/gtest.h>

#include <utility>

TEST (NoteDnaLockTexts, CompactNumbersKeepADecimalPointInEveryLocale)
{
    const OMBRIX::Testing::ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
    const std::pair<float, const char*> numbers[] = { { 123.4f, "123" }, { 12.34f, "12.3" }, { 2.5f, "2.5" }, { 3.0f, "3" }, { -0.126f, "-0.13" } };
    for (const auto& [value, text] : numbers)
        EXPECT_EQ (OMBRIX::UI::formatCompactNumber (value), text) << value;
}
