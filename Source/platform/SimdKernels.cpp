// Kernel set choice; see SimdKernels.h.
#include "platform/SimdKernels.h"

#include <atomic>

namespace OMBRIX::Simd
{
namespace
{
bool askProcessor() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

KernelSet detected() noexcept
{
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
