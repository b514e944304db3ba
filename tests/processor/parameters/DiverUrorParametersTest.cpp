// The Diver Uror block, positions 2139 to 2218, and its id builders.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/parameters/DiverUrorParameters.h"

using namespace OMBRIX::Parameters;

using namespace ParameterLayoutExpectations;

TEST (DiverUrorParameters, Rows)
{
    // The block is 24 A controls from 2139, 24 B controls from 2163 and 32 route destinations from
    // 2187. The rows take the first and last of each group, so a missing or extra control shows as
    // a shifted position.
    const Row rows[] = {
        floatRow (2139, "FL_A_P01", "Diver Uror A 01", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (2148, "FL_A_P10", "Diver Uror A 10", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (2162, "FL_A_P24", "Diver Uror A 24", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (2163, "FL_B_P01", "Diver Uror B 01", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        floatRow (2186, "FL_B_P24", "Diver Uror B 24", 0.0f, 1.0f, 0.0f, 1.0f, 0.0f),
        choiceRow (2187, "MOD1_FL_DST", "Mod 1 Diver Uror Destination", 49, 0),
        choiceRow (2218, "MOD32_FL_DST", "Mod 32 Diver Uror Destination", 49, 0),
    };

    for (const auto& row : rows)
        expectRow (row);

    // Control numbers are padded to two digits, but route numbers are not; the wrongly padded
    // forms must not exist.
    EXPECT_EQ (find ("FL_A_P1"), nullptr);
    EXPECT_EQ (find ("MOD01_FL_DST"), nullptr);
}

TEST (DiverUrorParameters, IdBuildersAndDestinationList)
{
    // The control index counts from 0 and the id from 1, so 23 gives P24. An index of 99 gives
    // P100: the builder pads but neither cuts nor clamps. Route numbers already count from 1 and
    // are used as they are.
    EXPECT_EQ (forgeLiveParameterId (false, 0), "FL_A_P01");
    EXPECT_EQ (forgeLiveParameterId (true, 23), "FL_B_P24");
    EXPECT_EQ (forgeLiveParameterId (true, 99), "FL_B_P100");
    EXPECT_EQ (modRouteForgeLiveDestinationId (32), "MOD32_FL_DST");
    EXPECT_EQ (modRouteForgeLiveDestinationId (1), "MOD1_FL_DST");

    const auto names = makeForgeLiveDestinationNames();
    ASSERT_EQ (names.size(), 49);
    EXPECT_EQ (names[0], "Off");
    EXPECT_EQ (names[24], "Diver Uror A 24");
    EXPECT_EQ (names[25], "Diver Uror B 01");
    EXPECT_EQ (names[48], "Diver Uror B 24");

    // each entry is the name of the control it selects
    for (int d = 1; d <= 48; ++d)
        EXPECT_EQ (names[d], find (forgeLiveParameterId (d > 24, (d - 1) % 24))->getName (1024));

    // Walking the ids against the layout proves that both share one order: entry 24 must be at
    // 2163, the first B control, and entry 48 at 2187, the first route destination.
    juce::StringArray ids;
    appendForgeLiveParameterIds (ids);
    ASSERT_EQ (ids.size(), 80);

    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], idAt (2139 + i));
}
