// The LFOs' sine eight cycles to an AVX register; see LfoSines.h. Built with
// -mavx2 -mfma -ffp-contract=off and called only on processors that have
// AVX2: it includes nothing but the kernel and its vector types.
#include "engine/modulation/LfoSines.h"

#include "engine/dsp/KernelTranscendentals.h"

namespace OMBRIX::Modulation
{
int sinesOfCyclesAvx2 (float* values, int count, bool unipolar) noexcept
{
    using OMBRIX::Oscillators::Kernels::F8;
    const auto half = F8::set (0.5f);
    auto i = 0;

    if (unipolar)
        for (; i + F8::width <= count; i += F8::width)
            (half * OMBRIX::Oscillators::Kernels::sineOfCycles (F8::load (values + i)) + half).store (values + i);
    else
        for (; i + F8::width <= count; i += F8::width)
            OMBRIX::Oscillators::Kernels::sineOfCycles (F8::load (values + i)).store (values + i);

    return i;
}
} // namespace OMBRIX::Modulation
