/*
 * Brings phases and values into range before the LFO display draws them, with the shape formula
 * itself left to the engine.
 */
#include "ui/envelopes/LfoShapeMath.h"

#include "engine/modulation/GlobalLfo.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Modulation;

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

    // Must come before the fmod, which would turn a phase of 1 into 0 and lose the end of the
    // cycle.
    if (phase >= 1.0f && phase < 1.000001f)
        return 1.0f;

    auto wrapped = std::fmod (phase, 1.0f);

    // fmod keeps the sign of its input: -1.25 gives -0.25, which becomes 0.75.
    if (wrapped < 0.0f)
        wrapped += 1.0f;

    return std::clamp (wrapped, 0.0f, 1.0f);
}

float lfoShapeValue (int shape, float phase, bool bipolar) noexcept
{
    // The LFO's own formula, so the picture is what the LFO plays.
    return std::clamp (lfoShapeAt (shape, wrapLfoPhase (phase), bipolar), bipolar ? -1.0f : 0.0f, 1.0f);
}

float clampLfoValue (float value, bool bipolar) noexcept
{
    // Tested first because clamp would let a NaN through.
    if (! std::isfinite (value))
        return 0.0f;

    return std::clamp (value, bipolar ? -1.0f : 0.0f, 1.0f);
}
} // namespace OMBRIX::UI
