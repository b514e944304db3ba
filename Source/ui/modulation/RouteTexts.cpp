/*
 * Turns modulation amounts and target values into display text, choosing units and precision by
 * display kind. The travel text states how far an amount moves a target, the range text shows the
 * start and end values where the kind supports it, and the value text formats a single value. The
 * first two snap the amount and multiply it by the spec's scale, so the percentage and the
 * movement beside it come from the same number. The range text falls back to the travel text for
 * the remaining kinds.
 */
#include "ui/modulation/RouteTexts.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "ui/controls/ParameterValueFormatting.h"

#include <cmath>

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
/** With 0 decimals the general form; magnitudes below 0.0005 are 0. */
juce::String plainNumber (float value, int decimals)
{
    if (std::abs (value) < 0.0005f)
        value = 0.0f;
    return formatNumber ((double) value, decimals);
}

juce::String signedNumber (float value, int decimals)
{
    return formatSignedValue (value, decimals);
}

// The tolerance hides small float remainders: 2.004 counts as whole, 2.01 does not.
bool nearWhole (float value)
{
    return std::abs (value - std::round (value)) < 0.005f;
}

juce::String unitText (float value, bool isSigned, const char* unit)
{
    const int decimals = nearWhole (value) ? 0 : 1;
    return (isSigned ? signedNumber (value, decimals) : formatNumber ((double) value, decimals)) + unit;
}

juce::String amountText (float snapped)
{
    return signedNumber (snapped * 100.0f, 0) + "%";
}

// Precision falls as the number grows: 55 Hz is formatted with one decimal, 440 Hz with none, 1500
// Hz as 1.5 kHz with two and 12000 Hz as 12 kHz with one.
juce::String frequencyText (float hz)
{
    if (hz >= 1000.0f)
        return plainNumber (hz / 1000.0f, hz >= 10000.0f ? 1 : 2) + " kHz";

    return plainNumber (hz, hz >= 100.0f ? 0 : 1) + " Hz";
}
} // namespace

juce::String modulationTravelText (const RouteDisplaySpec& spec, float amount)
{
    const auto snapped = snapModulationValue (amount);
    const auto pct = amountText (snapped);
    // The movement in the spec's units: a snapped amount of 0.5 with a scale of 24 gives 12.
    const auto e = snapped * spec.scale;

    switch (spec.kind)
    {
        case RouteDisplayKind::None:
            return "-";
        case RouteDisplayKind::Percent:
            return pct;
        case RouteDisplayKind::Plain:
            return pct + " / " + signedNumber (e, 2);
        case RouteDisplayKind::Semitones:
            return pct + " / " + signedNumber (e, 0) + " st";
        case RouteDisplayKind::SemitoneTravel:
            // Here the movement is a share of a 48-semitone travel, so 0.25 reads as 12 st.
            return pct + " / " + signedNumber (e * 48.0f, 0) + " st travel";
        case RouteDisplayKind::Cents:
            return pct + " / " + signedNumber (e, 0) + " ct";
        case RouteDisplayKind::CutoffTravel:
            return pct + " / cutoff travel " + signedNumber (e * 100.0f, 0) + "%";
        case RouteDisplayKind::Travel:
            return pct + " / travel " + signedNumber (e * 100.0f, 0) + "%";
        case RouteDisplayKind::Seconds:
            return pct + " / " + signedNumber (e, 2) + " s";
        case RouteDisplayKind::LfoRate:
        case RouteDisplayKind::SweepHz:
            return pct + " / " + signedNumber (e, 2) + " Hz";
        case RouteDisplayKind::Decibels:
            return pct + " / " + signedNumber (e, 1) + " dB";
        case RouteDisplayKind::RatioTravel:
            return pct + " / ratio travel " + signedNumber (e * 100.0f, 0) + "%";
        case RouteDisplayKind::FmDepth:
            return pct + " / " + signedNumber (e, 2) + " FM";
    }

    // Every kind returns inside the switch, so this serves only a value outside the enumeration.
    // Leaving out a default lets compilers warn when a new kind is not handled.
    return "-";
}

juce::String modulationRangeText (const RouteDisplaySpec& spec, float amount, float baseValue,
                                  const juce::NormalisableRange<float>& range)
{
    const auto snapped = snapModulationValue (amount);
    const auto pct = amountText (snapped);
    const auto e = snapped * spec.scale;
    const auto start = range.start;
    const auto end = range.end;
    const auto b = juce::jlimit (start, end, baseValue);
    // Movement along the control's travel, wrapped in a lambda so that it is computed only for the
    // kinds that show it.
    const auto moved = [&]
    { return applyBipolarModulation (b, e, range); };
    // Movement by plain addition in target units, limited to the range. jlimit expects start not
    // to exceed end.
    const auto shifted = juce::jlimit (start, end, b + e);

    switch (spec.kind)
    {
        case RouteDisplayKind::None:
            return "-";
        case RouteDisplayKind::Percent:
            return pct;
        case RouteDisplayKind::Plain:
            return pct + " / " + plainNumber (b, 2) + "->" + plainNumber (shifted, 2)
                   + (spec.unit.isNotEmpty() ? " " + spec.unit : juce::String());
        case RouteDisplayKind::SemitoneTravel:
            return pct + " / " + plainNumber (b, 0) + "->" + plainNumber (moved(), 0) + " st";
        case RouteDisplayKind::CutoffTravel:
            // Unlike the other cases, this one uses the base value as passed in rather than the
            // limited one, and modulateCutoffHz is not given the range.
            return pct + " / " + plainNumber (baseValue, 0) + "->" + plainNumber (modulateCutoffHz (baseValue, e), 0)
                   + " Hz";
        case RouteDisplayKind::Travel:
            return pct + " / " + plainNumber (b, 2) + "->" + plainNumber (moved(), 2);
        case RouteDisplayKind::RatioTravel:
            return pct + " / ratio " + plainNumber (b, 2) + "->" + plainNumber (moved(), 2);
        case RouteDisplayKind::FmDepth:
            return pct + " / FM " + plainNumber (b, 2) + "->" + plainNumber (shifted, 2);
        case RouteDisplayKind::Semitones:
        case RouteDisplayKind::Cents:
        case RouteDisplayKind::Seconds:
        case RouteDisplayKind::LfoRate:
        case RouteDisplayKind::SweepHz:
        case RouteDisplayKind::Decibels:
            // These kinds show no start and end; they leave the switch for the travel text, which
            // gets the original amount and snaps it itself.
            break;
    }

    return modulationTravelText (spec, amount);
}

juce::String modulationValueText (RouteDisplayKind kind, float value, const juce::NormalisableRange<float>& range,
                                  bool isSigned)
{
    switch (kind)
    {
        case RouteDisplayKind::Percent:
            return formatSignedPercent (value, 0);
        case RouteDisplayKind::Semitones:
        case RouteDisplayKind::SemitoneTravel:
            return semitoneText (value, isSigned);
        case RouteDisplayKind::Cents:
            return centsText (value, isSigned);
        case RouteDisplayKind::CutoffTravel:
        case RouteDisplayKind::LfoRate:
        case RouteDisplayKind::SweepHz:
            return frequencyText (value);
        case RouteDisplayKind::Seconds:
            // Below one second the value is handed on in milliseconds, so 0.25 becomes 250 ms;
            // from 10 s the decimal is dropped.
            return value < 1.0f ? millisecondsText (value * 1000.0f) : plainNumber (value, value >= 10.0f ? 0 : 1) + " s";
        case RouteDisplayKind::Decibels:
            return decibelText (value, isSigned);
        case RouteDisplayKind::RatioTravel:
            return plainNumber (value, nearWhole (value) ? 0 : 2) + ":1";
        case RouteDisplayKind::Plain:
        case RouteDisplayKind::Travel:
        case RouteDisplayKind::FmDepth:
        {
            // The position is linear between the range's ends and ignores any skew: 1 in a range
            // of 0 to 4 gives 25%. If the span is practically zero, the value itself is taken as
            // the proportion, which avoids dividing by zero.
            const auto span = range.end - range.start;
            return percentText (std::abs (span) <= 0.000001f ? value : (value - range.start) / span);
        }
        case RouteDisplayKind::None:
            break;
    }

    return plainNumber (value, 2);
}

juce::String percentText (float proportion)
{
    // The cut is made before scaling, since 0.0004 becomes 0.04 and would get past plainNumber's
    // own threshold.
    return plainNumber (std::abs (proportion) < 0.0005f ? 0.0f : proportion * 100.0f, 0) + "%";
}

juce::String semitoneText (float value, bool isSigned)
{
    return unitText (value, isSigned, " st");
}

juce::String centsText (float value, bool isSigned)
{
    return unitText (value, isSigned, " ct");
}

juce::String decibelText (float value, bool isSigned)
{
    return unitText (value, isSigned, " dB");
}

juce::String millisecondsText (float milliseconds)
{
    // Callers may pass long times: 2500 ms becomes 2.5 s with one decimal, and from 10000 ms the
    // seconds are formatted with 0 decimals.
    if (milliseconds >= 1000.0f)
        return plainNumber (milliseconds / 1000.0f, milliseconds >= 10000.0f ? 0 : 1) + " s";

    return plainNumber (milliseconds, milliseconds >= 100.0f ? 0 : 1) + " ms";
}
} // namespace OMBRIX::UI
