// The destinations that moved into the FX lanes, and those that did not.
#include <gtest/gtest.h>

#include "processor/state/ModulationRouteMigration.h"

TEST (ModulationRouteMigration, MovedDestinationsMapToTheirLaneIdsAndOthersToThemselves)
{
    const std::pair<int, int> cases[] = { { 41, 159 }, { 47, 165 }, { 48, 134 }, { 53, 139 }, { 65, 140 }, { 66, 141 }, { 67, 147 }, { 72, 152 }, { 129, 142 }, { 133, 146 }, { 0, 0 }, { 40, 40 }, { 54, 54 }, { 134, 134 }, { 246, 246 } };

    for (const auto& [from, to] : cases)
        EXPECT_EQ (ombrix::mapLegacyModulationDestination (from), to) << from;
}
