// The wavetable run kernel with eight lanes per AVX register (four for up
// to four voices); see WavetableRun.h. Built with -mavx2 -mfma
// -ffp-contract=off and called only on processors that have AVX2: it
// includes nothing but the kernel and its vector types.
#include "engine/oscillators/WavetableRunKernel.h"

namespace OMBRIX::Oscillators
{
int renderWavetableRunAvx2 (WavetableRunArgs& args) noexcept
{
    return args.lanes <= 4 ? Kernels::renderRun<Kernels::F4> (args) : Kernels::renderRun<Kernels::F8> (args);
}
} // namespace OMBRIX::Oscillators
