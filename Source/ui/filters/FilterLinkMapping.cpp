/*
 * Converts between a node's place on the frequency axis and the cutoff parameter that puts it
 * there, and words the node's readout. The forward mapping has a formula for each link form; the
 * reverse one searches the forward mapping, so a change to the formulas carries over to it.
 * Everything works from the state passed in and keeps nothing between calls.
 */
#include "ui/filters/FilterLinkMapping.h"

#include "ui/controls/ParameterValueFormatting.h"

#include <cmath>

namespace OMBRIX::UI::FilterLinkMapping
{
namespace
{
constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;

// Non-finite input becomes 20 kHz, the same value an unset cutoff has in FilterLinkState.
float clampHz (float hz) noexcept
{
    return juce::jlimit (kMinHz, kMaxHz, std::isfinite (hz) ? hz : kMaxHz);
}

/** filter 2's cutoff as a position 0..1 on its 20..20000 Hz range, decade by decade. */
float linkPosition (float cutoff2) noexcept
{
    return juce::jlimit (0.0f, 1.0f, std::log10 (clampHz (cutoff2) / kMinHz) / 3.0f);
}

int typeOf (const FilterLinkState& state, int node) noexcept { return node == 1 ? state.type1 : state.type2; }
int characterOf (const FilterLinkState& state, int node) noexcept { return node == 1 ? state.character1 : state.character2; }
juce::String percent (float v) { return juce::String (juce::roundToInt (v * 100.0f)) + "%"; }
} // namespace

float displayToCutoffValue (const FilterLinkState& state, int node, float frequencyHz) noexcept
{
    const auto x = clampHz (frequencyHz);

    if (! state.link)
        return x;

    const auto band = (state.type1 == 0 || state.type1 == 1) && state.type2 == 2;
    float value;

    if (node == 1)
    {
        // In the band form node 1 is drawn above its cutoff by the spread. With cutoff2 at 20 kHz
        // the spread is 60 semitones, a factor of 32, so a node at 3200 Hz stores 100 Hz.
        value = band ? x / juce::jmax (std::exp2 (linkPosition (state.cutoff2) * 60.0f / 12.0f), 1.0f) : x;
    }
    else
    {
        // u is the distance from filter 1 in octaves. With cutoff1 at 1 kHz, a band node at 250 Hz
        // has u = -2, a spread of 24 semitones, and stores about 317 Hz. In the offset form a node
        // at 2 kHz has u = 1, an offset of +12, and stores about 1500 Hz.
        const auto u = std::log2 (juce::jmax (x / clampHz (state.cutoff1), 1.0e-6f));
        value = band ? kMinHz * std::pow (1000.0f, juce::jlimit (0.0f, 60.0f, -12.0f * u) / 60.0f)
                     : kMinHz * std::pow (1000.0f, (juce::jlimit (-48.0f, 48.0f, 12.0f * u) + 48.0f) / 96.0f);
    }

    return clampHz (value);
}

float cutoffValueToDisplay (const FilterLinkState& state, int node, float cutoffValue) noexcept
{
    auto low = kMinHz, high = kMaxHz;
    const auto target = clampHz (cutoffValue);
    // Node 2 in the band form falls as frequency rises, because a lower node means a wider spread,
    // so the search has to know the direction.
    const auto rising = displayToCutoffValue (state, node, kMinHz) <= displayToCutoffValue (state, node, kMaxHz);

    for (int step = 0; step < 28; ++step)
    {
        // The geometric mean halves the interval on the log axis.
        const auto mid = std::sqrt (low * high);
        const auto v = displayToCutoffValue (state, node, mid);

        // Limits in the forward mapping can give many frequencies the same value. An exact match
        // moves the upper bound down, so the search settles on the lowest of them; for a spread of
        // 0 that is filter 1's cutoff.
        if (v != target && (rising ? v <= target : v >= target))
            low = mid;
        else
            high = mid;
    }

    return std::sqrt (low * high);
}

juce::String valueLine (const FilterLinkState& state, int node)
{
    const auto cutoff = node == 1 ? state.cutoff1 : state.cutoff2;

    if (! state.link)
        return "CUTOFF  " + formatFrequency (cutoff, false);

    if (node == 1)
        return "MASTER  " + formatFrequency (cutoff, false);

    const auto e = linkPosition (cutoff);

    if (state.isBandForm())
        return "SPREAD  " + juce::String (60.0f * e, 1) + " st";

    // A cutoff2 of about 632 Hz is position 0.5, an offset of 0. The plus sign starts above 0.05,
    // so a value shown as 0.0 has none.
    const auto offset = 96.0f * e - 48.0f;
    return "OFFSET  " + juce::String (offset > 0.05f ? "+" : "") + juce::String (offset, 1) + " st";
}

juce::String resonanceLabel (const FilterLinkState& state, int node)
{
    // This comes before the type lookup because the band form overrides the label of filter 2's
    // own type.
    if (node == 2 && state.isBandForm())
        return "SHARED RESONANCE";

    switch (typeOf (state, node))
    {
        case 6: return "FORMANT Q";
        case 7:
        case 10: return "FEEDBACK";
        case 8: return "MORPH";
        case 9:
            switch (characterOf (state, node))
            {
                case 0: return "FORMANT Q";
                case 1: return "MORPH/Q";
                case 2: return "Q/TONE";
                case 3: return "SCREAM FREQ";
                default: return "RESONANCE";
            }
        default: return "RESONANCE";
    }
}

juce::String resonanceValueText (const FilterLinkState& state, int node, float resonance)
{
    // A non-finite resonance reads as 0, and the limits keep each text below within its scale.
    const auto d = juce::jlimit (0.0f, 1.0f, std::isfinite (resonance) ? resonance : 0.0f);
    const auto character = characterOf (state, node);

    switch (typeOf (state, node))
    {
        case 6: return "Q " + juce::String (d * 20.0f + 5.0f, 1);
        case 7: return juce::String (juce::roundToInt (d * 98.0f)) + "%";
        case 9:
            switch (character)
            {
                case 0: return "Q " + juce::String (d * 18.0f + 2.0f, 1);
                case 1: return juce::String (juce::roundToInt (d * 100.0f)) + "% / " + juce::String (d * 18.0f + 2.0f, 1);
                case 2: return juce::String (d * 10.0f + 2.0f, 1) + " / " + formatFrequency (d * 7700.0f + 300.0f, false);
                case 3: return formatFrequency (d * 3600.0f + 400.0f, false);
                default: return percent (d);
            }
        // Full resonance reads 98% for characters 0 and 1, 96% for 2 and 94% above that.
        case 10: return percent (d * (character <= 1 ? 0.98f : character == 2 ? 0.96f
                                                                              : 0.94f));
        default: return percent (d);
    }
}
} // namespace OMBRIX::UI::FilterLinkMapping
