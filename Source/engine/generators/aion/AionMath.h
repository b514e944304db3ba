/*
    Small numeric helpers of the AION stages: whole powers by multiplication
    and the Gaussian bell, so the world formulas read like their maths.
*/
#pragma once

#include <cmath>

namespace OMBRIX::Generators::Aion
{
template <int N>
float ipow (float x) noexcept
{
    static_assert (N >= 1);
    if constexpr (N == 1)
        return x;
    else
        return x * ipow<N - 1> (x);
}

/** exp(-((x - centre) / width)^2). */
inline float bell (float x, float centre, float width) noexcept
{
    const auto d = (x - centre) / width;
    return std::exp (-(d * d));
}
} // namespace OMBRIX::Generators::Aion
