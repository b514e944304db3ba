/*
    A process locale that writes numbers with a decimal comma, as a German
    one does, for the tests of texts that must keep a decimal point in every
    locale (juce::String's own number conversion follows the C++ locale).
*/
#pragma once

#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

namespace OMBRIX::Testing
{
/** Number punctuation with a decimal comma and a point between groups of three. */
struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

/** The classic locale with a decimal comma. */
inline std::locale decimalCommaLocale()
{
    return std::locale (std::locale::classic(), new DecimalComma);
}

/** The system's locale of that name (C++ and C), or nothing when the system lacks it: a build machine often has
    only C, C.UTF-8 and POSIX. */
inline std::optional<std::locale> systemLocale (const char* name)
{
    try
    {
        return std::locale (name);
    }
    catch (const std::runtime_error&)
    {
        return std::nullopt;
    }
}

/** Makes a locale the process's for its lifetime. */
class ScopedGlobalLocale
{
public:
    explicit ScopedGlobalLocale (const std::locale& locale) { std::locale::global (locale); }
    ~ScopedGlobalLocale() { std::locale::global (previous); }

    ScopedGlobalLocale (const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator= (const ScopedGlobalLocale&) = delete;

private:
    const std::locale previous { std::locale() };
};
} // namespace OMBRIX::Testing
