/*
 * Packs a batch as gzip, posts it and reduces the reply to one outcome. postTelemetryBatch builds
 * the request, runs it on the caller's exchange and hands the reply to classifyUploadReply.
 * Acceptance has to be confirmed by the reply's JSON; what is not recognised stays Failed, the
 * default of UploadResult. The functions keep no state between calls.
 */
#include "intent/upload/UploadTransport.h"

#include "platform/ProductVersion.h"
#include "platform/RequestUrl.h"

namespace ombrix::intent
{
namespace
{
bool containsIgnoringCase (const juce::String& text, const char* word)
{
    return text.containsIgnoreCase (word);
}
} // namespace

juce::String resolveIngestEndpoint (const juce::String& serviceAddress)
{
#if OMBRIX_DEVELOPER_BUILD
    // Used as a complete endpoint: no path is added and trailing slashes stay.
    const auto overridden = juce::SystemStats::getEnvironmentVariable ("OMBRIX_INTENT_INGEST_ENDPOINT", {}).trim();
    if (overridden.isNotEmpty())
        return OMBRIX::Platform::withLiteralLoopbackHost (overridden);
#endif

    auto base = serviceAddress.trim();
    while (base.endsWithChar ('/'))
        base = base.dropLastCharacters (1);

    // Checked after the slashes are gone, so an address of only blanks and slashes gives no
    // endpoint instead of a bare path.
    if (base.isEmpty())
        return {};

    return OMBRIX::Platform::withLiteralLoopbackHost (base) + "/intent/ingest";
}

juce::MemoryBlock gzipText (const juce::String& text)
{
    juce::MemoryOutputStream out;
    {
        // The inner scope destroys the compressor before the buffer is read, so the block holds
        // the finished gzip stream.
        juce::GZIPCompressorOutputStream gzip (out, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
        gzip.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        gzip.flush();
    }
    return out.getMemoryBlock();
}

juce::String stripLineBreaks (const juce::String& text)
{
    return text.trim().removeCharacters ("\r\n");
}

juce::StringArray uploadHeaders()
{
    // A line break inside the version would split the header line, so it is taken out first.
    return { "Content-Type: application/x-ndjson", "Content-Encoding: gzip", "Accept: application/json",
             "User-Agent: Ombrix/" + stripLineBreaks (OMBRIX::Platform::getProductVersionString()) + " (genesis-telemetry)" };
}

int readIntPropertyEither (const juce::var& object, const juce::Identifier& first, const juce::Identifier& second)
{
    for (const auto& key : { first, second })
        if (object.hasProperty (key) && ! object[key].isVoid())
            return static_cast<int> (object[key]);
    return 0;
}

UploadResult classifyUploadReply (const OMBRIX::Platform::HttpReply& reply, int eventCount)
{
    UploadResult result;
    result.statusCode = reply.status;
    result.statusText = reply.hasStatus() ? "http_" + juce::String (reply.status) : juce::String ("transport");

    if (! reply.succeeded())
        return result;

    result.body = juce::String::fromUTF8 (static_cast<const char*> (reply.body.getData()), static_cast<int> (reply.body.getSize()));

    juce::var parsed;
    const auto isJson = OMBRIX::Platform::parseJsonReply (reply, parsed).wasOk() && parsed.isObject();

    // The isBool tests come before the casts, so a text or a number in these fields does not pass
    // as true.
    if (reply.status == 200 && eventCount > 0 && isJson && parsed["success"].isBool() && static_cast<bool> (parsed["success"]))
    {
        if (parsed["allEventsStored"].isBool() && static_cast<bool> (parsed["allEventsStored"]))
        {
            result.outcome = UploadOutcome::Accepted;
            return result;
        }

        const auto accepted = readIntPropertyEither (parsed, "accepted", "acceptedEvents");
        const auto duplicates = readIntPropertyEither (parsed, "duplicates", "duplicateEvents");
        const auto rejected = readIntPropertyEither (parsed, "rejected", "rejectedEvents");
        // Duplicates count as stored, so a batch sent twice can still be accepted. For 10 events,
        // 7 accepted and 3 duplicates pass; 7 and 2 do not.
        if (rejected == 0 && accepted + duplicates == eventCount)
        {
            result.outcome = UploadOutcome::Accepted;
            return result;
        }
    }

    // The text is searched whatever the status, once acceptance is ruled out, so a plain text
    // refusal is recognised as well.
    if (reply.status == 413 || containsIgnoringCase (result.body, "payload_too_large") || containsIgnoringCase (result.body, "too_large")
        || containsIgnoringCase (result.body, "request entity too large"))
    {
        result.outcome = UploadOutcome::TooLarge;
    }
    else if (reply.status == 403)
    {
        // A JSON object is judged by its fields alone; the text search is left for other bodies,
        // so a mere mention inside a JSON message does not count.
        if (isJson)
            result.outcome = (parsed["code"].toString() == "ingest_disabled" || parsed["error"].toString() == "ingest_disabled")
                                 ? UploadOutcome::IngestDisabled
                                 : UploadOutcome::Failed;
        else
            result.outcome = containsIgnoringCase (result.body, "ingest_disabled") ? UploadOutcome::IngestDisabled : UploadOutcome::Failed;
    }

    return result;
}

OMBRIX::Platform::HttpRequest uploadRequest (const juce::String& endpoint, const juce::MemoryBlock& payload, int deadlineMs)
{
    OMBRIX::Platform::HttpRequest request;
    request.url = juce::URL (endpoint);
    request.body = payload;
    request.headers = uploadHeaders();
    // Keeps the stall limit within the deadline: a deadline of 5000 ms lowers it from 15000 to
    // 5000.
    request.stallTimeoutMs = juce::jmin (kUploadStallMs, deadlineMs);
    request.deadlineMs = deadlineMs;
    request.maxBodyBytes = kMaxUploadReplyBytes;
    return request;
}

UploadResult postTelemetryBatch (OMBRIX::Platform::HttpExchange& http, const juce::String& endpoint,
                                 const juce::MemoryBlock& payload, int eventCount, int deadlineMs)
{
    return classifyUploadReply (http.perform (uploadRequest (endpoint, payload, deadlineMs)), eventCount);
}
} // namespace ombrix::intent
