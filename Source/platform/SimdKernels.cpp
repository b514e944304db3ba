// Kernel set choice; see SimdKernels.h.
#include "platform/SimdKernels.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace OMBRIX::Simd
{
namespace
{
bool askProcessor() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

// OMBRIX_SIMD=baseline keeps a whole run on the baseline kernels (the test
// suite renders its golden files that way too, to show they do not depend
// on the processor).
KernelSet detected() noexcept
{
    const auto* forced = std::getenv ("OMBRIX_SIMD");

    if (forced != nullptr && std::strcmp (forced, "baseline") == 0)
        return KernelSet::baseline;

    return processorHasAvx2() ? KernelSet::avx2 : KernelSet::baseline;
}

std::atomic<KernelSet>& choice() noexcept
{
    static std::atomic<KernelSet> set { detected() };
    return set;
}
} // namespace

bool processorHasAvx2() noexcept
{
    static const bool has = askProcessor();
    return has;
}

KernelSet activeKernels() noexcept
{
    return choice().load (std::memory_order_relaxed);
}

KernelSet forceKernels (KernelSet set) noexcept
{
    if (set == KernelSet::avx2 && ! processorHasAvx2())
        set = KernelSet::baseline;

    return choice().exchange (set, std::memory_order_relaxed);
}
} // namespace OMBRIX::Simd
