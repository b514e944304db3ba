/*
    Per-world curves that several AION stages read: the floor of the low
    partials, the world's spectral notch, its band-energy targets and its
    ripple amount. Each is a pure function of the state's world, genome
    tables and controls, a bin and a frame.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
/** The minimum level of low partial k in frame z, for a gravity g and an anchor (>= 0). */
float partialFloor (const AionState& state, int k, int z, float g, float anchor) noexcept;

/** The world's notch depth at bin k of frame z, in 0..1. */
float worldNotch (const AionState& state, int k, int z) noexcept;

/** The energy-share targets of bins 1..18, 19..64, 65..192 and 193..1023, and how to reach them. */
struct BandTargets
{
    std::array<float, 4> shares {};
    float tolerance = 0.06f;
    float strength = 0.7f;
    float notchDepth = 0.0f;
    float liftShare = 0.0f;
};

BandTargets bandTargets (const AionState& state, int z) noexcept;

/** The world's slow ripple amount. */
float worldJitter (int world) noexcept;
} // namespace OMBRIX::Generators::Aion
