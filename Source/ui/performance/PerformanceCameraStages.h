/*
    The genome view's camera stages: four fixed framings around the focused
    rung (Overview, Region, Detail, Inspection), a free camera the user flies,
    and the snipe that holds the rung under the pointer while the space bar
    is down. A change of stage eases from the pose shown to the new one over
    180 ms (220 ms into Inspection, 160 ms into a snipe, 150 ms back from
    one) on the smootherstep curve; the user's orbit drag nudges a fixed
    stage within its limits until the stage is chosen again. Time comes from
    an injected millisecond clock. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <functional>

namespace OMBRIX::UI::Performance
{
enum CameraStage
{
    overviewStage = 0,
    regionStage = 1,
    detailStage = 2,
    inspectionStage = 3,
    snipeStage = 4,
    freeStage = 5
};

/** "OVERVIEW", "REGION", "DETAIL", "INSPECTION", "SNIPE", "FREE"; "OVERVIEW" for any other value. */
juce::String cameraStageName (int stage);

/** u³(u(6u − 15) + 10) of u limited to 0..1. */
double smootherstep (double u) noexcept;

struct CameraPose
{
    int stage = overviewStage;
    int entryIndex = -1;
    juce::String entryId;
    std::array<float, 3> target {};
    float yaw = -24.0f, pitch = 8.0f, roll = -11.5f;
    float distance = 3.15f;
    float panX = 0.0f, panY = -0.03f;
    float targetAmount = 0.0f;
    bool staged = true;
    bool free = false;

    /** Whether the two differ in stage, entry, flags or any number by more than 0.0015. */
    bool differsFrom (const CameraPose& other) const noexcept;
};

/** What a stage frames: the focused entry and, when known, its rung's midpoint; during a snipe also the
    held rung's midpoint, which the snipe prefers. */
struct StageFocus
{
    int index = -1;
    juce::String id;
    std::array<float, 3> point {};
    bool pointValid = false;
    std::array<float, 3> heldPoint {};
    bool heldPointValid = false;
};

/** The user's offsets of a fixed stage: yaw, pitch (degrees), pan x, pan y. */
struct StageOffsets
{
    float yaw = 0.0f, pitch = 0.0f, panX = 0.0f, panY = 0.0f;
    bool isZero() const noexcept { return yaw == 0.0f && pitch == 0.0f && panX == 0.0f && panY == 0.0f; }
};

class PerformanceCameraStages
{
public:
    /** clock: milliseconds, monotonic; the high-resolution counter when empty. */
    explicit PerformanceCameraStages (std::function<double()> clock = {});

    /** The stage's pose around the focus (fixed stages only; others give the current pose). */
    CameraPose stagePose (int stage, const StageFocus& focus) const;

    /** Chooses a fixed stage or Free. Re-choosing the fixed stage shown clears the offsets and eases back to
        its pose; re-choosing Free does nothing unless forced. */
    void setStage (int stage, bool force = false);

    /** One step: eases towards the target pose of the stage (or the held pose while returning from a snipe);
        returns the pose to show. live is the renderer's camera, which Free shows. */
    const CameraPose& update (const StageFocus& focus, const CameraPose& live);

    /** The orbit drag of a fixed stage by a pointer movement; with pan the movement pans. */
    void nudge (float dx, float dy, bool pan, const StageFocus& focus);

    /** Holds the focused entry at close range, returning to the pose shown now (live) afterwards. */
    void beginSnipe (const CameraPose& live, int heldIndex, const juce::String& heldId);
    /** Eases back to the pose the snipe started from over 150 ms; also ends a deferred release. */
    void endSnipe (const CameraPose& live);
    /** Makes a stage the one the snipe returns to, with its pose (live for Free), and shows it on the card;
        the offsets are cleared. The snipe goes on. */
    void returnTo (int newStage, const StageFocus& focus, const CameraPose& live);
    /** The space bar was let go while an edit runs: the snipe ends once the edit has. */
    void deferRelease() noexcept { releaseDeferred = snipe; }
    bool isReleaseDeferred() const noexcept { return releaseDeferred; }
    /** Forgets the snipe without a return (another stage was chosen). */
    void dropSnipe() noexcept;
    /** The held entry moved along the strand. */
    void setHeldIndex (int index) noexcept { heldIndex = index; }
    /** Drops all camera state but the stage (the genome scene went away). */
    void dropTransientState();

    //==============================================================================
    int getStage() const noexcept { return stage; }
    int getLastFixedStage() const noexcept { return lastFixedStage; }
    int getShownStage() const noexcept { return snipe ? (int) snipeStage : stage; }
    bool isSnipeActive() const noexcept { return snipe; }
    bool isTransitionActive() const noexcept { return transitionActive; }
    bool isReturning() const noexcept { return returningToHeld; }
    double getTransitionDurationMs() const noexcept { return transitionDurationMs; }
    const StageOffsets& getOffsets() const noexcept { return offsets; }
    const CameraPose& getCurrentPose() const noexcept { return currentPose; }
    int getHeldIndex() const noexcept { return heldIndex; }
    const juce::String& getHeldId() const noexcept { return heldId; }
    /** Whether the camera follows the focus: a snipe, a transition or a return, or a fixed stage shown. */
    bool followsFocus() const noexcept { return snipe || transitionActive || returningToHeld || (stage != freeStage && currentPose.staged); }

    /** Sets the stage without a transition, as the startup camera does. */
    void startIn (int initialStage) noexcept { stage = initialStage; }

private:
    double now() const;
    void invalidateTarget() noexcept { targetInvalid = true; }

    std::function<double()> clock;
    int stage = overviewStage, lastFixedStage = overviewStage, stageBeforeSnipe = overviewStage;
    CameraPose currentPose, fromPose, toPose, heldPose;
    StageOffsets offsets;
    double transitionStartMs = 0.0, transitionDurationMs = 180.0;
    bool poseInitialised = false, transitionActive = false, returningToHeld = false, targetInvalid = false;
    bool snipe = false, releaseDeferred = false;
    int heldIndex = -1;
    juce::String heldId;
};
} // namespace OMBRIX::UI::Performance
