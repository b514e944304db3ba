// The LP24 ladder's lanes eight to an AVX register; see LadderLanes.h. Built
// with -mavx2 -mfma -ffp-contract=off and called only on processors that have
// AVX2: it includes nothing but the kernel and its vector types.
#include "engine/filters/LadderLaneKernel.h"

namespace OMBRIXFilters
{
void runLadderLanesAvx2 (LadderLanes& lanes) noexcept
{
    using namespace LadderKernels;

    if (lanes.count <= 8)
        runLanes<F8, 1> (lanes);
    else
        runLanes<F8, 2> (lanes);
}
} // namespace OMBRIXFilters
