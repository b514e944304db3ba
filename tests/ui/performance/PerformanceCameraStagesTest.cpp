// The genome camera's stages: which framing each chooses, how long the eased move takes, what
// re-choosing a stage does to the user's offsets, and the snipe's return.
#include "ui/performance/PerformanceCameraStages.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Performance;

// The stages under a clock that moves only when a test says so, which makes the timings exact. The
// clock's lambda captures this, so a Camera has to stay where it was built and not be copied or
// moved.
struct Camera
{
    // Declared before stages, so that it is already set when the clock that reads it is handed
    // over.
    double nowMs = 1000.0;
    PerformanceCameraStages stages { [this]
                                     { return nowMs; } };
    CameraPose live;
    StageFocus focus { 5, "FILTER1_CUTOFF", { 0.5f, 0.25f, 0.0f }, true };

    // Moves the clock first and updates after. With 0 ms it lets the stages notice a new choice
    // and start the move without using up any of its time. The result is a reference, so a pose
    // needed after later steps has to be copied.
    const CameraPose& step (double ms = 0.0)
    {
        nowMs += ms;
        return stages.update (focus, live);
    }
};

TEST (PerformanceCameraStages, EachFixedStageFramesTheFocusAndEasesThereInItsOwnTime)
{
    Camera c;
    c.step(); // the first pose is taken as it is
    const struct
    {
        int stage;
        const char* name;
        float distance, targetAmount;
        double durationMs;
    } cases[] = {
        { regionStage, "REGION", 3.25f, 1.0f, 180.0 },
        { detailStage, "DETAIL", 1.58f, 1.0f, 180.0 },
        { inspectionStage, "INSPECTION", 1.06f, 1.0f, 220.0 },
        { overviewStage, "OVERVIEW", 6.35f, 0.0f, 180.0 },
    };
    // The order of the cases matters: each move starts where the one before ended, so neighbours
    // have to differ. DETAIL, for instance, goes from 3.25 to 1.58 and passes 2.415 halfway.
    for (const auto& s : cases)
    {
        SCOPED_TRACE (s.name);
        // Taken before the stage changes, because the halfway check needs the distance the move
        // starts from.
        const auto from = c.stages.getCurrentPose().distance;
        c.stages.setStage (s.stage);
        c.step();
        EXPECT_TRUE (c.stages.isTransitionActive());
        EXPECT_DOUBLE_EQ (c.stages.getTransitionDurationMs(), s.durationMs);
        EXPECT_EQ (cameraStageName (c.stages.getStage()), s.name);
        const auto halfway = c.step (s.durationMs / 2).distance;
        EXPECT_NEAR (halfway, (from + s.distance) / 2, 0.01f) << "smootherstep is 0.5 halfway";
        // The two halves add up to exactly the duration, and at that moment the move already
        // counts as finished.
        const auto& end = c.step (s.durationMs / 2);
        EXPECT_FALSE (c.stages.isTransitionActive());
        EXPECT_FLOAT_EQ (end.distance, s.distance);
        EXPECT_FLOAT_EQ (end.targetAmount, s.targetAmount);
        EXPECT_FLOAT_EQ (end.yaw, -18.0f);
        EXPECT_FLOAT_EQ (end.roll, -11.5f);
    }
    EXPECT_DOUBLE_EQ (smootherstep (0.5), 0.5);
    // Input past 1 is held at 1, so a late frame cannot overshoot the target.
    EXPECT_DOUBLE_EQ (smootherstep (2.0), 1.0);
}

TEST (PerformanceCameraStages, ChoosingTheStageShownAgainClearsTheOffsetsAndEasesBack)
{
    Camera c;
    c.stages.setStage (inspectionStage);
    c.step();
    // 300 ms is more than the stage's 220, so the nudge below meets a camera at rest.
    c.step (300);
    c.stages.nudge (-100, -100, false, c.focus); // yaw and pitch offsets, held at the stage's 14 and 10
    EXPECT_FLOAT_EQ (c.stages.getOffsets().yaw, 14.0f);
    EXPECT_FLOAT_EQ (c.stages.getOffsets().pitch, 10.0f);
    // The nudge shows in the pose at once, without a step: the stage's -18 plus the offset of 14.
    EXPECT_FLOAT_EQ (c.stages.getCurrentPose().yaw, -4.0f);

    c.stages.setStage (inspectionStage);
    // The offsets are gone as soon as the stage is chosen; the pose follows only with the steps
    // below.
    EXPECT_TRUE (c.stages.getOffsets().isZero());
    c.step();
    EXPECT_TRUE (c.stages.isTransitionActive()) << "it eases back rather than jumping";
    EXPECT_FLOAT_EQ (c.step (220).yaw, -18.0f);
    EXPECT_EQ (c.stages.getStage(), inspectionStage);

    // Targets that move by less than 0.0015 do not restart the move.
    c.focus.point[0] += 0.001f;
    c.step();
    EXPECT_FALSE (c.stages.isTransitionActive());
}

TEST (PerformanceCameraStages, ASnipeHoldsTheEntryCloseAndReturnsToWhereItStartedIn150Ms)
{
    Camera c;
    c.stages.setStage (detailStage);
    c.step();
    c.step (200);
    // A copy, since the snipe changes the current pose and the end of the test compares with this
    // one.
    const auto before = c.stages.getCurrentPose();
    // The snipe is handed the live camera, so that has to stand where the stage left it for the
    // return to lead back there.
    c.live = before;

    c.stages.beginSnipe (c.live, c.focus.index, c.focus.id);
    EXPECT_EQ (c.stages.getShownStage(), snipeStage);
    c.step();
    EXPECT_DOUBLE_EQ (c.stages.getTransitionDurationMs(), 160.0);
    EXPECT_FLOAT_EQ (c.step (160).distance, 1.035f);
    EXPECT_EQ (c.stages.getStage(), detailStage) << "the card keeps the stage the snipe returns to";

    // The return starts from the live camera, which therefore has to be brought to the close pose
    // first.
    c.live = c.stages.getCurrentPose();
    c.stages.endSnipe (c.live);
    // Ending the snipe sets up the return by itself; no step is needed before its duration can be
    // read.
    EXPECT_DOUBLE_EQ (c.stages.getTransitionDurationMs(), 150.0);
    EXPECT_TRUE (c.stages.isReturning());
    c.step (75);
    EXPECT_TRUE (c.stages.isReturning());
    const auto& back = c.step (75);
    EXPECT_FALSE (c.stages.isReturning());
    EXPECT_FLOAT_EQ (back.distance, before.distance);
    EXPECT_EQ (c.stages.getShownStage(), detailStage);
}

TEST (PerformanceCameraStages, TheFreeCameraFollowsTheLiveCameraAndReChoosingFreeDoesNothing)
{
    Camera c;
    c.stages.setStage (freeStage);
    // Changed after the stage was chosen, to show that the pose is taken from the live camera at
    // the update.
    c.live.distance = 5.5f;
    c.live.yaw = 33.0f;
    const auto& pose = c.step();
    EXPECT_FLOAT_EQ (pose.distance, 5.5f);
    EXPECT_TRUE (pose.free);
    EXPECT_FALSE (pose.staged);
    // The focus still names entry 5, but a free pose is tied to no entry.
    EXPECT_EQ (pose.entryIndex, -1);
    // Choosing the free stage does not count as a fixed one, so the stage the camera began with is
    // still remembered.
    EXPECT_EQ (c.stages.getLastFixedStage(), overviewStage);
    c.stages.setStage (freeStage);
    EXPECT_EQ (c.stages.getStage(), freeStage);
    EXPECT_FALSE (c.stages.followsFocus());
}
} // namespace
