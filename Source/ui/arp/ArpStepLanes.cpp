/*
 * Holds what differs between the five lanes: parameter ids, texts, reset values and the mapping
 * between stored value and meter height. Timing is stored as a fraction of a step but shown in
 * milliseconds, so those conversions need the step length. A new lane needs a case in each switch,
 * and a look at the two functions that compare lanes directly.
 */
#include "ui/arp/ArpStepLanes.h"

#include <cmath>

namespace OMBRIX::UI
{
const char* laneParameterPrefix (FocusLane lane) noexcept
{
    switch (lane)
    {
        case FocusLane::pitch: return "arpStepPitch_";
        case FocusLane::ratchet: return "arpStepRatchet_";
        case FocusLane::probability: return "arpStepProb_";
        case FocusLane::humanizeTiming: return "arpStepHTiming_";
        case FocusLane::humanizeVelocity: return "arpStepHVel_";
    }
    return "";
}

// Step 3 of the probability lane gives "arpStepProb_3".
juce::String laneParameterId (FocusLane lane, int step)
{
    return juce::String (laneParameterPrefix (lane)) + juce::String (step);
}

const char* laneTabText (FocusLane lane) noexcept
{
    switch (lane)
    {
        case FocusLane::pitch: return "PITCH";
        case FocusLane::ratchet: return "RATCHET";
        case FocusLane::probability: return "PROB";
        case FocusLane::humanizeTiming: return "HUMANIZE TIMING";
        case FocusLane::humanizeVelocity: return "HUMANIZE VELOCITY";
    }
    return "";
}

// Top, middle and bottom of the meter in displayed units. The end labels must agree with the
// ranges in laneMeterPosition().
LaneScaleLabels laneScaleLabels (FocusLane lane) noexcept
{
    switch (lane)
    {
        case FocusLane::pitch: return { "+24", "0", "-24" };
        case FocusLane::ratchet: return { "8", "4", "1" };
        case FocusLane::probability: return { "100", "50", "0" };
        case FocusLane::humanizeTiming: return { "+50", "0", "-50" };
        case FocusLane::humanizeVelocity: return { "+20", "0", "-20" };
    }
    return { "", "", "" };
}

// Probability is stored as 0..1, so its 1 means 100 %, while for ratchet it is a count of one.
float laneResetValue (FocusLane lane) noexcept
{
    return lane == FocusLane::ratchet || lane == FocusLane::probability ? 1.0f : 0.0f;
}

// These are the lanes whose zero lies halfway up the meter.
bool laneIsBipolar (FocusLane lane) noexcept
{
    return lane == FocusLane::pitch || lane == FocusLane::humanizeTiming || lane == FocusLane::humanizeVelocity;
}

// Without a step length the fraction is read as seconds, so 0.02 gives 20 ms.
double timingFractionToMs (double fraction, double stepSeconds) noexcept
{
    return stepSeconds > 0.0 ? fraction * stepSeconds * 1000.0 : fraction * 1000.0;
}

double timingMsToFraction (double ms, double stepSeconds) noexcept
{
    const auto seconds = ms / 1000.0;
    // The limit is a twentieth of a step either way. With a 0.125 s step, 10 ms would be 0.08 and
    // is held to 0.05, which is 6.25 ms. Without a step length no limit applies.
    return stepSeconds > 0.0 ? juce::jlimit (-0.05, 0.05, seconds / stepSeconds) : seconds;
}

juce::String laneValueText (FocusLane lane, float v, double stepSeconds)
{
    // Only the plus has to be added, as negative numbers bring their own sign. A timing of 0.025
    // with a 0.125 s step reads "+3.1ms".
    const auto signedText = [] (double x, const char* unit)
    { return (x > 0.0005 ? "+" : "") + juce::String (x, 1) + unit; };
    switch (lane)
    {
        case FocusLane::pitch:
        {
            const auto m = juce::roundToInt (v);
            return m > 0 ? "+" + juce::String (m) : juce::String (m);
        }
        case FocusLane::ratchet: return juce::String (juce::roundToInt (v));
        case FocusLane::probability: return juce::String ((double) v * 100.0, 1) + "%";
        case FocusLane::humanizeTiming: return signedText (timingFractionToMs (v, stepSeconds), "ms");
        case FocusLane::humanizeVelocity: return signedText ((double) v * 100.0, "%");
    }
    return {};
}

// Maps a value to 0 at the bottom and 1 at the top; pitch 12 gives 36 / 48 = 0.75. The result is
// not limited: timing 0.05 with a 2 s step is 100 ms and gives 1.5.
float laneMeterPosition (FocusLane lane, float v, double stepSeconds) noexcept
{
    switch (lane)
    {
        case FocusLane::pitch: return (v + 24.0f) / 48.0f;
        case FocusLane::ratchet: return (v - 1.0f) / 7.0f;
        case FocusLane::probability: return v;
        case FocusLane::humanizeTiming: return (float) ((timingFractionToMs (v, stepSeconds) + 50.0) / 100.0);
        case FocusLane::humanizeVelocity: return (100.0f * v + 20.0f) / 40.0f;
    }
    return 0.0f;
}

// The reverse of laneMeterPosition(), with pitch and ratchet rounded to whole numbers. A ratchet
// position of 0.6 gives 5.2, so 5, whose own position is 4 / 7, about 0.57.
float laneValueAtPosition (FocusLane lane, float u, double stepSeconds) noexcept
{
    switch (lane)
    {
        case FocusLane::pitch: return (float) juce::roundToInt (48.0f * u - 24.0f);
        case FocusLane::ratchet: return (float) juce::roundToInt (7.0f * u + 1.0f);
        case FocusLane::probability: return u;
        // Long throws can meet the limit in timingMsToFraction(), so the meter may settle nearer
        // the middle than the position asked for.
        case FocusLane::humanizeTiming: return (float) timingMsToFraction (100.0 * u - 50.0, stepSeconds);
        case FocusLane::humanizeVelocity: return (40.0f * u - 20.0f) / 100.0f;
    }
    return 0.0f;
}
} // namespace OMBRIX::UI
