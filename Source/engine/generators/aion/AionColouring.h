/*
    The finishing of the AION spectra: each world's spectral signature and
    phase nudge, the band balance toward the world's energy-share targets with
    a slow ripple, and the final phase of every bin by one of six phase laws,
    unwrapped against the previous frame.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
void colourForWorld (AionState& state) noexcept;
void balanceBands (AionState& state) noexcept;
void applyPhaseLaw (AionState& state) noexcept;
} // namespace OMBRIX::Generators::Aion
