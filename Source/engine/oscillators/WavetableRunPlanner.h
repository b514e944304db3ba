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
    values (lanes beyond the first `lanes` read silence and never run out). With `blend`, the
    reads take the blends of the levels they read where those fit: worth their making where the
    morph holds for longer than a run. */
void planWavetableRun (WavetableRunPlan& plan, const OMBRIX::Wavetable::WavetableSet& set, float morph, const float* headroom, int lanes,
                       bool blend) noexcept;

/** Moves a plan of the set to another morph position: every lane keeps its levels and its
    headroom range (which the morph does not change) and reads the frames around the new position,
    as a plan made there for the same headroom would. */
void moveWavetableRunMorph (WavetableRunPlan& plan, const OMBRIX::Wavetable::WavetableSet& set, float morph) noexcept;

/** Lets a plan of the set that was made (or moved) without blends take them, as planWavetableRun
    with `blend` would have; once per plan. */
void blendWavetableRunPlan (WavetableRunPlan& plan, const OMBRIX::Wavetable::WavetableSet& set) noexcept;

/** A plan no lane's headroom fits, so that a run stops at once and reports the headroom values. */
void clearWavetableRunPlan (WavetableRunPlan& plan) noexcept;
} // namespace OMBRIX::Oscillators
