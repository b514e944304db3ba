// The Harmonic Manifold run kernel with four lanes per SSE register; see HmePartialRun.h.
#include "engine/forge/HmePartialRunKernel.h"

#include "platform/SimdKernels.h"

namespace hmep
{
void renderHmePartialRunBaseline (const HmePartialRun& run) noexcept
{
    Kernels::renderHmeRun<OMBRIX::Oscillators::Kernels::F4> (run);
}

void finishHmeIntervalBaseline (float* x, float* y, float* amplitude, float* amplitudeStep, int count) noexcept
{
    Kernels::finishInterval<OMBRIX::Oscillators::Kernels::F4> (x, y, amplitude, amplitudeStep, count);
}

void finishHmeInterval (float* x, float* y, float* amplitude, float* amplitudeStep, int count) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        finishHmeIntervalAvx2 (x, y, amplitude, amplitudeStep, count);
    else
        finishHmeIntervalBaseline (x, y, amplitude, amplitudeStep, count);
}

void renderHmePartialRun (const HmePartialRun& run) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        renderHmePartialRunAvx2 (run);
    else
        renderHmePartialRunBaseline (run);
}
} // namespace hmep
