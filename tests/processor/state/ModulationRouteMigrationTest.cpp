// The destinations that moved into the FX lanes, and what the route migration makes of a route.
#include <gtest/gtest.h>

#include "processor/state/ModulationRouteMigration.h"

TEST (ModulationRouteMigration, MovedDestinationsMapToTheirLaneIdsAndOthersToThemselves)
{
    const std::pair<int, int> cases[] = { { 41, 159 }, { 47, 165 }, { 48, 134 }, { 53, 139 }, { 65, 140 }, { 66, 141 }, { 67, 147 }, { 72, 152 }, { 129, 142 }, { 133, 146 }, { 0, 0 }, { 40, 40 }, { 54, 54 }, { 134, 134 }, { 246, 246 } };

    for (const auto& [from, to] : cases)
        EXPECT_EQ (ombrix::mapLegacyModulationDestination (from), to) << from;
}

TEST (ModulationRouteMigration, RoutesFollowTheirDestinationIntoTheLanesOfTheCurrentChain)
{
    const auto target = [] (int destination, int lane, const char* parameterId, const char* display)
    {
        FxModTarget t;
        t.destinationId = destination;
        t.lane = lane;
        t.laneParameterId = parameterId;
        t.displayText = display;
        return t;
    };

    // Two lanes hold a module with destination 134; the first listed is lane 3.
    const std::vector<FxModTarget> chain { target (140, 1, "lane1_mix", "Delay 1 · Mix"),
                                           target (134, 3, "lane3_drive", "Drive 3 · Drive"),
                                           target (134, 3, "lane3_tone", "Drive 3 · Tone"),
                                           target (134, 5, "lane5_drive", "Drive 5 · Drive") };

    struct Case
    {
        const char* name;
        int destination;
        int lane;
        const char* parameterId;
        const std::vector<FxModTarget>* targets;
        int expectedDestination;
        bool moved;
        int expectedLane; ///< -1: the route's lane properties are left alone
        const char* expectedParameterId;
    };

    const std::vector<FxModTarget> none;
    const Case cases[] = {
        { "old id without a lane moves to the first lane that has it", 48, -1, "", &chain, 134, true, 3, "lane3_drive" },
        { "old id keeps its id while the chain has no such target", 48, -1, "", &none, 48, false, -1, "" },
        { "old id with no target of its new id stays", 41, -1, "", &chain, 41, false, -1, "" },
        { "old id that already has a lane is not moved", 48, 5, "", &chain, 48, false, -1, "" },
        { "a destination that never moved is left alone", 12, -1, "", &chain, 12, false, -1, "" },
        { "a lane destination takes its lane's target", 134, 5, "", &chain, 134, false, 5, "lane5_drive" },
        { "a lane destination keeps the parameter it names", 134, 3, "lane3_tone", &chain, 134, false, 3, "lane3_tone" },
        { "an unknown parameter id falls back to the lane's first target", 134, 3, "gone", &chain, 134, false, 3, "lane3_drive" },
        { "a lane past the last is never found", 134, 9, "", &chain, 134, false, -1, "" },
        { "a lane that holds no such module is left alone", 134, 1, "", &chain, 134, false, -1, "" },
    };

    for (const auto& c : cases)
    {
        const auto plan = ombrix::planRouteMigration (c.destination, c.lane, c.parameterId, *c.targets);
        EXPECT_EQ (plan.destinationId, c.expectedDestination) << c.name;
        EXPECT_EQ (plan.destinationMoved, c.moved) << c.name;
        ASSERT_EQ (plan.laneTarget.has_value(), c.expectedLane >= 0) << c.name;

        if (plan.laneTarget.has_value())
        {
            EXPECT_EQ (plan.laneTarget->lane, c.expectedLane) << c.name;
            EXPECT_EQ (plan.laneTarget->laneParameterId, juce::String (c.expectedParameterId)) << c.name;
        }
    }
}
