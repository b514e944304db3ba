// The wavetable run kernel with four lanes per SSE register; see
// WavetableRun.h.
#include "engine/oscillators/WavetableRunKernel.h"

#include "platform/SimdKernels.h"

namespace OMBRIX::Oscillators
{
int renderWavetableRunBaseline (WavetableRunArgs& args) noexcept
{
    return Kernels::renderRun<Kernels::F4> (args);
}

int renderWavetableRun (WavetableRunArgs& args) noexcept
{
    if (args.lanes == 1)
        return renderWavetableRunSingle (args);

    return Simd::activeKernels() == Simd::KernelSet::avx2 ? renderWavetableRunAvx2 (args) : renderWavetableRunBaseline (args);
}
} // namespace OMBRIX::Oscillators
