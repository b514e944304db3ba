// The phase a free-running LFO's display shows: the published one while the
// editor is awake, slowing with the clock's liveness as it settles, standing
// at rest, and after a pause going on from where it stood and closing the gap
// without a jump.
#include "ui/envelopes/LfoPhaseFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using OMBRIX::UI::LfoPhaseFollower;

namespace
{
float cycleDistance (float from, float to)
{
    const auto d = to - from;
    return d - std::round (d);
}
} // namespace

TEST (LfoPhaseFollower, AwakeItShowsThePublishedPhaseAcrossTheWrap)
{
    LfoPhaseFollower follower;
    EXPECT_FLOAT_EQ (follower.follow (0.3f, 1.0f, false), 0.3f) << "the first call takes the phase as it is";

    for (const auto phase : { 0.4f, 0.7f, 0.95f, 0.05f, 0.2f, 0.6f })
        EXPECT_FLOAT_EQ (follower.follow (phase, 1.0f, false), phase) << phase;

    EXPECT_FLOAT_EQ (follower.follow (std::numeric_limits<float>::quiet_NaN(), 1.0f, false), 0.0f) << "a phase that is not finite reads as 0";
}

TEST (LfoPhaseFollower, SettlingItSlowsWithTheLivenessStandsAtRestAndGlidesBackWhenAwake)
{
    LfoPhaseFollower follower;
    auto published = 0.1f;
    follower.follow (published, 1.0f, false);

    // Each frame the LFO moves 0.01 of a cycle; the shown phase moves that times the liveness.
    struct Step
    {
        float liveness, expectedMotion;
    };
    auto shown = follower.getShownPhase();
    for (const auto& step : { Step { 0.75f, 0.0075f }, Step { 0.5f, 0.005f }, Step { 0.1f, 0.001f }, Step { 0.0f, 0.0f }, Step { 0.0f, 0.0f } })
    {
        published += 0.01f;
        const auto next = follower.follow (published, step.liveness, false);
        EXPECT_NEAR (cycleDistance (shown, next), step.expectedMotion, 1.0e-5f) << step.liveness;
        shown = next;
    }

    // At rest the LFO ran on a long way; the first frame after the pause replays none of it and the gap
    // closes by at most kMaxCatchUp a frame, on top of the LFO's own motion.
    published = 0.8f;
    const auto stood = shown;
    auto frame = follower.follow (published, 1.0f, true);
    EXPECT_LE (std::abs (cycleDistance (stood, frame)), LfoPhaseFollower::kMaxCatchUp + 1.0e-6f) << "no jump on waking";

    int frames = 1;
    for (; frames < 200 && frame != published; ++frames)
    {
        const auto before = frame;
        published = std::fmod (published + 0.01f, 1.0f);
        frame = follower.follow (published, 1.0f, false);
        EXPECT_LE (std::abs (cycleDistance (before, frame)), 0.01f + LfoPhaseFollower::kMaxCatchUp + 1.0e-6f) << frames;
    }
    EXPECT_FLOAT_EQ (frame, published) << "caught up with the LFO";
    EXPECT_LT (frames, 120) << "within two seconds of frames";
}
