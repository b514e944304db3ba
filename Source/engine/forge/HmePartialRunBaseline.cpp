// The Harmonic Manifold run kernel with four lanes per SSE register; see HmePartialRun.h.
#include "engine/forge/HmePartialRunKernel.h"

#include "platform/SimdKernels.h"

namespace hmep
{
void renderHmePartialRunBaseline (const HmePartialRun& run) noexcept
{
    Kernels::renderHmeRun<OMBRIX::Oscillators::Kernels::F4> (run);
}

void renormaliseHmePhasorsBaseline (float* x, float* y, int count) noexcept
{
    Kernels::renormalise<OMBRIX::Oscillators::Kernels::F4> (x, y, count);
}

void renormaliseHmePhasors (float* x, float* y, int count) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        renormaliseHmePhasorsAvx2 (x, y, count);
    else
        renormaliseHmePhasorsBaseline (x, y, count);
}

void renderHmePartialRun (const HmePartialRun& run) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        renderHmePartialRunAvx2 (run);
    else
        renderHmePartialRunBaseline (run);
}
} // namespace hmep
