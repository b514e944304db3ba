/*
 * Chooses the wording of a control's value and tooltip from its spec alone and keeps no state.
 * Choices come before whole numbers, and those before decimals.
 */
#include "ui/forge/ForgeLiveControlText.h"

#include "ui/controls/ParameterValueFormatting.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
/** The kind of a control whose change rebuilds the source material. */
constexpr std::int32_t kRebuildsMaterialKind = 2;
} // namespace

juce::String formatForgeLiveControlValue (const obdna::RdnaControlSpec& spec, float plain)
{
    // NaN and infinity read as 0, since rounding them to an integer has no defined result.
    const auto value = std::isfinite (plain) ? plain : 0.0f;
    if (! spec.choices.isEmpty())
    {
        // With three choices, 1.6 gives index 2 and 5 is held at 2.
        const auto index = juce::jlimit (0L, (long) spec.choices.size() - 1, std::lround (value));
        return spec.choices[(int) index];
    }

    const auto unitLength = spec.unit.length();
    // A longer unit is left out here but still appears in the tooltip.
    const auto suffix = unitLength >= 1 && unitLength <= 3 ? " " + spec.unit : juce::String();
    if (spec.integer)
        return juce::String ((juce::int64) std::llround (value)) + suffix;

    const auto span = spec.maxValue - spec.minValue;
    // A span of 200 gives 1 decimal, 24 gives 2 and 1 gives 3.
    const int decimals = span >= 100.0f ? 1 : (span >= 10.0f ? 2 : 3);
    // What rounds to zero prints as zero, not as "-0.000".
    const auto shown = std::abs (value) < 0.5f * std::pow (10.0f, (float) -decimals) ? 0.0f : value;
    return formatNumber ((double) shown, decimals) + suffix; // a full stop in every locale
}

juce::String forgeLiveControlTooltip (const obdna::RdnaControlSpec& spec)
{
    auto tip = spec.label;
    if (spec.unit.isNotEmpty())
        tip << " (" << spec.unit << ")";
    if (spec.kind == obdna::kRdnaStructuralControl)
        tip << " - reshapes the engine; the previous sound continues until the update is ready";
    else if (spec.kind == kRebuildsMaterialKind)
        tip << " - rebuilds the source material";
    return tip;
}
} // namespace OMBRIX::UI
