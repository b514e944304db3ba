/*
 * Turns a route's amount into the value it gives its target, and a wanted value back into the
 * amount. Both directions choose by the spec's kind: the cutoff works in normalised frequency, the
 * travel kinds in the slider's proportion, and the rest add a scaled offset. Changing one
 * direction's formula means changing the other, or a dragged depth will no longer land on the
 * value shown.
 */
#include "ui/modulation/RouteDepth.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "engine/wavetable/CutoffNormalisation.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr float kTiny = 0.000001f;

struct SliderRange
{
    // max reads min, which is set first because it is declared first; raising max to min keeps
    // jlimit's bounds in order.
    explicit SliderRange (const juce::Slider& slider)
        : min ((float) slider.getMinimum()), max (juce::jmax (min, (float) slider.getMaximum()))
    {
    }

    float clamp (float value) const { return juce::jlimit (min, max, value); }

    float min;
    float max;
};

bool isTravelKind (RouteDisplayKind kind)
{
    return kind == RouteDisplayKind::SemitoneTravel || kind == RouteDisplayKind::Travel
           || kind == RouteDisplayKind::RatioTravel;
}

float proportionOf (juce::Slider& slider, float value)
{
    return juce::jlimit (0.0f, 1.0f, (float) slider.valueToProportionOfLength ((double) value));
}

} // namespace

float relativeMove (float from, float to)
{
    // Moving from 0.2 to 0.6 covers 0.4 of the 0.8 left, giving 0.5; from 0.8 down to 0.2 gives
    // -0.6 / 0.8 = -0.75. The kTiny tests keep a zero span out of the divisions.
    if (to >= from)
        return 1.0f - from <= kTiny ? 0.0f : (to - from) / (1.0f - from);

    return from <= kTiny ? 0.0f : (to - from) / from;
}

float previewModulatedValue (const RouteDisplaySpec& spec, float baseValue, float amount, juce::Slider& slider)
{
    const SliderRange range (slider);
    const auto e = snapModulationValue (amount) * spec.scale;

    if (spec.kind == RouteDisplayKind::None)
        return range.clamp (baseValue);

    if (spec.kind == RouteDisplayKind::CutoffTravel)
        return range.clamp (modulateCutoffHz (baseValue, e));

    if (isTravelKind (spec.kind))
    {
        const auto p = proportionOf (slider, range.clamp (baseValue));
        const auto limited = juce::jlimit (-1.0f, 1.0f, e);
        // The inverse of relativeMove: from p = 0.25, an offset of 0.5 gives 0.625 and -0.5 gives
        // 0.125.
        const auto moved = juce::jlimit (0.0f, 1.0f, limited >= 0.0f ? p + limited * (1.0f - p) : p + limited * p);
        return range.clamp ((float) slider.proportionOfLengthToValue ((double) moved));
    }

    return range.clamp (baseValue + e);
}

float depthForTargetValue (const RouteDisplaySpec& spec, float baseValue, float targetValue, juce::Slider& slider)
{
    // A scale this small would blow up the divisions below.
    if (spec.kind == RouteDisplayKind::None || std::abs (spec.scale) < kTiny)
        return 0.0f;

    const SliderRange range (slider);
    const auto target = range.clamp (targetValue);

    if (spec.kind == RouteDisplayKind::CutoffTravel)
        return snapModulationValue (cutoffRelativeOffset (baseValue, target) / spec.scale);

    if (isTravelKind (spec.kind))
        return snapModulationValue (
            relativeMove (proportionOf (slider, range.clamp (baseValue)), proportionOf (slider, target)) / spec.scale);

    return snapModulationValue ((target - baseValue) / spec.scale);
}

float modulatedProportion (float proportion, float amount)
{
    const auto c = juce::jlimit (0.0f, 1.0f, proportion);
    const auto a = snapModulationValue (amount);
    return juce::jlimit (0.0f, 1.0f, a >= 0.0f ? c + (1.0f - c) * a : c + c * a);
}

float clampFiniteValue (float value, float lowerBound, float upperBound)
{
    if (! std::isfinite (value))
        return 0.0f;

    // If the bounds cross, the upper one wins.
    const auto clamped = juce::jmin (upperBound, juce::jmax (lowerBound, value));
    return std::abs (clamped) < 0.0005f ? 0.0f : clamped;
}

float cutoffRelativeOffset (float baseHz, float targetHz)
{
    return juce::jlimit (-1.0f, 1.0f, relativeMove (cutoffHzToNormalised (baseHz), cutoffHzToNormalised (targetHz)));
}
} // namespace OMBRIX::UI
