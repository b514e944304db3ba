// The Harmonic Manifold run kernel with four lanes per SSE register; see HmePartialRun.h.
#include "engine/forge/HmePartialRunKernel.h"

#include "platform/SimdKernels.h"

namespace hmep
{
void renderHmePartialRunBaseline (const HmePartialRun& run) noexcept
{
    Kernels::renderHmeRun<OMBRIX::Oscillators::Kernels::F4> (run);
}

void renderHmePartialRun (const HmePartialRun& run) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        renderHmePartialRunAvx2 (run);
    else
        renderHmePartialRunBaseline (run);
}
} // namespace hmep
