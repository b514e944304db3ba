// Works out a wavetable run's read plans: for each unison lane, which mip
// levels and frames the voice read of WavetableReaders takes at the lane's
// harmonic headroom, how it crossfades them, and over which headroom range
// that choice stays the same.
#pragma once

#include "engine/oscillators/WavetableRun.h"
#include "engine/wavetable/WavetableSet.h"

namespace OMBRIX::Oscillators
{
/** Plans every lane of a read of the set at a morph position (0..1) for the lanes' headroom
    values (lanes beyond the first `lanes` read silence and never run out). */
void planWavetableRun (WavetableRunPlan& plan, const WavetableSet& set, float morph, const float* headroom, int lanes) noexcept;

/** A plan no lane's headroom fits, so that a run stops at once and reports the headroom values. */
void clearWavetableRunPlan (WavetableRunPlan& plan) noexcept;
} // namespace OMBRIX::Oscillators
