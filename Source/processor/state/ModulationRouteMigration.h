/*
    Modulation destinations that moved: before the FX chain had lanes, the
    global FX parameters were destinations of their own; they now live in
    the FX lanes under new ids. A restored route that still names an old id
    is moved to the new one (and to the first lane that has it) by the
    restore pipeline's route migration.
*/
#pragma once

namespace ombrix
{
/** The current id of a modulation destination id; ids that never moved map to themselves. */
int mapLegacyModulationDestination (int destinationId) noexcept;
} // namespace ombrix
