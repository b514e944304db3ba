/*
 * Turns plain parameter values into the numbers a lock stores, and discrete indices into display
 * text. Input values are first cleaned, by discreteIndexOf for discrete rows and by
 * clampNoteDnaValue for the rest, so snapping, normalising and lock conversion agree on the
 * nearest legal value. The functions keep no state and depend only on their arguments and constant
 * name tables.
 */
#include "ui/notedna/NoteDnaValueConversions.h"

#include "engine/notedna/NoteDnaLockModel.h"
#include "engine/wavetable/CutoffNormalisation.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
// Limited before the conversion so that an outside value lands on an end of the range, and again
// afterwards so that rounding in the mapping cannot leave 0..1.
float rangePosition (const NoteDnaTargetInfo& row, float x)
{
    const auto& range = row.range;
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (juce::jlimit (range.start, range.end, x)));
}

// Expresses v as a share of the room left on its side of p, so +1 reaches the top and -1 the
// bottom from any parent. With p = 0.25, v = 0.625 gives 0.375 / 0.75 = 0.5, and v = 0.125 gives
// -0.125 / 0.25 = -0.5. The thresholds avoid dividing by almost nothing when p sits at an end.
float relativeOffset (float p, float v)
{
    float offset = 0.0f;
    if (p <= v)
        offset = 1.0f - p <= 0.000001f ? 0.0f : (v - p) / (1.0f - p);
    else
        offset = p <= 0.000001f ? 0.0f : (v - p) / p;
    return juce::jlimit (-1.0f, 1.0f, offset);
}

// Indexed by the discrete value, so the order is part of the meaning.
constexpr const char* unisonModeNames[] = { "Classic", "Hyper", "Diffused", "Binaural", "Chaos", "Shadow", "Fifth" };

/** Filter character names by filter type 0..12; each type gives its own meaning to the four indices. */
const char* const* filterCharacterNames (int type)
{
    static constexpr const char* ladder[] = { "Clean", "Soft", "Tube", "Hard" };
    static constexpr const char* stateVariable[] = { "Classic Drive", "Soft Clip", "Hard Clip", "Aggressive Tube / Diode" };
    static constexpr const char* formant[] = { "Clean", "Soft Clip", "Asymmetric Saturation", "Hard Clip" };
    static constexpr const char* comb[] = { "Damping 18 kHz", "Damping 12.2 kHz", "Damping 6.4 kHz", "Damping 600 Hz" };
    static constexpr const char* morph[] = { "No effect (0)", "No effect (1)", "No effect (2)", "No effect (3)" };
    static constexpr const char* vowel[] = { "Static", "Morph", "Feedback", "Screamer" };
    static constexpr const char* phase[] = { "2 Stages", "4 Stages", "6 Stages", "8 Stages" };
    static constexpr const char* sem[] = { "Low-Pass", "LP / Notch", "Notch / Band-Pass", "Band-Pass" };
    static constexpr const char* varislope[] = { "6 dB/oct", "12 dB/oct", "18 dB/oct", "24 dB/oct" };
    // Types 1 to 5 share one table. The type is not checked here, so the caller must pass 0..12.
    static constexpr const char* const* byType[] = { ladder, stateVariable, stateVariable, stateVariable, stateVariable,
                                                     stateVariable, formant, comb, morph, vowel, phase, sem, varislope };
    return byType[type];
}

/** The nearest index (halves to even) within the discrete bounds; the minimum for a NaN or an empty span. */
int discreteIndexOf (const NoteDnaTargetInfo& row, float x)
{
    // An infinity also yields the minimum, not the bound it points towards.
    if (row.discreteMax < row.discreteMin || ! std::isfinite (x))
        return row.discreteMin;
    // Limiting while still a float keeps a huge x from overflowing the cast to int.
    const auto limited = juce::jlimit ((float) row.discreteMin, (float) row.discreteMax, x);
    return juce::jlimit (row.discreteMin, row.discreteMax, (int) std::nearbyint (limited));
}
} // namespace

float clampNoteDnaValue (const NoteDnaTargetInfo& row, float x)
{
    const auto& range = row.range;
    auto result = juce::jlimit (range.start, range.end, std::isfinite (x) ? x : range.start);
    // Steps are counted from the range start, not from zero: start 1, interval 2 and x = 4.2 give
    // 1.6 steps, rounded to 2, hence 5. The outer limit catches a last step that overshoots: in
    // 0..10 with interval 4, x = 10 rounds to 12 and returns to 10.
    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Integer && range.interval > 0.0f)
        result = juce::jlimit (range.start, range.end,
                               range.start + range.interval * std::round ((result - range.start) / range.interval));
    return result;
}

float snapNoteDnaValue (const NoteDnaTargetInfo& row, float x)
{
    if (row.isDiscrete != 0)
        return (float) discreteIndexOf (row, x);
    return clampNoteDnaValue (row, x);
}

float normaliseNoteDnaValue (const NoteDnaTargetInfo& row, float x)
{
    if (row.isDiscrete != 0)
        return noteDnaDiscreteToNormalised (row, discreteIndexOf (row, x));
    return rangePosition (row, clampNoteDnaValue (row, x));
}

// Discrete rows ignore both mode and parent. Otherwise mode 1 stores a position in the range and
// any other mode an offset from the parent: on a linear 0..100 range with parent 50, x = 75 gives
// 0.75 or 0.5.
float toNoteDnaLockValue (const NoteDnaTargetInfo& row, float parent, std::uint8_t mode, float x)
{
    if (row.isDiscrete != 0)
        return normaliseNoteDnaValue (row, x);

    x = clampNoteDnaValue (row, x);
    if (mode == 1)
        return rangePosition (row, x);

    // Parent and value must pass through the same mapping, here the cutoff scale instead of the
    // row's range, or their difference would mean nothing.
    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Frequency)
        return relativeOffset (cutoffHzToNormalised (parent), cutoffHzToNormalised (x));
    return relativeOffset (rangePosition (row, parent), rangePosition (row, x));
}

juce::String noteDnaDiscreteValueText (const NoteDnaTargetInfo& row, int index,
                                       const juce::AudioProcessorParameter* parameter, float filterType)
{
    using namespace OMBRIX::NoteDNA;
    if (row.isDiscrete != 0 && row.discreteMin <= row.discreteMax)
        index = juce::jlimit (row.discreteMin, row.discreteMax, index);
    else
        index = row.discreteMin;

    if ((row.id == OSC1_UNISON_MODE || row.id == OSC2_UNISON_MODE) && index >= 0 && index < (int) std::size (unisonModeNames))
        return unisonModeNames[index];

    // The type arrives as a float and becomes a table index, so fractions, NaN and values outside
    // 0..12 are refused and fall through to the parameter's own text.
    const auto wholeType = std::isfinite (filterType) && filterType >= 0.0f && filterType <= 12.0f
                           && filterType == std::floor (filterType);
    if ((row.id == FILTER1_CHARACTER || row.id == FILTER2_CHARACTER) && wholeType && index >= 0 && index < 4)
        return filterCharacterNames ((int) filterType)[index];

    if (parameter != nullptr)
    {
        const auto span = row.discreteMax - row.discreteMin;
        // Spreads the indices evenly over 0..1, so index 3 of 0..4 asks for the text at 0.75. A
        // single-value row uses 0, avoiding a division by zero.
        const auto normalised = span > 0 ? juce::jlimit (0.0f, 1.0f, (float) (index - row.discreteMin) / (float) span) : 0.0f;
        const auto text = parameter->getText (normalised, 128);
        if (text.isNotEmpty())
            return text;
    }
    // Last resort when no name table applies and the parameter is absent or returns empty text.
    return juce::String (index);
}
} // namespace OMBRIX::UI
