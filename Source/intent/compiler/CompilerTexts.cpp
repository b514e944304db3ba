#include "intent/compiler/CompilerTexts.h"

#include <charconv>
#include <cmath>

namespace ombrix::intent::texts
{
juce::String fixed (double value, int decimals)
{
    if (! std::isfinite (value))
        return "nan";

    decimals = juce::jlimit (1, 17, decimals);

    if (std::abs (value) < 0.5 * std::pow (10.0, -decimals))
        value = 0.0;

    // std::to_chars ignores the locale; juce::String (double, n) would write a host's decimal comma.
    char text[400];
    const auto written = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, decimals);
    return juce::String (text, (size_t) (written.ptr - text));
}
} // namespace ombrix::intent::texts
