/*
    projectTelemetryBatch: the body of one upload batch from the lines of
    one session file and a window of sequence numbers (after afterSeq, up
    to upToSeq): a header line, then one line per event in file order.
    Lines before the window still run through their builders, so that a
    "generate" line sent earlier gives the later events their generation
    id and candidate tables; lines past the window are not looked at
    further.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
struct TelemetryProjectionResult
{
    bool ok = false;
    int eventCount = 0;
    juce::String batchId;
    juce::String body;
    juce::String errorMessage;
};

/** The batch, or ok false with "No projectable telemetry events found."; batchId is the caller's, or a new one
    when empty. */
TelemetryProjectionResult projectTelemetryBatch (const juce::StringArray& lines, const juce::String& anonId,
                                                 int afterSeq, int upToSeq, const juce::String& batchId = {});

/** The batch id of a window of a session file, the same for every retry of it, so the service can tell a
    batch sent again from a new one. */
juce::String makeBatchId (const juce::String& fileName, int afterSeq, int upToSeq);
} // namespace ombrix::intent
