// The value formulas of the MSEG segment shapes. "Custom Curve" is a cubic
// Hermite between its two points' tangents and is evaluated by the player,
// which knows the slopes; every other shape depends only on the two levels and
// the fraction through the segment.
#pragma once

#include "engine/ModPoint.h"

#include <cstdint>

namespace OMBRIX::Envelopes
{
/** Labels of the shape codes 0..15 as the editor's menu shows them. */
const char* segmentShapeName (int code) noexcept;

/** The integer hash behind the random shapes, on 32-bit unsigned arithmetic. */
uint32_t msegHash (uint32_t x) noexcept;

/** The seedless step hash R(k) in 0..1 of the random shapes (same values in every segment and note). */
float segmentStepRandom (uint32_t step) noexcept;

/** Value of a non-custom segment from level a to level b at fraction w (0..1); codes 0 and unknown codes give the straight line. */
float evaluateSegmentShape (int code, double a, double b, double w) noexcept;

/** Cubic Hermite of a Custom Curve segment of duration d from (a, slopeA) to (b, slopeB), tangents scaled by tensionScale. */
float evaluateCustomCurve (double a, double b, double w, double d, double slopeA, double slopeB, double tensionScale) noexcept;

/** True when the code plays as Custom Curve (0 and every code outside 1..16). */
bool isCustomCurveCode (int code) noexcept;
} // namespace OMBRIX::Envelopes
