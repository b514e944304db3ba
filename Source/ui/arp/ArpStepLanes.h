/*
    The five per-step lanes that the step grid's meter row and the step
    inspector edit: pitch offset, ratchet count, probability, timing and
    velocity humanize. Their parameter ids count steps from 0
    ("arpStepProb_0" .. "arpStepProb_15"), unlike ARP_STEP_1 .. ARP_STEP_16.
    The timing lane's parameter holds a fraction of one step (at most
    +-0.05); the page shows and edits it in milliseconds of the current step
    length, or as seconds while no step length is known (0).
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
enum class FocusLane
{
    pitch = 0,
    ratchet = 1,
    probability = 2,
    humanizeTiming = 3,
    humanizeVelocity = 4
};

inline constexpr int kNumFocusLanes = 5;

/** The lane's parameter id prefix ("arpStepPitch_" ...). */
const char* laneParameterPrefix (FocusLane lane) noexcept;

/** The id of the lane's parameter for the 0-based step. */
juce::String laneParameterId (FocusLane lane, int step);

/** The footer tab's text ("PITCH", "RATCHET", "PROB", "HUMANIZE TIMING", "HUMANIZE VELOCITY"). */
const char* laneTabText (FocusLane lane) noexcept;

/** The meter's scale labels, top, middle and bottom. */
struct LaneScaleLabels
{
    const char* top;
    const char* middle;
    const char* bottom;
};
LaneScaleLabels laneScaleLabels (FocusLane lane) noexcept;

/** The value a double-click sets (1 for ratchet and probability, 0 otherwise). */
float laneResetValue (FocusLane lane) noexcept;

/** Whether the lane's bar grows from the middle. */
bool laneIsBipolar (FocusLane lane) noexcept;

/** The timing lane in milliseconds: a step fraction times the step length, or seconds when the
    step length is unknown (0 or less). */
double timingFractionToMs (double fraction, double stepSeconds) noexcept;

/** The timing lane's value for an offset in milliseconds: the share of the step held to +-0.05,
    or plain seconds when the step length is unknown. */
double timingMsToFraction (double ms, double stepSeconds) noexcept;

/** The lane value as the meter's value box shows it ("+7", "75.0%", "+12.5ms" ...). */
juce::String laneValueText (FocusLane lane, float value, double stepSeconds);

/** The meter position of a lane value, 0 at the bottom to 1 at the top (not clamped). */
float laneMeterPosition (FocusLane lane, float value, double stepSeconds) noexcept;

/** The lane value at a meter position u in 0..1 (before snapping to the parameter's steps). */
float laneValueAtPosition (FocusLane lane, float u, double stepSeconds) noexcept;
} // namespace OMBRIX::UI
