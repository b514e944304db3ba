/*
    The step grid's three pattern buttons. Each is one named undo step and
    writes every parameter inside a gesture of its own; parameters the
    state does not have are skipped.
    - Randomize: each step on with probability one half, a random velocity
      and a gate of 0.01..1; the lanes are left alone.
    - Humanize: random timing (+-0.05 of a step) and velocity (+-0.075)
      offsets in the two humanize lanes only; nothing when any of their 32
      parameters is missing.
    - Clear: every step off, velocity 0, gate 0.5.
*/
#pragma once

#include "ui/arp/ArpParameterEdits.h"
#include "ui/arp/ArpStepParameters.h"

#include <random>

namespace OMBRIX::UI
{
void randomizeArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo, juce::Random& random);
void humanizeArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo, std::mt19937& rng);
void clearArpPattern (const ArpStepParameters& steps, const ArpUndoSteps& undo);
} // namespace OMBRIX::UI
