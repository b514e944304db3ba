/*
    The choice between the baseline (SSE2) kernels and the AVX2 ones.

    The build stays baseline x86-64: the AVX2 kernels live in translation
    units of their own, compiled with -mavx2 -mfma, and are called only when
    the processor has both extensions, asked once through
    __builtin_cpu_supports. Both forms of a kernel give the same samples bit
    for bit (the wider form keeps every operation and its order; no fused
    multiply-adds), so which one a machine runs never changes the sound.
    Tests may force either form to compare them, and the environment
    variable OMBRIX_SIMD=baseline keeps a whole process on the baseline.
*/
#pragma once

namespace OMBRIX::Simd
{
/** The kernels in use. */
enum class KernelSet
{
    baseline, ///< SSE2, every x86-64 processor
    avx2      ///< AVX2 with FMA
};

/** True when the processor runs AVX2 and FMA instructions (asked once). */
bool processorHasAvx2() noexcept;

/** The kernels the engine calls now: AVX2 when the processor has it, unless a test forced another choice. */
KernelSet activeKernels() noexcept;

/** Tests: makes every kernel call use the given set (AVX2 only where the processor has it); returns the previous choice. */
KernelSet forceKernels (KernelSet set) noexcept;

/** Tests: forces a kernel set for the life of the object, then restores the previous choice. */
class ScopedKernelChoice
{
public:
    explicit ScopedKernelChoice (KernelSet set) noexcept : previous (forceKernels (set)) {}
    ~ScopedKernelChoice() { forceKernels (previous); }
    ScopedKernelChoice (const ScopedKernelChoice&) = delete;
    ScopedKernelChoice& operator= (const ScopedKernelChoice&) = delete;

private:
    KernelSet previous;
};
} // namespace OMBRIX::Simd
