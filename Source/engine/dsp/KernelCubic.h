// The cubic spline through four points in lane form over the kernels'
// vector types, in the scalar cubicInterpolate's order of operations, so
// that each width reads the same sample bit for bit.
#pragma once

#include "engine/dsp/KernelVectors.h"

namespace OMBRIX::Oscillators::Kernels
{
namespace
{
// 0.5 (2 y0 + (y1 - y-1) t + (2 y-1 - 5 y0 + 4 y1 - y2) t² + (3 y0 - y-1 - 3 y1 + y2) t³), in the scalar order.
template <class V>
OMBRIX_KERNEL_INLINE V cubic (V t, V ym1, V y0, V y1, V y2) noexcept
{
    const auto two = V::set (2.0f), three = V::set (3.0f), four = V::set (4.0f), five = V::set (5.0f);
    const auto a = two * y0;
    const auto b = (y1 - ym1) * t;
    const auto c = (two * ym1 - five * y0 + four * y1 - y2) * t * t;
    const auto d = (three * y0 - ym1 - three * y1 + y2) * t * t * t;
    return V::set (0.5f) * (a + b + c + d);
}
} // namespace
} // namespace OMBRIX::Oscillators::Kernels
