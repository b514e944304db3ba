/*
 * Turns target values and discrete indices into display text without keeping any state. A native
 * value passes through a chain of formatters, from the target's kind and id through the shared
 * parameter formatting to a bare number, and the first non-empty text wins. An empty string
 * therefore means "not handled here" between the steps. Discrete indices take their own path,
 * which adds the current filter type where the names depend on it.
 */
#include "ui/notedna/NoteDnaLockTexts.h"

#include "ui/controls/ParameterValueFormatting.h"
#include "ui/notedna/NoteDnaValueConversions.h"

#include <cmath>

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
juce::String noteDnaDeltaSign()
{
    return juce::String::fromUTF8 ("\xe2\x88\x86");
}

namespace
{
// True when v lies close to a whole number, which lets callers drop the decimals: with a tolerance
// of 0.005, 2.004 passes and 2.04 does not.
bool within (float v, float tolerance)
{
    return std::abs (v - std::round (v)) <= tolerance;
}

juce::String withDecimals (float v, int decimals)
{
    // juce::String reads 0 decimals as "as many as needed".
    if (decimals == 0)
        return juce::String ((juce::int64) std::llround ((double) v));
    return formatNumber ((double) v, decimals);
}

bool containsAny (const juce::String& text, std::initializer_list<const char*> parts)
{
    for (const auto* part : parts)
        if (text.contains (part))
            return true;
    return false;
}

// Looks at the characters only: "12.5" and "1e3" count as plain, "12 dB" does not.
bool isPlainNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    return trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789.-+eE");
}

/** The text by the row's kind and id that needs no parameter; empty when none applies. */
juce::String textByKindOrId (const NoteDnaTargetInfo& row, float value)
{
    // Lower-cased once because the id parts below are written in lower case and the comparisons
    // are case-sensitive.
    const auto id = juce::String (row.parameterId).toLowerCase();
    // The kind decides before the id, so the id tests are reached only by rows of other kinds.
    switch ((NoteDnaValueKind) row.valueKind)
    {
        case NoteDnaValueKind::Frequency: return formatFrequency (value, false);
        case NoteDnaValueKind::Time:
            // Time values are in seconds: 0.25 is passed on as 250 ms, 2 reads "2 s" and 2.5 reads
            // "2.5 s".
            if (value < 1.0f)
                return formatMilliseconds (value * 1000.0f);
            return withDecimals (value, within (value, 0.005f) ? 0 : 1) + " s";
        case NoteDnaValueKind::Integer: return juce::String (juce::roundToInt (value)) + " st";
        default: break;
    }

    // These are stored as fractions, so 0.25 reads "25.0%".
    if (containsAny (id, { "_grain_position", "_grain_coherence", "_grain_spray", "_grain_stereo_field", "_grain_anchor" }))
        return withDecimals (value * 100.0f, 1) + "%";
    if (id.contains ("_grain_size_ms"))
        return withDecimals (value, within (value, 0.05f) ? 0 : 1) + " ms";
    if (id.contains ("_grain_scan_rate"))
        return formatSignedValue (value, 2) + " x/s";
    if (id.contains ("_grain_density"))
        return withDecimals (value, value < 10.0f ? 2 : 1) + " /s";
    if (id.contains ("_grain_pitch_spread"))
        return withDecimals (value, 1) + " st";
    if (id.endsWith ("_fine"))
        return formatSignedValue (value, within (value, 0.005f) ? 0 : 1) + " ct";
    if (id.endsWith ("_pw"))
        return juce::String (juce::roundToInt (value * 100.0f)) + "%";
    if (id == "delta_ratio" || id == "mseg_time_scale" || id.contains ("_mseg_time"))
        return formatCompactNumber (value) + "x";
    return {};
}
} // namespace

juce::String noteDnaSectionName (int section)
{
    static constexpr const char* names[] = { "OSC 1", "OSC 2", "VOICE / MIX", "FILTER", "DELTA / ROUTING", "AMP ENV",
                                             "FILTER ENV", "MOD ENV 1", "MOD ENV 2", "MSEG GLOBAL", "MOD / ROUTING", "MACROS" };
    // The position in the array is the section number, so the order of the names must follow the
    // catalogue's.
    return section >= 0 && section < (int) std::size (names) ? names[section] : "TARGET";
}

juce::String formatCompactNumber (float v)
{
    const auto magnitude = std::abs (v);
    // The decimals are chosen before rounding: 99.96 takes one decimal, becomes "100.0" and is
    // then trimmed to "100".
    auto text = withDecimals (v, magnitude >= 100.0f ? 0 : magnitude >= 10.0f ? 1
                                                                              : 2);
    // The test for a point protects whole numbers, since "100" would otherwise lose its zeros.
    // "3.00" becomes "3." and then "3".
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text;
}

juce::String noteDnaNativeValueText (const NoteDnaTargetInfo& row, float value, juce::AudioProcessorValueTreeState& parameters)
{
    // Done before anything else, so every branch below formats the adjusted value and not the
    // caller's.
    value = row.isDiscrete != 0 ? snapNoteDnaValue (row, value) : clampNoteDnaValue (row, value);

    if (auto text = textByKindOrId (row, value); text.isNotEmpty())
        return text;

    // Null when the state has no parameter with this id; the last formatter that uses it checks
    // for that.
    auto* parameter = parameters.getParameter (row.parameterId);
    if (auto formatted = formatParameterValue (row.parameterId, value, parameter); formatted.text.isNotEmpty())
        return formatted.text;
    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Unit)
        return formatPercent (value);
    // Only ranges within -1 to 1, with a little room for float error, read as a percentage. A
    // wider bipolar range falls through.
    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Bipolar && row.range.start >= -1.001f && row.range.end <= 1.001f)
        return formatSignedPercent (value, 0);
    if (parameter != nullptr)
    {
        // getText expects a normalised value, hence the conversion. A bare number is rejected, so
        // that formatCompactNumber sets the decimals instead.
        const auto text = parameter->getText (parameter->convertTo0to1 (value), 128);
        if (text.isNotEmpty() && ! isPlainNumber (text))
            return text;
    }
    return formatCompactNumber (value);
}

juce::String noteDnaDiscreteText (const NoteDnaTargetInfo& row, int index, juce::AudioProcessorValueTreeState& parameters)
{
    // -1 stands for "type not known" and is also what other targets pass on.
    auto filterType = -1.0f;
    if (row.id == NoteDNA::FILTER1_CHARACTER || row.id == NoteDNA::FILTER2_CHARACTER)
    {
        const auto* type = parameters.getRawParameterValue (row.id == NoteDNA::FILTER1_CHARACTER ? "FILTER1_TYPE" : "FILTER2_TYPE");
        const auto current = type != nullptr ? type->load() : -1.0f;
        // Accepts only whole numbers from 0 to 12: 3.0 is taken, while 3.5 or a NaN leaves -1 in
        // place.
        if (std::isfinite (current) && current >= 0.0f && current <= 12.0f && current == std::floor (current))
            filterType = current;
    }
    return noteDnaDiscreteValueText (row, index, parameters.getParameter (row.parameterId), filterType);
}
} // namespace OMBRIX::UI
