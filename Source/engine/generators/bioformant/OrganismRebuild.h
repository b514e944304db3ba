/*
    The whole Bioformant table build: harmonics for all 64 frames, phase
    tracks unwrapped across them, then each frame's waveform, tissue shaper
    and finalisation. A pure function of the parameter values.
*/
#pragma once

#include "engine/generators/bioformant/OrganismInputs.h"
#include "engine/generators/bioformant/OrganismTables.h"

namespace OMBRIX::Generators::Bioformant
{
/** Overwrites every row and frame of the tables from the values. */
void buildOrganismTables (const ParameterValues& values, OrganismTables& tables);
} // namespace OMBRIX::Generators::Bioformant
