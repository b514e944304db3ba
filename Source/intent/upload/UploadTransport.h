/*
    The wire side of the dataset uploader: where batches go, their gzip
    body, the one POST through the platform's request helper and the four
    outcomes the uploader acts on.

    There is no built-in upload host: batches go below the one service
    address the user (or a distributor) set, and without one nothing is
    sent and no socket is opened. A developer build may name a full
    endpoint in OMBRIX_INTENT_INGEST_ENDPOINT. The request follows the
    platform's rules (https, or http to the literal loopback address; no
    redirect followed; a total deadline; a capped reply read as untrusted
    JSON), and neither the body nor the reply is ever logged.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
enum class UploadOutcome
{
    Accepted = 0,       ///< every event of the batch is stored
    TooLarge = 1,       ///< refused as too large
    IngestDisabled = 2, ///< the service has ingestion switched off
    Failed = 3          ///< anything else
};

struct UploadResult
{
    UploadOutcome outcome = UploadOutcome::Failed;
    int statusCode = 0;
    juce::String body;
    juce::String statusText; ///< "http_" and the code, or "transport"
};

/** Longest a POST may take, connection and reply together, in milliseconds. */
inline constexpr int kUploadDeadlineMs = 20000;

/** Longest silence of the service, in milliseconds. */
inline constexpr int kUploadStallMs = 15000;

/** Largest reply read, in bytes. */
inline constexpr juce::int64 kMaxUploadReplyBytes = 64 * 1024;

/** The endpoint below the service address ("" when none is set): trimmed, trailing '/' removed, an http
    "localhost" written 127.0.0.1, "/intent/ingest" added. A developer build takes a non-blank
    OMBRIX_INTENT_INGEST_ENDPOINT first. */
juce::String resolveIngestEndpoint (const juce::String& serviceAddress);

/** The text's UTF-8 bytes as one gzip member, level 9. */
juce::MemoryBlock gzipText (const juce::String& text);

/** The text trimmed, CR and LF removed. */
juce::String stripLineBreaks (const juce::String& text);

/** The header lines of an upload, in order. */
juce::StringArray uploadHeaders();

/** The first key's integer when present and not null, else the second's, else 0. */
int readIntPropertyEither (const juce::var& object, const juce::Identifier& first, const juce::Identifier& second);

/** The POST of a payload: the deadline for the whole exchange, and the stall limit within it. */
OMBRIX::Platform::HttpRequest uploadRequest (const juce::String& endpoint, const juce::MemoryBlock& payload,
                                             int deadlineMs = kUploadDeadlineMs);

/** Posts the payload through the exchange (a worker thread; cancel() ends it at once) and classifies the reply. */
UploadResult postTelemetryBatch (OMBRIX::Platform::HttpExchange& http, const juce::String& endpoint,
                                 const juce::MemoryBlock& payload, int eventCount, int deadlineMs = kUploadDeadlineMs);

/** Classifies a reply that came back (the part of postTelemetryBatch after the exchange). */
UploadResult classifyUploadReply (const OMBRIX::Platform::HttpReply& reply, int eventCount);
} // namespace ombrix::intent
