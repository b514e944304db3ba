// The virtual-analog run kernel with four lanes per SSE register; see VaBlockRun.h.
#include "engine/oscillators/VaBlockKernel.h"

#include "platform/SimdKernels.h"

namespace OMBRIX::Oscillators
{
void renderVaBlockRunBaseline (VaBlockRun& run) noexcept
{
    Kernels::renderVaRun<Kernels::F4> (run);
}

void renderVaBlockRun (VaBlockRun& run) noexcept
{
    if (Simd::activeKernels() == Simd::KernelSet::avx2)
        renderVaBlockRunAvx2 (run);
    else
        renderVaBlockRunBaseline (run);
}
} // namespace OMBRIX::Oscillators
