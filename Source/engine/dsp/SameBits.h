// Whether values hold the same bits: a NaN payload or the sign of a zero
// counts, so a result worked out from one stands for the other exactly.
// The engine's memos and shared results compare their inputs this way.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace OMBRIX::DSP
{
/** True when both floats have the same bits. */
inline bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

/** True when both arrays hold the same bits, float by float. */
template <size_t N>
bool sameBits (const std::array<float, N>& a, const std::array<float, N>& b) noexcept
{
    for (size_t i = 0; i < N; ++i)
        if (! sameBits (a[i], b[i]))
            return false;

    return true;
}
} // namespace OMBRIX::DSP
