// MSEG segment shape formulas; see SegmentShape.h.
#include "engine/envelopes/SegmentShape.h"

#include <array>
#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
// Maps the fraction w through one segment to a level between or around its end levels. Most shapes
// turn w into a progress value and scale it by b - a, so one formula serves rising and falling
// segments. The Custom Curve cubic stands apart because it also needs slopes and a duration.
// Nothing here keeps state, so equal arguments give equal levels, random shapes included.
constexpr float twoPi = 6.2831855f;
constexpr double pi = 3.14159265358979323846;

constexpr std::array<const char*, 16> shapeNames {
    "Custom Curve", "Linear", "Sine", "Triangle", "Square", "Ramp Up", "Ramp Down", "Exp Up",
    "Exp Down", "Log Up", "Log Down", "Bounce", "Stair", "Sample & Hold", "Sample & Glide", "Chaos"
};
} // namespace

const char* segmentShapeName (int code) noexcept
{
    return code >= 0 && code < (int) shapeNames.size() ? shapeNames[(size_t) code] : "";
}

uint32_t msegHash (uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x45d9f3bu;
    x ^= x >> 16;
    x *= 0x45d9f3bu;
    x ^= x >> 16;
    return x;
}

float segmentStepRandom (uint32_t step) noexcept
{
    // The remainder 0..999 over 999 reaches both 0 and 1. msegHash (0) is 0, so step 0 gives 0 and
    // Sample & Hold begins on level a.
    return (float) (msegHash (step) % 1000u) / 999.0f;
}

bool isCustomCurveCode (int code) noexcept
{
    // The bound is 16 although shapeNames ends at 15: code 16 has no label but does not play as
    // Custom Curve.
    return code < 1 || code > 16;
}

float evaluateSegmentShape (int code, double a, double b, double w) noexcept
{
    const auto d = b - a;
    const auto wf = (float) w;

    switch ((SegmentShape) code)
    {
        case SegmentShape::linear:
        case SegmentShape::rampUp:
            return (float) (a + d * w);
        case SegmentShape::sine:
            return (float) (a + d * (0.5 - 0.5 * std::cos (pi * w)));
        case SegmentShape::triangle:
            // Peaks at b when w is 0.5 and is back at a when w is 1.
            return (float) (a + d * (1.0 - std::abs (2.0 * w - 1.0)));
        case SegmentShape::square:
            return (float) (w < 0.5 ? a : b);
        case SegmentShape::rampDown:
            return (float) (a + d * (1.0 - w));
        case SegmentShape::expUp:
            return (float) (a + d * (double) (wf * wf * wf));
        case SegmentShape::expDown:
        {
            const auto r = 1.0f - wf;
            return (float) (a + d * (double) (1.0f - r * r * r));
        }
        case SegmentShape::logUp:
            return (float) (a + d * (double) std::cbrt (wf));
        case SegmentShape::logDown:
            return (float) (a + d * (double) (1.0f - std::cbrt (1.0f - wf)));
        case SegmentShape::bounce:
            // Overshoots b: w = 0.5 gives a progress of about 1.47, and w = 1 ends at about 0.78,
            // short of b.
            return (float) (a + d * (double) (1.0f - std::exp (-1.5f * wf) * std::cos (twoPi * wf)));
        case SegmentShape::stair:
            // w = 0.3 gives floor (2.4) / 8 = 0.25; b is reached only at w = 1.
            return (float) (a + d * (double) (std::floor (8.0f * wf) / 8.0f));
        case SegmentShape::sampleAndHold:
            return (float) (a + d * (double) segmentStepRandom ((uint32_t) (int) std::floor (32.0f * wf)));
        case SegmentShape::sampleAndGlide:
        {
            const auto k = (int) std::floor (16.0f * wf);
            // Step 0 has no predecessor and glides from 0.
            const auto previous = k > 0 ? segmentStepRandom ((uint32_t) (k - 1)) : 0.0f;
            const auto fraction = 16.0f * wf - std::floor (16.0f * wf);
            return (float) (a + d * (double) (previous + (segmentStepRandom ((uint32_t) k) - previous) * fraction));
        }
        case SegmentShape::chaos:
            return (float) (a + d * (double) (0.5f + 0.5f * std::sin (2.0f * std::sin (10.0f * wf) + 20.0f * wf)));
        case SegmentShape::holdStart:
            return (float) a;
        case SegmentShape::customCurve:
        default:
            return (float) (a + d * w);
    }
}

float evaluateCustomCurve (double a, double b, double w, double d, double slopeA, double slopeB, double tensionScale) noexcept
{
    const auto w2 = w * w;
    const auto w3 = w2 * w;
    // The slopes are per time unit while w runs 0..1, hence the factor d.
    return (float) ((2.0 * w3 - 3.0 * w2 + 1.0) * a + (w3 - 2.0 * w2 + w) * d * slopeA * tensionScale
                    + (3.0 * w2 - 2.0 * w3) * b + (w3 - w2) * d * slopeB * tensionScale);
}
} // namespace OMBRIX::Envelopes
