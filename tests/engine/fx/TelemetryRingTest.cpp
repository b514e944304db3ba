// The telemetry ring's protocol: at most three frames wait, a full ring drops
// what is offered, frames come out in order, and a reserved frame is
// invisible until it is committed.
#include <gtest/gtest.h>

#include "engine/fx/TelemetryRing.h"

TEST (TelemetryRing, KeepsThreeFramesDropsTheFourthAndPopsInOrder)
{
    TelemetryRing<int> ring;
    int out = -1;
    EXPECT_FALSE (ring.pop (out));
    EXPECT_EQ (out, -1);

    EXPECT_TRUE (ring.push (1));
    EXPECT_TRUE (ring.push (2));
    EXPECT_TRUE (ring.push (3));
    EXPECT_FALSE (ring.push (4));

    for (auto expected : { 1, 2, 3 })
    {
        ASSERT_TRUE (ring.pop (out));
        EXPECT_EQ (out, expected);
    }

    EXPECT_FALSE (ring.pop (out));
    EXPECT_EQ (out, 3);

    // Room again after the pops, and the indices wrap.
    EXPECT_TRUE (ring.push (5));
    ASSERT_TRUE (ring.pop (out));
    EXPECT_EQ (out, 5);
}

TEST (TelemetryRing, AReservedFrameIsInvisibleUntilCommitted)
{
    TelemetryRing<int> ring;
    int out = 0;

    auto* frame = ring.reserve();
    ASSERT_NE (frame, nullptr);
    *frame = 7;
    EXPECT_EQ (ring.reserve(), frame);
    EXPECT_FALSE (ring.pop (out));

    ring.commit();
    ASSERT_TRUE (ring.pop (out));
    EXPECT_EQ (out, 7);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (ring.push (i));

    EXPECT_EQ (ring.reserve(), nullptr);
}
