// The Forge parent material run kernel with eight lanes per AVX register; see
// ForgeMaterialRun.h. Built with -mavx2 -mfma -ffp-contract=off and called
// only on processors that have AVX2: it includes nothing but the kernel and
// its vector types.
#include "engine/forge/ForgeMaterialRunKernel.h"

namespace obdna::forge
{
void readForgeMaterialRunAvx2 (const ForgeMaterialRun& run) noexcept
{
    Kernels::readRun<Kernels::F8> (run);
}
} // namespace obdna::forge
