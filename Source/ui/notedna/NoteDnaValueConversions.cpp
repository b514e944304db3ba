#include "ui/notedna/NoteDnaValueConversions.h"

#include "engine/notedna/NoteDnaLockModel.h"
#include "engine/wavetable/CutoffNormalisation.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
float rangePosition (const NoteDnaTargetInfo& row, float x)
{
    const auto& range = row.range;
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (juce::jlimit (range.start, range.end, x)));
}

float relativeOffset (float p, float v)
{
    float offset = 0.0f;
    if (p <= v)
        offset = 1.0f - p <= 0.000001f ? 0.0f : (v - p) / (1.0f - p);
    else
        offset = p <= 0.000001f ? 0.0f : (v - p) / p;
    return juce::jlimit (-1.0f, 1.0f, offset);
}
} // namespace

float clampNoteDnaValue (const NoteDnaTargetInfo& row, float x)
{
    const auto& range = row.range;
    auto result = juce::jlimit (range.start, range.end, std::isfinite (x) ? x : range.start);
    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Integer && range.interval > 0.0f)
        result = juce::jlimit (range.start, range.end,
                               range.start + range.interval * std::round ((result - range.start) / range.interval));
    return result;
}

float toNoteDnaLockValue (const NoteDnaTargetInfo& row, float parent, std::uint8_t mode, float x)
{
    if (row.isDiscrete != 0)
        return noteDnaDiscreteToNormalised (row, (int) std::nearbyint (x));

    x = clampNoteDnaValue (row, x);
    if (mode == 1)
        return rangePosition (row, x);

    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Frequency)
        return relativeOffset (cutoffHzToNormalised (parent), cutoffHzToNormalised (x));
    return relativeOffset (rangePosition (row, parent), rangePosition (row, x));
}
} // namespace OMBRIX::UI
