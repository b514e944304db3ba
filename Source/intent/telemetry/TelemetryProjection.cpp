/*
 * Builds a batch body by walking the lines of a session file once, in order, with one context
 * shared by the whole walk. A "generate" line rewrites that context and the other builders only
 * read it, so the lines must be given in file order. Events inside the window are collected first,
 * and the header and body are written only if there are some.
 */
#include "intent/telemetry/TelemetryProjection.h"

#include "intent/telemetry/TelemetryGenerateEvent.h"
#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"
#include "processor/intent/IntentStateTree.h"

namespace ombrix::intent
{
namespace
{
using Builder = juce::var (*) (const juce::var&, const TelemetryProjectionContext&);

// An unknown type gives a void var, which the caller's isObject test drops. "generate" stays
// outside the table because its builder needs a context it can change, which the Builder signature
// does not allow.
juce::var projectLine (const juce::String& type, const juce::var& line, TelemetryProjectionContext& context)
{
    if (type == "generate")
        return projectGenerateEvent (line, context);

    static const std::pair<const char*, Builder> builders[] = {
        { "preview", projectPreviewEvent },
        { "accept", projectAcceptEvent },
        { "refinement_delta", projectRefinementDeltaEvent },
        { "save_dialog", projectSaveDialogEvent },
        { "save_outcome", projectSaveOutcomeEvent },
        { "feedback", projectFeedbackEvent },
    };
    for (const auto& [name, build] : builders)
        if (type == name)
            return build (line, context);
    return {};
}
} // namespace

juce::String makeBatchId (const juce::String& fileName, int afterSeq, int upToSeq)
{
    // The window is part of the hashed text, so the same file with another afterSeq or upToSeq
    // gets another id.
    const auto digest = hashText (fileName + ":" + juce::String (afterSeq) + ":" + juce::String (upToSeq));
    return digest.fromFirstOccurrenceOf ("sha256:", false, false).substring (0, 32);
}

TelemetryProjectionResult projectTelemetryBatch (const juce::StringArray& lines, const juce::String& anonId,
                                                 int afterSeq, int upToSeq, const juce::String& batchId)
{
    TelemetryProjectionResult result;
    result.batchId = batchId.isNotEmpty() ? batchId : juce::Uuid().toString();

    TelemetryProjectionContext context;
    juce::Array<juce::var> events;

    for (const auto& raw : lines)
    {
        const auto text = raw.trim();
        if (text.isEmpty())
            continue;

        juce::var line;
        if (OMBRIX::Platform::parseUntrustedJson (text, line).failed() || ! line.isObject())
            continue;

        static const juce::Identifier seqKey ("seq"), eventKey ("event");
        const auto seq = getJsonInt (line, seqKey, 0);
        // Skipped before projectLine, so a "generate" past the window cannot replace the context.
        if (seq > upToSeq)
            continue;

        const auto event = projectLine (getJsonString (line, eventKey), line, context);
        if (seq > afterSeq && event.isObject())
            events.add (event);
    }

    if (events.isEmpty())
    {
        result.errorMessage = "No projectable telemetry events found.";
        return result;
    }

    // A String grown line by line is copied whole on every append; a stream grows geometrically.
    juce::MemoryOutputStream body;
    body << OMBRIX::Platform::toSingleLineJson (buildTelemetryBatchHeader (result.batchId, anonId)) << "\n";
    for (const auto& event : events)
        body << OMBRIX::Platform::toSingleLineJson (event) << "\n";

    result.body = body.toUTF8();
    // The header line is not counted.
    result.eventCount = events.size();
    result.ok = true;
    return result;
}
} // namespace ombrix::intent
