// The texts the envelope editor draws over its shape: the status badge and
// the readout of a hovered step.
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Envelopes
{
/** What the badge names: the face, the mode and, for a step sequence, its style and step count. */
struct MsegBadgeState
{
    bool editable = false;
    bool looping = false;
    bool stepsShown = false;
    int stepVisualStyle = 0;
    int steps = 0; ///< the grid's steps when at least 1, else the number of segments
    int points = 0;
};

/** "DAHDSR", "LFO MSEG", "LFO Step • Classic • 16 steps", or "Env MSEG" with " • anchored" for 3 points or fewer. */
juce::String msegBadgeText (const MsegBadgeState& state);

/** The value of a step level as the sequencer shows it: (level - 0.5) x 48 rounded, with a sign ("+0", "+12", "-7"). */
juce::String msegStepValueText (double level);

/** "S3/16  +12": the step number, the step count and the value. */
juce::String msegStepReadoutText (int stepIndex, int stepCount, double level);
} // namespace OMBRIX::Envelopes
