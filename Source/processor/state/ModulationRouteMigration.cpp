/*
 * Translates destination ids through one fixed table, in either direction, and works out what a
 * single route becomes. planRouteMigration maps the id, looks for a target that carries the new
 * one, and then lets findFxModTarget refine the choice within the lane. Nothing is written here:
 * the result is a plan holding its own copy of the target.
 */
#include "processor/state/ModulationRouteMigration.h"

#include "engine/modulation/ModulationDestinationTable.h"

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

namespace ombrix
{
namespace
{
struct Move
{
    int from;
    int to;
};

// The global FX destinations and the lane destinations that replaced them.
constexpr Move kMovedDestinations[] = { { 41, 159 }, { 42, 160 }, { 43, 161 }, { 44, 162 }, { 45, 163 }, { 46, 164 }, { 47, 165 }, { 48, 134 }, { 49, 135 }, { 50, 136 }, { 51, 137 }, { 52, 138 }, { 53, 139 }, { 65, 140 }, { 66, 141 }, { 67, 147 }, { 68, 148 }, { 69, 149 }, { 70, 150 }, { 71, 151 }, { 72, 152 }, { 129, 142 }, { 130, 143 }, { 131, 144 }, { 132, 145 }, { 133, 146 } };

constexpr int kMaxFxLane = 7;
} // namespace

int mapLegacyModulationDestination (int destinationId) noexcept
{
    // No new id appears among the old ones, so mapping an id twice gives the same result as
    // mapping it once: 48 becomes 134, and 134 stays.
    for (const auto& move : kMovedDestinations)
        if (move.from == destinationId)
            return move.to;

    return destinationId;
}

int laneDestinationToGlobal (int destinationId) noexcept
{
    for (const auto& move : kMovedDestinations)
        if (move.to == destinationId)
            return move.from;

    return destinationId;
}

const FxModTarget* findFxModTarget (const std::vector<FxModTarget>& targets, int destinationId, int lane,
                                    const juce::String& laneParameterId)
{
    if (lane < 0 || lane > kMaxFxLane)
        return nullptr;

    // The parameter id decides between several targets with the same destination in one lane. When
    // none matches it, the search below settles for destination and lane. The pointer returned
    // points into the caller's vector.
    if (laneParameterId.isNotEmpty())
        for (const auto& target : targets)
            if (target.destinationId == destinationId && target.lane == lane && target.laneParameterId == laneParameterId)
                return &target;

    for (const auto& target : targets)
        if (target.destinationId == destinationId && target.lane == lane)
            return &target;

    return nullptr;
}

RouteMigrationPlan planRouteMigration (int destinationId, int lane, const juce::String& laneParameterId,
                                       const std::vector<FxModTarget>& targets)
{
    RouteMigrationPlan plan;
    plan.destinationId = destinationId;

    const auto current = mapLegacyModulationDestination (destinationId);

    // A route saved before its destination moved into the FX lanes follows it to the first lane that has it.
    if (! isFxLaneModulationDestination (destinationId) && destinationId != current && lane < 0)
    {
        // Without a target for the new id the plan keeps the old one and destinationMoved stays
        // false. For a route with 41 and lane -1, where the first target with 159 is in lane 2,
        // the plan says 159, moved, lane 2.
        for (const auto& target : targets)
        {
            if (target.destinationId != current)
                continue;

            plan.destinationId = current;
            plan.destinationMoved = true;
            plan.laneTarget = target;
            lane = target.lane;
            break;
        }
    }

    if (isFxLaneModulationDestination (plan.destinationId) && lane >= 0)
        if (const auto* target = findFxModTarget (targets, plan.destinationId, lane, laneParameterId))
            plan.laneTarget = *target;

    return plan;
}
} // namespace ombrix
