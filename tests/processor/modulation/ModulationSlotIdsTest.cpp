// The slot id table names every slot's six parameters and two state keys
// with the slot number counted from 1.
#include <gtest/gtest.h>

#include "processor/modulation/ModulationSlotIds.h"

using namespace OMBRIX::Processor;

TEST (ModulationSlotIdTable, NamesEverySlotFromOne)
{
    ModulationSlotIdTable table;
    table.build();

    const auto& first = table.slots.front();
    EXPECT_EQ (first.source, "MOD1_SRC");
    EXPECT_EQ (first.destination, "MOD1_DST");
    EXPECT_EQ (first.grainDestination, "MOD1_GRAIN_DST");
    EXPECT_EQ (first.oeqDestination, "MOD1_OEQ_DST");
    EXPECT_EQ (first.depth, "MOD1_DEPTH");
    EXPECT_EQ (first.flDestination, "MOD1_FL_DST");
    EXPECT_EQ (table.laneKeys.front(), "MOD1_LANE");
    EXPECT_EQ (table.oeqInstanceKeys.front(), "MOD1_OEQ_INSTANCE_ID");

    EXPECT_EQ (table.slots.back().flDestination, "MOD32_FL_DST");
    EXPECT_EQ (table.laneKeys.back(), "MOD32_LANE");
    EXPECT_EQ (table.oeqInstanceKeys.back(), "MOD32_OEQ_INSTANCE_ID");
}
