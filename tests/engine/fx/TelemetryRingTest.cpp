// The telemetry ring's protocol: at most three frames wait, a full ring drops
// what is offered, frames come out in order, and a reserved frame is
// invisible until it is committed.
#include <gtest/gtest.h>

#include "engine/fx/TelemetryRing.h"

using namespace Vavavovuz;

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

TEST (TelemetryRing, TheLatestReadShowsTheNewestFrameAndLeavesTheConsumersFrames)
{
    TelemetryRing<int> ring;
    int latest = -1;
    EXPECT_EQ (ring.readLatest (latest), 0u);
    EXPECT_EQ (latest, -1) << "nothing published yet";

    ring.push (1);
    ring.push (2);
    EXPECT_EQ (ring.readLatest (latest), 2u);
    EXPECT_EQ (latest, 2);

    int out = 0;
    ASSERT_TRUE (ring.pop (out));
    EXPECT_EQ (out, 1) << "the consumer still gets every frame, oldest first";
    ASSERT_TRUE (ring.pop (out));
    EXPECT_EQ (out, 2);

    // Drained and wrapped: the newest frame stays readable, and the count tells a new one.
    for (int i = 3; i <= 9; ++i)
    {
        ring.push (i);
        ring.pop (out);
    }
    EXPECT_EQ (ring.readLatest (latest), 9u);
    EXPECT_EQ (latest, 9);

    // A full ring drops what is offered; the latest stays the last frame that got in.
    ring.push (10);
    ring.push (11);
    ring.push (12);
    EXPECT_FALSE (ring.push (13));
    EXPECT_EQ (ring.readLatest (latest), 12u);
    EXPECT_EQ (latest, 12);
}
