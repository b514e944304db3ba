/*
    The upload form of the intent data log: one telemetry event from one
    parsed data-log line, and the batch header. Every builder reads the
    line leniently (a missing member gives the empty text, a default or
    null) and writes its members in a fixed order, which the ingest service
    relies on.

    What leaves the machine is less than what the log holds: no raw prompt
    is ever projected, feedback whose free text holds an address, an e-mail
    or a long number is dropped whole, and a candidate id that is not of
    the engine's own form drops the event that names it.

    The projection context carries the last "generate" line's generation
    id and candidate tables to the lines after it; only the generate
    builder (TelemetryGenerateEvent.h) writes it.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ombrix::intent
{
struct TelemetryProjectionContext
{
    juce::String generationId;
    std::map<juce::String, int> candidateIndexById;
    std::map<juce::String, juce::String> candidatePlanHashById;
    std::map<juce::String, juce::String> finalValueSignatureHashById;
};

/** The member's value; void when missing or when the object is not one. */
juce::var getJsonProperty (const juce::var& object, const juce::Identifier& key);

/** The member as text (JUCE's conversion); empty when missing or null. */
juce::String getJsonString (const juce::var& object, const juce::Identifier& key);

/** The member as a 32-bit integer (JUCE's conversion); fallback when missing or null. */
int getJsonInt (const juce::var& object, const juce::Identifier& key, int fallback);

/** A boolean as itself, a number as non-zero, anything else true when its text is "true" (any case) or "1". */
bool isTruthy (const juce::var& value);

/** "candidate_" and 16 to 64 hexadecimal digits or hyphens. */
bool isWellFormedCandidateId (const juce::String& text);

/** True when a token holds '@', starts with a web address or holds more than three digits. */
bool hasSensitiveToken (const juce::String& text);

/** One of the 19 feedback tags, exactly. */
bool isAllowedFeedbackTag (const juce::String& tag);

/** The current time as an ISO-8601 local time stamp, in every locale alike. */
juce::String currentIsoTimestamp();

/** The header line of a batch; an empty anonymous id gets a fresh one. */
juce::var buildTelemetryBatchHeader (const juce::String& batchId, const juce::String& anonId);

/** Adds the twelve envelope members to the event. */
void buildTelemetryEnvelope (juce::DynamicObject& event, const juce::var& line, const juce::String& eventType,
                             const TelemetryProjectionContext& context);

/** The envelope's "generatorFingerprint" object. */
juce::var buildTelemetryBuildInfo (const juce::var& line);

/** {paramId, before, after, delta} for each edit with an id and both values. */
juce::Array<juce::var> buildParameterDeltas (const juce::var& edits);

juce::var projectPreviewEvent (const juce::var& line, const TelemetryProjectionContext& context);
juce::var projectAcceptEvent (const juce::var& line, const TelemetryProjectionContext& context);
juce::var projectRefinementDeltaEvent (const juce::var& line, const TelemetryProjectionContext& context);
juce::var projectSaveDialogEvent (const juce::var& line, const TelemetryProjectionContext& context);
juce::var projectSaveOutcomeEvent (const juce::var& line, const TelemetryProjectionContext& context);
juce::var projectFeedbackEvent (const juce::var& line, const TelemetryProjectionContext& context);

/** The copy of a member: its value, or null (void) when missing. */
inline juce::var copyOf (const juce::var& object, const juce::Identifier& key)
{
    return getJsonProperty (object, key);
}

/** Sets the member to a copy of the source's, leaving it out when missing or null. */
void setCopyUnlessMissing (juce::DynamicObject& target, const juce::var& source, const juce::Identifier& key);
} // namespace ombrix::intent
