/*
    AttackSplice: puts a sample's own attack back in front of its stretched
    render.

    The time-stretch library builds its output from overlapping analysis
    windows, and at the very start of a signal its first windows hold only
    part of the attack: a sound that starts at full level comes out up to
    12 dB low over its first 10 ms, a kick loses its click, and no option
    of the library's (its finer or faster engine, short windows, crisp or
    percussive transients, phase-independent channels) nor a lead-in before
    the sound keeps the first 10 ms within 3 dB of the sample at its new
    pitch at every shift and ratio (measured: 203 to 279 of 441 cases
    missed, up to 36 dB low).

    So the attack is taken from the sample itself at the target pitch, read
    faster or slower by the windowed-sinc resampler as a plain sampler plays
    it: from just before the first sound, the render is that reading for
    kAttackSeconds, then crosses over kCrossfadeSeconds into the stretched
    body. A held tone comes out of the library at its own phase, which can
    oppose the reading's and cancel in a crossover: the body moves by up to
    kLargestBodyShiftSeconds to where it runs most in phase with the reading
    (frames it leaves at the end are dropped, or silence comes in). The
    crossover weighs the two linearly and sets its level by their measured
    correlation, so their powers blend evenly. Later attacks keep the
    library's placement, moved with the body.
*/
#pragma once

#include "engine/samples/WindowedSincResampler.h"

#include <cstdint>
#include <vector>

namespace OMBRIX::Sampling
{
/** The resampled attack's length, its crossover into the body and the short lead before the first sound
    over which it takes over from the render, in seconds. */
constexpr double kAttackSeconds = 0.02, kCrossfadeSeconds = 0.01, kAttackLeadSeconds = 0.001;

/** The most the body moves to line up with the reading, either way, in seconds: half a period of 100 Hz. */
constexpr double kLargestBodyShiftSeconds = 0.005;

/** Replaces the start of each rendered channel (at the source's rate, the first sound at
    round (firstSound x stretchRatio)) by the source channel read at pitchFactor times its speed, crossing
    over into the render, lined up with the reading, after kAttackSeconds. Channels shorter than the attack
    keep what fits. */
void spliceResampledAttack (std::vector<std::vector<float>>& rendered, const std::vector<std::vector<float>>& source,
                            std::int64_t firstSound, double pitchFactor, double stretchRatio, int sampleRate,
                            const WindowedSincResampler& resampler);
} // namespace OMBRIX::Sampling
