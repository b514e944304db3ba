// The virtual-analog run kernel with eight lanes per AVX register; see
// VaBlockRun.h. Built with -mavx2 -mfma -ffp-contract=off and called only
// on processors that have AVX2: it includes nothing but the kernel and its
// vector types.
#include "engine/oscillators/VaBlockKernel.h"

namespace OMBRIX::Oscillators
{
void renderVaBlockRunAvx2 (VaBlockRun& run) noexcept
{
    Kernels::renderVaRun<Kernels::F8> (run);
}
} // namespace OMBRIX::Oscillators
