/*
    The first FILTER CORE plan of a candidate, from the prompt's targets, the
    effective sound type and the candidate's variation axis: Filter-A's role
    and model, whether a second stage joins it (cleanup words, or an axis
    that asks for one), their routing, balance and link, and each stage's
    values. The plan leaves here normalised. Pure functions; any thread.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The FILTER CORE plan for the intent, the effective sound type and the axis. */
FilterCorePlan buildFilterCorePlan (const PromptIntent& intent, SoundType soundType, VariationAxis axis);

/** True for the models whose cutoff can follow the other stage's: "lp24_ladder", "lp12", "hp12", "bp12",
    "notch", "peak", "morph", "sem", "varislope_lpf" (not "formant", "comb", "vowel", "phase"). */
bool isLinkableFilterModel (const juce::String& model);
} // namespace ombrix::intent
