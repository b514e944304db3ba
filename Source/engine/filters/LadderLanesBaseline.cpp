// The LP24 ladder's lanes four to an SSE register, and the choice of kernel;
// see LadderLanes.h.
#include "engine/filters/LadderLaneKernel.h"

#include "platform/SimdKernels.h"

namespace OMBRIXFilters
{
void runLadderLanesBaseline (LadderLanes& lanes) noexcept
{
    using namespace LadderKernels;

    switch ((lanes.count + 3) / 4)
    {
        case 1: runLanes<F4, 1> (lanes); break;
        case 2: runLanes<F4, 2> (lanes); break;
        case 3: runLanes<F4, 3> (lanes); break;
        default: runLanes<F4, 4> (lanes); break;
    }
}

void runLadderLanes (LadderLanes& lanes) noexcept
{
    // Four lanes or fewer fill no more than an SSE register.
    if (lanes.count > 4 && OMBRIX::Simd::activeKernels() == OMBRIX::Simd::KernelSet::avx2)
        runLadderLanesAvx2 (lanes);
    else
        runLadderLanesBaseline (lanes);
}
} // namespace OMBRIXFilters
