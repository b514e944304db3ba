/*
    The modulation destinations: the 244 targets a route of the modulation
    matrix can drive, each with the id that a route's destination parameter
    (MOD1_DST ... MOD32_DST) holds as its choice index. Ids run from 0 ("Off")
    to 246; 54, 55 and 56 are unused. The rows are kept in menu order, not id
    order: the editor lists them in this order under their group labels, and
    the matrix numbers the FX-lane destinations by their place among the
    group-10 rows. A main or oscillator destination also carries the output
    offset a route to it adds to and the factor of that offset, so the
    matrix finds a destination's field by its id alone. Read-only for the
    program's life.
*/
#pragma once

#include "engine/modulation/ModulationDestinationIds.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace OMBRIX::Modulation
{
/** One modulation destination. */
struct ModulationDestinationInfo
{
    int32_t id;          ///< destination id 0..246, the choice index of a route's destination parameter
    const char* name;    ///< display name
    int32_t group;       ///< menu group 0..11 (ModulationDestinations::Group)
    int32_t field = -1;  ///< the ModulationOutput offset a route adds to, -1 for none (FX lanes, route depths, "Off")
    float factor = 1.0f; ///< what the offset is scaled by, to read in the parameter's own unit (cents, Hz, s)
};

/** Number of rows of the destination table. */
constexpr int kNumModulationDestinations = 244;

/** One past the highest destination id: the size of the destination choice list. */
constexpr int kModulationDestinationIdCount = 247;

/** Menu group of the FX-lane destinations. */
constexpr int kFxLaneDestinationGroup = OMBRIX::ModulationDestinations::Group::vavavovuz;

/** Number of FX-lane destinations (the group-10 rows). */
constexpr int kNumFxLaneDestinations = 73;

/** The destinations in menu order. */
extern const std::array<ModulationDestinationInfo, kNumModulationDestinations> modulationDestinationTable;

/** Name of the destination with this id; empty when no row has it (54 to 56, or outside 0..246). */
juce::String modulationDestinationName (int destinationId);

/** Label under which the editor's menus show a destination group: empty for the "Off" group 0, "Other" for an unknown group. */
juce::String modulationDestinationGroupLabel (int group);

/** True when the id stands for a parameter of an FX module in an FX lane (134..182 or 223..246). */
bool isFxLaneModulationDestination (int destinationId);
} // namespace OMBRIX::Modulation
