// The wavetable run kernel with four lanes per SSE register (one for a
// single voice); see WavetableRun.h.
#include "engine/oscillators/WavetableRunKernel.h"

#include "platform/SimdKernels.h"

namespace OMBRIX::Oscillators
{
int renderWavetableRunBaseline (WavetableRunArgs& args) noexcept
{
    return args.lanes == 1 ? Kernels::renderRun<Kernels::F1> (args) : Kernels::renderRun<Kernels::F4> (args);
}

int renderWavetableRun (WavetableRunArgs& args) noexcept
{
    return Simd::activeKernels() == Simd::KernelSet::avx2 ? renderWavetableRunAvx2 (args) : renderWavetableRunBaseline (args);
}
} // namespace OMBRIX::Oscillators
