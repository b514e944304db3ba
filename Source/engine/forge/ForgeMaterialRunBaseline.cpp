// The Forge parent material run kernel with four lanes per SSE register; see ForgeMaterialRun.h.
#include "engine/forge/ForgeMaterialRunKernel.h"

#include "platform/SimdKernels.h"

namespace obdna::forge
{
void readForgeMaterialRunBaseline (const ForgeMaterialRun& run) noexcept
{
    Kernels::readRun<Kernels::F4> (run);
}

void readForgeMaterialRun (const ForgeMaterialRun& run) noexcept
{
    if (OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        readForgeMaterialRunAvx2 (run);
    else
        readForgeMaterialRunBaseline (run);
}
} // namespace obdna::forge
