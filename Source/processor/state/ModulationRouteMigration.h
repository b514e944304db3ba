/*
    Modulation destinations that moved: before the FX chain had lanes, the
    global FX parameters were destinations of their own; they now live in
    the FX lanes under new ids. A restored route that still names an old id
    is moved to the new one (and to the first lane that has it) by the
    restore pipeline's route migration; a route that already targets a lane
    takes that lane's current parameter id and display text.

    planRouteMigration decides what happens to one route from the targets of
    the current chain; the processor applies the plan to its parameters and
    tree, with its supersession checks in between.
*/
#pragma once

#include "engine/fx/FxModTarget.h"

#include <optional>
#include <vector>

namespace ombrix
{
/** The current id of a modulation destination id; ids that never moved map to themselves. */
int mapLegacyModulationDestination (int destinationId) noexcept;

/** The global FX destination a lane destination stands in for (the reverse of the move above); ids
    without a global counterpart map to themselves. */
int laneDestinationToGlobal (int destinationId) noexcept;

/** The target a route names: none for a lane outside 0..7; with a parameter id the first target that
    matches destination, lane and id, else the first that matches destination and lane. */
const Vavavovuz::FxModTarget* findFxModTarget (const std::vector<Vavavovuz::FxModTarget>& targets, int destinationId, int lane,
                                               const juce::String& laneParameterId);

struct RouteMigrationPlan
{
    int destinationId = 0;                            ///< the route's destination afterwards
    bool destinationMoved = false;                    ///< the destination parameter must be set to destinationId
    std::optional<Vavavovuz::FxModTarget> laneTarget; ///< whose lane, parameter id and display text the route takes
};

/** What the migration does to a route with this destination, lane (-1 when none) and lane parameter id. */
RouteMigrationPlan planRouteMigration (int destinationId, int lane, const juce::String& laneParameterId,
                                       const std::vector<Vavavovuz::FxModTarget>& targets);
} // namespace ombrix
