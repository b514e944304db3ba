// A route write stores every field, leaves the entry not busy and moves its
// version on, so the audio thread can tell a fresh entry from a torn one.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneRegistry.h"

TEST (FxLaneRegistry, RouteWriteStoresTheFieldsAndAdvancesTheVersion)
{
    FxLaneRegistry registry;
    EXPECT_EQ (registry.routes[5].lane.load(), -1);
    EXPECT_EQ (registry.lanes[0].lane, -1);

    registry.setRoute (5, { 3, 140, 2, 7, 9, 0.25f, 4 });

    const auto& entry = registry.routes[5];
    EXPECT_EQ (entry.src.load(), 3);
    EXPECT_EQ (entry.dst.load(), 140);
    EXPECT_EQ (entry.grainDst.load(), 2);
    EXPECT_EQ (entry.oeqDst.load(), 7);
    EXPECT_EQ (entry.flDst.load(), 9);
    EXPECT_FLOAT_EQ (entry.depth.load(), 0.25f);
    EXPECT_EQ (entry.lane.load(), 4);
    EXPECT_EQ (entry.busy.load(), 0);
    EXPECT_EQ (entry.version.load(), 1u);

    registry.setRoute (-1, { 1, 1, 1, 1, 1, 1.0f, 1 });
    registry.setRoute (32, { 1, 1, 1, 1, 1, 1.0f, 1 });

    for (const auto& route : registry.routes)
        EXPECT_LE (route.version.load(), 1u);
}
