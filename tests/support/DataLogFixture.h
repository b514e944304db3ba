/*
    Session files for the uploader's tests: lines of the intent data log
    made to order (event type, seq, padding to a byte count), files aged
    past the uploader's freshness wait, and the events a loopback ingest
    server received, gunzipped and split into lines.
*/
#pragma once

#include "support/LoopbackHttpServer.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
/** One data-log line: the envelope's members, then "pad" so the line is lineBytes long (UTF-8, without its line
    end) when lineBytes is given. */
inline juce::String dataLogLine (int seq, const juce::String& event, int lineBytes = 0, const juce::String& sessionId = "abc")
{
    juce::String line = "{\"schema\": \"ombrix.intent.datalog\", \"event\": \"" + event
                        + "\", \"tsUtc\": \"2025-01-31T09:05:07.042Z\", \"timestampMs\": 1738314307042, \"sessionId\": \""
                        + sessionId + "\", \"seq\": " + juce::String (seq)
                        + ", \"build\": {\"intentEngine\": \"intent-engine-0.5.0\", \"compiler\": \"patch-compiler-0.5.0\"}"
                        + ", \"candidateId\": \"candidate_0123456789abcdef\", \"success\": true, \"outcome\": \"saved\"";
    const juce::String closing = ", \"pad\": \"\"}";
    const auto padding = lineBytes - line.getNumBytesAsUTF8() - closing.getNumBytesAsUTF8();
    if (lineBytes > 0 && padding > 0)
        return line + ", \"pad\": \"" + juce::String::repeatedString ("x", (int) padding) + "\"}";
    return line + closing;
}

/** Writes the lines (CR LF) and dates the file a minute back, past the freshness wait. */
inline juce::File writeSessionFile (const juce::File& folder, const juce::String& name, const juce::StringArray& lines)
{
    const auto file = folder.getChildFile (name);
    file.replaceWithText (lines.joinIntoString ("\r\n") + "\r\n", false, false, nullptr);
    file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (1));
    return file;
}

/** The session file name of a session started at the given second of a day. */
inline juce::String sessionFileName (int index)
{
    return "intent_session_20250131_0905" + juce::String (index).paddedLeft ('0', 2) + "_abcdef01.jsonl";
}

/** The request body, gunzipped. */
inline juce::String gunzipBody (const LoopbackHttpServer::Request& request)
{
    juce::MemoryInputStream raw (request.body, false);
    juce::GZIPDecompressorInputStream gzip (&raw, false, juce::GZIPDecompressorInputStream::gzipFormat);
    return gzip.readEntireStreamAsString();
}

/** The event lines of an upload request (the header left out). */
inline juce::StringArray uploadedEvents (const LoopbackHttpServer::Request& request)
{
    auto lines = juce::StringArray::fromLines (gunzipBody (request).trimEnd());
    lines.remove (0);
    return lines;
}

/** A reply that stores the whole batch. */
inline LoopbackHttpServer::Response storedEverything()
{
    return LoopbackHttpServer::Response::json (R"({"success": true, "allEventsStored": true})");
}
} // namespace OMBRIX::Testing
