/*
 * Turns the chosen stage, the focus and the user's offsets into one camera pose per step. Stage
 * changes and snipes mostly only set state; update() then works out the target pose, compares it
 * with the one it is easing to and blends from the pose on show. Free bypasses this and copies the
 * live camera, which keeps currentPose a valid start for the next easing. A snipe is a flag laid
 * over the stage, which stays unchanged underneath, and heldPose is both the base of the close-up
 * and the place the camera returns to.
 */
#include "ui/performance/PerformanceCameraStages.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::UI::Performance
{
namespace
{
struct StageFraming
{
    float distance;
    float yawLimit, pitchLimit, panLimit;
};

// A stage that isn't fixed gets zero limits, so nudge() clamps its offsets to 0.
StageFraming framingOf (int stage) noexcept
{
    switch (stage)
    {
        case overviewStage: return { 6.35f, 12, 8, 0.3f };
        case regionStage: return { 3.25f, 18, 12, 0.22f };
        case detailStage: return { 1.58f, 20, 14, 0.15f };
        case inspectionStage: return { 1.06f, 14, 10, 0.1f };
        default: return { 0, 0, 0, 0 };
    }
}

// Relies on the four fixed stages being consecutive in the enum, with snipe and Free outside them.
bool isFixed (int stage) noexcept
{
    return stage >= overviewStage && stage <= inspectionStage;
}

float lerp (float a, float b, float z) noexcept
{
    return a + (b - a) * z;
}
} // namespace

juce::String cameraStageName (int stage)
{
    switch (stage)
    {
        case regionStage: return "REGION";
        case detailStage: return "DETAIL";
        case inspectionStage: return "INSPECTION";
        case snipeStage: return "SNIPE";
        case freeStage: return "FREE";
        default: return "OVERVIEW";
    }
}

// A quarter of the way in, the result is only about 0.10: 45 ms into a 180 ms move, a yaw going
// from -24 to -18 stands near -23.4.
double smootherstep (double u) noexcept
{
    u = juce::jlimit (0.0, 1.0, u);
    return u * u * u * (u * (6.0 * u - 15.0) + 10.0);
}

// The tolerance keeps tiny jitter in the focus point from restarting the easing at each step: a
// yaw change of 0.001 is ignored, one of 0.002 counts. A new entry counts even if no number moved.
bool CameraPose::differsFrom (const CameraPose& o) const noexcept
{
    if (stage != o.stage || entryIndex != o.entryIndex || entryId != o.entryId || staged != o.staged || free != o.free)
        return true;
    // Both arrays must list the same fields in the same order, as they are compared by position.
    const float a[] = { target[0], target[1], target[2], yaw, pitch, roll, distance, panX, panY, targetAmount };
    const float b[] = { o.target[0], o.target[1], o.target[2], o.yaw, o.pitch, o.roll, o.distance, o.panX, o.panY, o.targetAmount };
    for (size_t i = 0; i < std::size (a); ++i)
        if (std::abs (a[i] - b[i]) > 0.0015f)
            return true;
    return false;
}

PerformanceCameraStages::PerformanceCameraStages (std::function<double()> c) : clock (std::move (c)) {}

double PerformanceCameraStages::now() const
{
    return clock != nullptr ? clock() : juce::Time::getMillisecondCounterHiRes();
}

CameraPose PerformanceCameraStages::stagePose (int s, const StageFocus& focus) const
{
    auto pose = poseInitialised ? currentPose : CameraPose {};
    pose.stage = s;
    pose.entryIndex = focus.index;
    pose.entryId = focus.id;
    pose.target = focus.pointValid ? focus.point : std::array<float, 3> {};
    if (isFixed (s))
    {
        const auto framing = framingOf (s);
        pose.distance = framing.distance;
        // Offsets add to the base angle, so with Inspection's limit of 14 the yaw stays within -32
        // to -4.
        pose.yaw = -18.0f + offsets.yaw;
        pose.pitch = 8.0f + offsets.pitch;
        pose.roll = -11.5f;
        pose.panX = -0.08f + offsets.panX;
        pose.panY = -0.04f + offsets.panY;
        // Overview keeps the amount at 0 even with a valid focus point; the closer stages use 1
        // only when the point is known.
        pose.targetAmount = s != overviewStage && focus.pointValid ? 1.0f : 0.0f;
        pose.staged = true;
        pose.free = false;
    }
    else if (s == snipeStage)
    {
        // Starting from heldPose keeps the angles and pan the user had when the snipe began. With
        // neither point valid, its target and amount stay too.
        pose = heldPose;
        pose.stage = snipeStage;
        pose.entryIndex = heldIndex >= 0 ? heldIndex : focus.index;
        pose.entryId = heldId.isNotEmpty() ? heldId : focus.id;
        if (focus.heldPointValid)
        {
            pose.target = focus.heldPoint;
            pose.targetAmount = 1.0f;
        }
        else if (focus.pointValid)
        {
            pose.target = focus.point;
            pose.targetAmount = 1.0f;
        }
        pose.distance = 1.035f;
    }
    return pose;
}

void PerformanceCameraStages::setStage (int s, bool force)
{
    if (s == snipeStage || (! isFixed (s) && s != freeStage))
        return;
    // Comes before the early returns, so choosing the stage that lies under a snipe still ends the
    // snipe.
    if (snipe || releaseDeferred)
        dropSnipe();
    if (s == freeStage && stage == freeStage && ! force)
        return;
    // With force the same stage runs on to the end instead: its offsets are kept and the easing
    // restarts.
    if (isFixed (s) && s == stage && ! force)
    {
        offsets = {};
        invalidateTarget();
        return;
    }
    if (s != stage)
        offsets = {};
    if (isFixed (s))
        lastFixedStage = s;
    stage = s;
    returningToHeld = false;
    // Needed after Free, which leaves toPose untouched: going back to the same stage and focus
    // could match the old toPose, and the camera would jump there instead of easing.
    invalidateTarget();
}

const CameraPose& PerformanceCameraStages::update (const StageFocus& focus, const CameraPose& live)
{
    const auto shown = getShownStage();
    // While returning to Free from a snipe, the live camera must wait until the easing to heldPose
    // is done.
    if (shown == freeStage && ! returningToHeld)
    {
        currentPose = live;
        currentPose.stage = freeStage;
        currentPose.entryIndex = -1;
        currentPose.entryId = {};
        currentPose.staged = false;
        currentPose.free = true;
        poseInitialised = true;
        transitionActive = false;
        targetInvalid = false;
        return currentPose;
    }

    const auto target = returningToHeld ? heldPose : stagePose (shown, focus);
    // The first pose is shown at once, as there is nothing to ease from.
    if (! poseInitialised)
    {
        currentPose = fromPose = toPose = target;
        poseInitialised = true;
        transitionActive = false;
    }
    else if (! returningToHeld && (targetInvalid || target.differsFrom (toPose)))
    {
        // Starts from the pose on show, so a target that changes in mid-transition causes no jump.
        fromPose = currentPose;
        toPose = target;
        transitionStartMs = now();
        transitionDurationMs = shown == snipeStage ? 160.0 : (shown == inspectionStage ? 220.0 : 180.0);
        transitionActive = true;
    }
    targetInvalid = false;

    if (! transitionActive)
    {
        currentPose = toPose;
        return currentPose;
    }
    const auto z = (float) smootherstep ((now() - transitionStartMs) / std::max (transitionDurationMs, 1.0));
    // Reached at about 95% of the duration; the exact target is then copied, leaving no rounding
    // rest from the blend.
    if (z >= 0.999f)
    {
        currentPose = toPose;
        transitionActive = false;
        returningToHeld = false;
        return currentPose;
    }
    // Stage, entry and flags switch to the target at once; only the numbers below are blended.
    currentPose = toPose;
    for (int i = 0; i < 3; ++i)
        currentPose.target[(size_t) i] = lerp (fromPose.target[(size_t) i], toPose.target[(size_t) i], z);
    currentPose.yaw = lerp (fromPose.yaw, toPose.yaw, z);
    currentPose.pitch = lerp (fromPose.pitch, toPose.pitch, z);
    currentPose.roll = lerp (fromPose.roll, toPose.roll, z);
    currentPose.distance = lerp (fromPose.distance, toPose.distance, z);
    currentPose.panX = lerp (fromPose.panX, toPose.panX, z);
    currentPose.panY = lerp (fromPose.panY, toPose.panY, z);
    currentPose.targetAmount = lerp (fromPose.targetAmount, toPose.targetAmount, z);
    return currentPose;
}

void PerformanceCameraStages::nudge (float dx, float dy, bool pan, const StageFocus& focus)
{
    const auto limits = framingOf (stage);
    if (pan)
    {
        offsets.panX = juce::jlimit (-limits.panLimit, limits.panLimit, offsets.panX - 0.0016f * dx);
        offsets.panY = juce::jlimit (-limits.panLimit, limits.panLimit, offsets.panY + 0.0016f * dy);
    }
    else
    {
        // 40 units of dx turn the camera by 12 degrees, which is Overview's whole yaw limit to one
        // side.
        offsets.yaw = juce::jlimit (-limits.yawLimit, limits.yawLimit, offsets.yaw - 0.3f * dx);
        offsets.pitch = juce::jlimit (-limits.pitchLimit, limits.pitchLimit, offsets.pitch - 0.3f * dy);
    }
    // Setting all three poses makes the drag take effect without easing, and the next update()
    // finds toPose already equal to its target.
    currentPose = toPose = fromPose = stagePose (stage, focus);
    poseInitialised = true;
    transitionActive = false;
}

// Clearing the return lets a snipe begin during the way back from another; live then becomes the
// new pose to return to.
void PerformanceCameraStages::beginSnipe (const CameraPose& live, int index, const juce::String& id)
{
    stageBeforeSnipe = stage;
    heldPose = live;
    heldPose.stage = stageBeforeSnipe;
    heldIndex = index;
    heldId = id;
    snipe = true;
    returningToHeld = false;
    invalidateTarget();
}

void PerformanceCameraStages::dropSnipe() noexcept
{
    snipe = releaseDeferred = false;
    heldIndex = -1;
    heldId = {};
    returningToHeld = false;
}

void PerformanceCameraStages::returnTo (int newStage, const StageFocus& focus, const CameraPose& live)
{
    if (! isFixed (newStage) && newStage != freeStage)
        return;
    // Must precede stagePose(), which would otherwise build the old offsets into heldPose. As the
    // snipe is based on heldPose, the close-up also eases to the new angles.
    offsets = {};
    stage = stageBeforeSnipe = newStage;
    if (isFixed (newStage))
    {
        lastFixedStage = newStage;
        heldPose = stagePose (newStage, focus);
    }
    else
    {
        heldPose = live;
        heldPose.stage = freeStage;
        heldPose.entryIndex = -1;
        heldPose.entryId = {};
        heldPose.staged = false;
        heldPose.free = true;
    }
}

void PerformanceCameraStages::endSnipe (const CameraPose& live)
{
    releaseDeferred = false;
    if (! snipe)
        return;
    snipe = false;
    heldIndex = -1;
    heldId = {};
    stage = stageBeforeSnipe;
    if (isFixed (stage))
        lastFixedStage = stage;
    fromPose = live;
    fromPose.stage = snipeStage;
    fromPose.staged = true;
    // If the focus moved during the snipe, update() first finishes this return and then eases on
    // to the stage's new pose.
    toPose = heldPose;
    transitionDurationMs = 150.0;
    transitionActive = returningToHeld = true;
    transitionStartMs = now();
}

// The poses and lastFixedStage stay, so the next update() starts from the last pose shown rather
// than snapping as on first use.
void PerformanceCameraStages::dropTransientState()
{
    offsets = {};
    snipe = releaseDeferred = false;
    heldIndex = -1;
    heldId = {};
    transitionActive = returningToHeld = false;
}
} // namespace OMBRIX::UI::Performance
