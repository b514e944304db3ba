/*
    LfoPhaseFollower: the phase an LFO display shows of a free-running LFO.
    Such an LFO moves by itself, with no voice sounding, so its display is
    ambient motion that must settle with the editor: while the activity
    clock is awake the shown phase is the published one; while the clock
    settles it advances by the LFO's own motion scaled by the clock's
    liveness, so the marker slows to a stop where it is; at rest it stands.
    When the editor wakes the LFO has moved on: the shown phase goes on from
    where it stopped and closes the gap over a few frames instead of
    jumping. Message thread only.
*/
#pragma once

namespace OMBRIX::UI
{
class LfoPhaseFollower
{
public:
    /** The share of the gap to the published phase closed per awake frame, and the most it closes, in cycles. */
    static constexpr float kCatchUpShare = 0.12f;
    static constexpr float kMaxCatchUp = 0.02f;

    /** The phase to show this frame, 0..1. liveness: the clock's, 1 awake .. 0 at rest. resumed: frames
        paused since the last one (the clock rested or the display was hidden), so the LFO's motion
        meanwhile is not replayed. The first call takes the published phase as it is. */
    float follow (float publishedPhase, float liveness, bool resumed) noexcept;

    /** The next call starts from the published phase again. */
    void reset() noexcept { started = false; }

    float getShownPhase() const noexcept { return shown; }

private:
    float shown = 0.0f, lastPublished = 0.0f;
    bool started = false;
};
} // namespace OMBRIX::UI
