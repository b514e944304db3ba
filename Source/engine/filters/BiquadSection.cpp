// Fixed-storage biquad section used by the vowel and phase models.
#include "engine/filters/BiquadSection.h"

#include <cmath>

namespace OMBRIXFilters
{

// Retuning and clearing are separate: new coefficients leave z1 and z2 alone, so a section can be
// swept while it plays, and reset clears the memories but keeps the tuning.
void BiquadSection::setCoefficients (const std::array<float, 6>& coefficients) noexcept
{
    const auto a0 = coefficients[3];

    // A zero a0 cannot be divided out, so the previous coefficients stay.
    if (a0 == 0.0f)
        return;

    b0 = coefficients[0] / a0;
    b1 = coefficients[1] / a0;
    b2 = coefficients[2] / a0;
    a1 = coefficients[4] / a0;
    a2 = coefficients[5] / a0;
}

void BiquadSection::setIdentity() noexcept
{
    b0 = 1.0f;
    b1 = b2 = a1 = a2 = 0.0f;
}

void BiquadSection::reset() noexcept
{
    z1 = z2 = 0.0f;
}

bool BiquadSection::hasFiniteState() const noexcept
{
    return std::isfinite (z1) && std::isfinite (z2);
}

} // namespace OMBRIXFilters
