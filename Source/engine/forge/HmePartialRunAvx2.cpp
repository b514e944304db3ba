// The Harmonic Manifold run kernel with eight lanes per AVX register; see
// HmePartialRun.h. Built with -mavx2 -mfma -ffp-contract=off and called only
// on processors that have AVX2: it includes nothing but the kernel and its
// vector types.
#include "engine/forge/HmePartialRunKernel.h"

namespace hmep
{
void renderHmePartialRunAvx2 (const HmePartialRun& run) noexcept
{
    Kernels::renderHmeRun<OMBRIX::Oscillators::Kernels::F8> (run);
}

} // namespace hmep
