/*
    The atlas's shaping functions: how its passes turn analysis values into
    drawing strengths (a floored power curve, a three-tap smoothing of a
    per-frame series, a soft S-curve around 0.5) and build triangles.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace ombrix::ui
{
/** pow(value, power) lifted onto floor..1; value and result within 0..1. */
float biasedPower (float value, float floor, float power) noexcept;

/** 0.24 x left + 0.52 x centre + 0.24 x right around index (ends repeated), within 0..1; fallback for all
    three taps of an empty series. */
float smoothedValueAt (const std::vector<float>& values, int index, float fallback) noexcept;

/** An S-curve through 0.5: 0 goes to about 0.08, 1 to about 0.92. */
float softContrast (float value) noexcept;

/** The closed triangle a, b, c. */
juce::Path makeTrianglePath (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c);
} // namespace ombrix::ui
