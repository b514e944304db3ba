/*
    The "generate" line of the intent data log: one per generation run, with
    the prompt object, the request, the analysed intent, the result's 69
    fields in their fixed order and every published candidate with its
    report and full parameter list. The key order and the JSON types bind:
    the telemetry projection reads them.

    Pure; the logger writes the payload on the message thread.
*/
#pragma once

#include "intent/generation/GenerationRecords.h"

namespace ombrix::intent
{
/** "eco", "normal", "high" for 0..2; "normal" for any other code. */
juce::var constraintsToJson (const IntentConstraints& constraints);

/** The "request" object. */
juce::var generationRequestToJson (const GenerationRequest& request);

/** The "intent" object. */
juce::var generationIntentToJson (const PromptIntent& intent);

/** The "result" object: members 1 to 69 in order. */
juce::var generationResultToJson (const GenerationResult& result);

/** The "candidates" array: each with its index, its variation name when the attempt list reaches it, its parsed
    report (null when it does not parse) and, for a report object, four members lifted from it, then its full
    parameter list. */
juce::var generationCandidatesToJson (const GenerationResult& result);
} // namespace ombrix::intent
