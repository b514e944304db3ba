/*
    The one entry of the prompt-to-patch engine: from the prompt, the seed
    the panel resolved and the wanted count, either a set of up to four
    candidates to preview, each a complete parameter state with its preset
    metadata and candidate document, or a refusal with a message for the
    user, a developer reason and the outcome kind the panel acts on.

    Generation never touches the live sound, and no refusal falls back to
    another seed. It reads only its arguments (deep copies and immutable
    catalogues), so the candidate manager runs it on a shared worker;
    between attempts it asks shouldStop and returns early when told to.
*/
#pragma once

#include "intent/generation/CandidateAttempt.h"

namespace ombrix::intent
{
/** Everything one generation reads. */
struct GenerationInputs
{
    GenerationRequest request;
    GenesisSeed seed;
    GeneratedCapabilityCatalog capabilities = buildGeneratedCapabilityCatalog();
    int wantedCount = 4;
    IntentEngineOptions options;
    std::shared_ptr<const WavetableDataView> wavetables;
    AttemptScript script; ///< empty: every attempt runs the ordinary passes
};

/** Marks the result a refusal or failure. */
void setGenerationFailure (GenerationResult& result, const juce::String& developerReason, const juce::String& userMessage,
                           UserOutcomeKind outcome);

/** "reason=count" per entry, in key order. */
juce::StringArray reasonCountLines (const ReasonCounts& counts);

/** The number of attempts a Create of the target runs: 3 x target within 8..12. */
int attemptFillFor (int targetCount);

/** Runs the generation; shouldStop, when given, is asked before each attempt, and a stopped run returns an
    unresolved result. */
GenerationResult generateGenesisCandidates (const GenerationInputs& inputs, const std::function<bool()>& shouldStop = {});
} // namespace ombrix::intent
