#include "ui/envelopes/LfoShapeMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
bool isRandomLfoShape (int shape) noexcept
{
    return shape == (int) LfoShape::sampleAndHold || shape == (int) LfoShape::sampleAndGlide;
}

float wrapLfoPhase (float phase) noexcept
{
    if (! std::isfinite (phase))
        return 0.0f;

    if (phase >= 1.0f && phase < 1.000001f)
        return 1.0f;

    auto wrapped = std::fmod (phase, 1.0f);

    if (wrapped < 0.0f)
        wrapped += 1.0f;

    return std::clamp (wrapped, 0.0f, 1.0f);
}

float lfoShapeValue (int shape, float phase, bool bipolar) noexcept
{
    const auto x = wrapLfoPhase (phase);
    auto raw = 0.0f;

    switch ((LfoShape) shape)
    {
        case LfoShape::sine: raw = std::sin (2.0f * 3.14159265358979f * x); break;
        case LfoShape::saw: raw = 2.0f * x - 1.0f; break;
        case LfoShape::square: raw = x < 0.5f ? 1.0f : -1.0f; break;
        case LfoShape::triangle: raw = 1.0f - 4.0f * std::abs (x - 0.5f); break;
        case LfoShape::sampleAndHold:
        case LfoShape::sampleAndGlide:
        default: raw = 0.0f; break;
    }

    if (bipolar)
        return std::clamp (raw, -1.0f, 1.0f);

    if ((LfoShape) shape == LfoShape::saw)
        return std::clamp (x, 0.0f, 1.0f);

    if ((LfoShape) shape == LfoShape::triangle)
        return std::clamp ((raw + 1.0f) / 2.0f, 0.0f, 1.0f);

    return std::clamp (raw / 2.0f + 0.5f, 0.0f, 1.0f);
}

float clampLfoValue (float value, bool bipolar) noexcept
{
    if (! std::isfinite (value))
        return 0.0f;

    return std::clamp (value, bipolar ? -1.0f : 0.0f, 1.0f);
}
} // namespace OMBRIX::UI
