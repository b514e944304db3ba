// Shared by the wavetable oscillator and run tests: a table whose frame f holds
// f + 1 cycles of a sine scaled by 1 / (f + 1), so every frame and mip level
// is told apart by its harmonic.
#pragma once

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"

#include <cmath>
#include <memory>
#include <vector>

namespace WavetableTest
{
/** The harmonic table with its mip levels, or (buildMips false) the plain frames only; no frames gives an empty set. */
inline std::shared_ptr<OMBRIX::Wavetable::WavetableSet> harmonicTable (int frames, bool buildMips = true)
{
    constexpr int frameSize = OMBRIX::kWavetableFrameSize;
    std::vector<float> flat ((size_t) (frames * frameSize));

    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < frameSize; ++i)
            flat[(size_t) (f * frameSize + i)] = std::sin (6.2831855f * (float) ((f + 1) * i) / frameSize) / (float) (f + 1);

    auto set = std::make_shared<OMBRIX::Wavetable::WavetableSet>();

    if (frames > 0)
        set->assignFrames (flat, "Harmonics");

    if (! buildMips)
        set->clearMipLevels();

    return set;
}
} // namespace WavetableTest
