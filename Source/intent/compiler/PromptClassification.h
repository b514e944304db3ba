/*
    The classification of one analysed prompt for one candidate: how specific
    the prompt is, which effect families the user suppressed, the delay,
    reverb, modulation and spatial styles, the parameter families the
    candidate's axis puts first, and the candidate's whole plan with its
    modulation recipe, FILTER CORE plan and performance plan. Pure functions;
    any thread.
*/
#pragma once

#include "intent/compiler/CandidatePlan.h"
#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** How specific the prompt is, 0..1: 0.06 per word of the redacted prompt (at most 8) and 0.09 per keyword that
    is not the placeholder "generated" (at most 7), with 0.14 for the dry/close cue, 0.05 for a polyphonic prompt
    and 0.08 for a strong character target. */
float promptSpecificity (const PromptIntent& intent);

/** The plan of a candidate for the intent, the effective sound type and the effective axis. */
CandidatePlan buildCandidatePlan (const PromptIntent& intent, SoundType soundType, VariationAxis axis);
} // namespace ombrix::intent
