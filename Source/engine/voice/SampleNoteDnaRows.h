// The Note DNA targets the voice's sample engines lock, by oscillator.
#pragma once

#include "engine/parameters/NoteDnaTargetIds.h"

namespace OMBRIX::Voice::SampleRows
{
/** One oscillator's sample and grain targets. */
struct SampleTargets
{
    /** Anchor, coherence, density, pitch spread, position, scan rate, size, spray, stereo field. */
    NoteDNA::TargetId grain[9];
    NoteDNA::TargetId start, end, loopStart, loopEnd, crossfade, startRandom, rootNote, grainSeed;
    /** Sample mode, then reverse, ZEROZIZODA enable, grain direction, window and freeze. */
    NoteDNA::TargetId choices[6];
};

constexpr SampleTargets kSampleTargets[] = {
    { { NoteDNA::OSC1_GRAIN_ANCHOR, NoteDNA::OSC1_GRAIN_COHERENCE, NoteDNA::OSC1_GRAIN_DENSITY, NoteDNA::OSC1_GRAIN_PITCH_SPREAD,
        NoteDNA::OSC1_GRAIN_POSITION, NoteDNA::OSC1_GRAIN_SCAN_RATE, NoteDNA::OSC1_GRAIN_SIZE_MS, NoteDNA::OSC1_GRAIN_SPRAY,
        NoteDNA::OSC1_GRAIN_STEREO_FIELD },
      NoteDNA::OSC1_SAMPLE_START,
      NoteDNA::OSC1_SAMPLE_END,
      NoteDNA::OSC1_SAMPLE_LOOP_START,
      NoteDNA::OSC1_SAMPLE_LOOP_END,
      NoteDNA::OSC1_SAMPLE_LOOP_XFADE_MS,
      NoteDNA::OSC1_SAMPLE_START_RANDOM,
      NoteDNA::OSC1_SAMPLE_ROOT_NOTE,
      NoteDNA::OSC1_GRAIN_SEED,
      { NoteDNA::OSC1_SAMPLE_MODE, NoteDNA::OSC1_SAMPLE_REVERSE, NoteDNA::OSC1_ZEROZIZODA_ENABLE, NoteDNA::OSC1_GRAIN_DIRECTION,
        NoteDNA::OSC1_GRAIN_WINDOW, NoteDNA::OSC1_GRAIN_FREEZE } },
    { { NoteDNA::OSC2_GRAIN_ANCHOR, NoteDNA::OSC2_GRAIN_COHERENCE, NoteDNA::OSC2_GRAIN_DENSITY, NoteDNA::OSC2_GRAIN_PITCH_SPREAD,
        NoteDNA::OSC2_GRAIN_POSITION, NoteDNA::OSC2_GRAIN_SCAN_RATE, NoteDNA::OSC2_GRAIN_SIZE_MS, NoteDNA::OSC2_GRAIN_SPRAY,
        NoteDNA::OSC2_GRAIN_STEREO_FIELD },
      NoteDNA::OSC2_SAMPLE_START,
      NoteDNA::OSC2_SAMPLE_END,
      NoteDNA::OSC2_SAMPLE_LOOP_START,
      NoteDNA::OSC2_SAMPLE_LOOP_END,
      NoteDNA::OSC2_SAMPLE_LOOP_XFADE_MS,
      NoteDNA::OSC2_SAMPLE_START_RANDOM,
      NoteDNA::OSC2_SAMPLE_ROOT_NOTE,
      NoteDNA::OSC2_GRAIN_SEED,
      { NoteDNA::OSC2_SAMPLE_MODE, NoteDNA::OSC2_SAMPLE_REVERSE, NoteDNA::OSC2_ZEROZIZODA_ENABLE, NoteDNA::OSC2_GRAIN_DIRECTION,
        NoteDNA::OSC2_GRAIN_WINDOW, NoteDNA::OSC2_GRAIN_FREEZE } },
};
} // namespace OMBRIX::Voice::SampleRows
