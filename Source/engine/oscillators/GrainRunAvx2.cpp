// The grain run with eight samples per AVX register; see GrainRun.h. Built
// with -mavx2 -mfma -ffp-contract=off and called only on processors that
// have AVX2: it includes nothing but the run's kernel and its vector types.
#include "engine/oscillators/GrainRunKernel.h"

namespace OMBRIX::Oscillators
{
int renderGrainRunAvx2 (GrainRunArgs& run) noexcept
{
    return Kernels::renderGrainRunOf<Kernels::F8> (run);
}

GrainBatchStop renderGrainBatchAvx2 (GrainBatch& batch, int first) noexcept
{
    return Kernels::renderGrainBatchOf<Kernels::F8> (batch, first);
}

int layOutWindowRampAvx2 (const float* table, int length, float points, float* ramp) noexcept
{
    return Kernels::layOutWindowRampOf<Kernels::F8> (table, length, points, ramp);
}
} // namespace OMBRIX::Oscillators
