/*
 * Counts how many grains in a row start with the same length and shape, and fills a table of ready
 * window values once the pair has repeated often enough. noteGrainStart keeps the count and calls
 * layOut, which fills whole registers through a SIMD kernel and finishes the remainder in scalar
 * code.
 */
#include "engine/oscillators/GrainWindowRamp.h"

#include "platform/SimdKernels.h"
#include "engine/oscillators/GrainRunKernel.h"
#include "engine/oscillators/GrainWindows.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Oscillators
{
void GrainWindowRamp::noteGrainStart (int length, int window) noexcept
{
    if (length == startLength && window == startWindow)
    {
        startsInARow = juce::jmin (startsInARow + 1, kGrainStartsBeforeRamp);
    }
    else
    {
        startLength = length;
        startWindow = window;
        startsInARow = 1;
    }

    // The count stops at its cap, so it stays equal through a long run; the comparison with the
    // held pair prevents a new layout at every further start. Four starts of 480 samples lay out
    // once, and the fifth finds 480 already held.
    if (startsInARow == kGrainStartsBeforeRamp && (length != heldLength || window != heldWindow) && length > 0
        && length <= kGrainWindowRampPoints)
        layOut (length, window);
}

void GrainWindowRamp::layOut (int length, int window) noexcept
{
    const auto* table = grainWindowTable (window);
    const auto points = (float) kGrainWindowTableSize;
    auto age = Simd::activeKernels() == Simd::KernelSet::avx2 ? layOutWindowRampAvx2 (table, length, points, ramp.get())
                                                              : Kernels::layOutWindowRampOf<Kernels::F4> (table, length, points, ramp.get());

    // The last ages, fewer than a register's, as the sample-by-sample render reads them.
    for (; age < length; ++age)
        ramp[(size_t) age] = readGrainWindow (table, juce::jlimit (0.0f, 1.0f, 1.0f - (float) (length - age) / (float) length));

    heldLength = length;
    heldWindow = window;
}
} // namespace OMBRIX::Oscillators
