#include "ui/notedna/NoteDnaValueEntryParser.h"

#include "ui/notedna/NoteDnaValueConversions.h"

#include <charconv>
#include <cmath>

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
/** The whole text as a finite number (optional sign, digits, point, exponent), or nothing. */
std::optional<float> readWholeNumber (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    const auto* begin = utf8.data();
    const auto* end = begin + utf8.size();
    // from_chars takes a minus but not a plus; one sign at most.
    if (begin != end && *begin == '+')
    {
        ++begin;
        if (begin != end && *begin == '-')
            return std::nullopt;
    }

    double number = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, number, std::chars_format::general);
    if (error != std::errc() || stop != end || ! std::isfinite (number))
        return std::nullopt;
    const auto narrowed = (float) number;
    if (! std::isfinite (narrowed))
        return std::nullopt;
    return narrowed;
}
} // namespace

std::optional<float> parseNoteDnaValueEntry (const NoteDnaTargetInfo& row, const juce::String& text)
{
    auto t = text.trim().toLowerCase().replace (",", ".");

    const auto hasKhz = t.contains ("khz");
    const auto hasMs = t.contains ("ms");
    const auto hasPercent = t.contains ("%");
    const auto seconds = ! t.contains ("ms") && ! t.contains ("st") && ! t.contains ("x/s") && ! t.contains ("/s")
                         && (t.endsWith ("s") || t.contains (" sec"));

    // Longer units first, so that "khz" is not read as "hz" and "x/s" not as "x".
    for (const auto* unit : { "khz", "hz", "ms", "x/s", "/s", "st", "ct", "sec", "x", "s", "%" })
        t = t.replace (unit, "");
    t = t.trim();
    if (t.isEmpty())
        return std::nullopt;

    auto number = readWholeNumber (t);
    if (! number.has_value())
        return std::nullopt;

    const auto timeInSeconds = row.valueKind == (std::uint8_t) NoteDnaValueKind::Time;
    auto n = *number;
    if (hasKhz)
        n *= 1000.0f;
    else if (hasMs && timeInSeconds)
        n *= 0.001f;
    else if (seconds && ! timeInSeconds)
        n *= 1000.0f;
    else if (hasPercent)
    {
        if (row.range.start < -1.001f || row.range.end > 1.001f)
            return std::nullopt;
        n *= 0.01f;
    }
    return snapNoteDnaValue (row, n);
}
} // namespace OMBRIX::UI
