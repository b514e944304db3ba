/*
 * Sends JSON requests and audio downloads to an engine on this computer. setEndpoint has to accept
 * an address first, since request and downloadAudio give up while baseUrl is empty. Both run
 * through perform, which records the running exchange under exchangeLock so that cancel or
 * interrupt, called from another thread, can end it. resumeForShutdown lifts an interrupt for the
 * last calls but leaves a cancel in force.
 */
#include "services/korrin/KorrinEngineHttpClient.h"

#include "platform/JsonWriter.h"
#include "platform/RequestUrl.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace ombrix::korrin
{
namespace
{
using OMBRIX::Platform::HttpFailure;

/** Whether the part file opens as a WAV file with audio in it. */
juce::Result checkWav (const juce::File& part)
{
    juce::WavAudioFormat wav;
    // release gives the stream away: the reader owns it once made, and the true argument has the
    // stream deleted when no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (part.createInputStream().release(), true));
    // A valid header is not enough: a file with no samples or no channels is refused too.
    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels == 0)
        return juce::Result::fail ("The downloaded audio is not a WAV file.");
    return juce::Result::ok();
}
} // namespace

bool KorrinEngineHttpClient::setEndpoint (const juce::String& url, const juce::String& token, juce::String* refusal)
{
    auto trimmed = url.trim();
    while (trimmed.endsWithChar ('/'))
        trimmed = trimmed.dropLastCharacters (1);
    bearerToken = token.trim();
    // Cleared before any check, so a refused address leaves the client without an endpoint instead
    // of still using the previous one.
    baseUrl = {};
    // An empty address is a valid way to switch the endpoint off, so it returns true and sets no
    // refusal text.
    if (trimmed.isEmpty())
        return true;

    juce::String why;
    // The text that is parsed and checked is also the text stored, so later requests go to exactly
    // the address that passed.
    const auto literal = OMBRIX::Platform::withLiteralLoopbackHost (trimmed);
    const auto parsed = OMBRIX::Platform::parseRequestUrl (literal, &why);
    if (! parsed.has_value())
    {
        if (refusal != nullptr)
            *refusal = "The sound engine's address was refused: " + why + ".";
        return false;
    }
    // The engine runs on this computer: nothing but plain http to the loopback address, with no path.
    if (parsed->scheme != "http" || ! parsed->isLoopback() || parsed->target != "/")
    {
        if (refusal != nullptr)
            *refusal = "The sound engine's address must be http://127.0.0.1 or http://[::1] with a port.";
        return false;
    }
    baseUrl = literal;
    return true;
}

void KorrinEngineHttpClient::setLeaseCredentials (const juce::String& lease, const juce::String& token)
{
    leaseId = lease;
    sessionToken = token;
}

juce::String KorrinEngineHttpClient::buildHeaders (bool hasJsonBody) const
{
    juce::String headers = hasJsonBody ? "Content-Type: application/json\r\nAccept: application/json"
                                       : "Accept: application/json";
    if (bearerToken.isNotEmpty())
        headers << "\r\nAuthorization: Bearer " << bearerToken;
    // The lease id depends on the session token: with an empty token neither header is sent.
    if (sessionToken.isNotEmpty())
        headers << "\r\nX-TV-Lease-Id: " << leaseId << "\r\nX-TV-Session-Token: " << sessionToken;
    return headers;
}

OMBRIX::Platform::HttpReply KorrinEngineHttpClient::perform (OMBRIX::Platform::HttpRequest& httpRequest, int timeoutMs)
{
    httpRequest.stallTimeoutMs = timeoutMs;
    httpRequest.deadlineMs = timeoutMs;

    auto exchange = std::make_shared<OMBRIX::Platform::HttpExchange>();
    {
        std::lock_guard<std::mutex> guard (exchangeLock);
        // The test and the registration below share one lock. A cancel from another thread either
        // comes earlier and is seen here, or comes later and finds activeExchange, so none slips
        // between.
        if (cancelled || interrupted)
        {
            OMBRIX::Platform::HttpReply reply;
            reply.failure = HttpFailure::cancelled;
            return reply;
        }
        activeExchange = exchange;
    }
    // Runs without the lock, since cancel and interrupt need it to reach this exchange while it is
    // under way.
    auto reply = exchange->perform (httpRequest);
    std::lock_guard<std::mutex> guard (exchangeLock);
    activeExchange.reset();
    return reply;
}

KorrinHttpReply KorrinEngineHttpClient::request (const juce::String& path, const std::optional<juce::String>& body,
                                                 const juce::String& method, int timeoutMs)
{
    KorrinHttpReply result;
    if (baseUrl.isEmpty())
    {
        result.failure = HttpFailure::refusedRequest;
        return result;
    }

    OMBRIX::Platform::HttpRequest httpRequest;
    httpRequest.url = juce::URL (baseUrl + path);
    // The length is in UTF-8 bytes, not characters: "é" counts as two. The terminating zero is not
    // sent.
    if (body.has_value())
        httpRequest.body.append (body->toRawUTF8(), body->getNumBytesAsUTF8());
    httpRequest.method = method;
    httpRequest.headers = juce::StringArray::fromLines (buildHeaders (body.has_value()));
    httpRequest.maxBodyBytes = kMaxReplyBytes;

    const auto reply = perform (httpRequest, timeoutMs);
    result.failure = reply.failure;
    // After a failed exchange status and body keep their starting values, so a caller must look at
    // failure before them.
    if (reply.succeeded())
    {
        result.status = reply.status;
        result.body = juce::String::fromUTF8 (static_cast<const char*> (reply.body.getData()), (int) reply.body.getSize());
    }
    return result;
}

KorrinHttpReply KorrinEngineHttpClient::postJson (const juce::String& path, const juce::var& value, int timeoutMs)
{
    return request (path, OMBRIX::Platform::toSingleLineJson (value), {}, timeoutMs);
}

bool KorrinEngineHttpClient::downloadAudio (const juce::String& path, const juce::File& target, juce::String& error)
{
    if (baseUrl.isEmpty())
    {
        error = "Engine not reachable.";
        return false;
    }
    const auto folder = target.getParentDirectory();
    // Done before the request, so a folder that cannot be made costs no download.
    if (! folder.createDirectory())
    {
        error = "Could not create folder " + folder.getFullPathName();
        return false;
    }

    OMBRIX::Platform::HttpRequest httpRequest;
    httpRequest.url = juce::URL (baseUrl + path);
    httpRequest.headers = juce::StringArray::fromLines (buildHeaders (false));
    httpRequest.maxBodyBytes = kMaxAudioBytes;
    httpRequest.downloadTo = target;
    httpRequest.checkDownload = [] (const juce::File& part)
    {
        // Tested before the WAV check so that an empty file gets its own message.
        if (part.getSize() <= 0)
            return juce::Result::fail ("Audio download was empty or interrupted.");
        return checkWav (part);
    };

    const auto reply = perform (httpRequest, kDownloadTimeoutMs);
    if (reply.succeeded() && reply.status == 200)
        return true;

    // The order decides which cause is named. Without a status there is no code to report, and a
    // status other than 200 is reported ahead of a size or file failure. The last text covers what
    // remains, including a file failure that carries no detail.
    if (! reply.hasStatus())
        error = "Engine not reachable.";
    else if (reply.status != 200)
        error = "Audio download failed (HTTP " + juce::String (reply.status) + ").";
    else if (reply.failure == HttpFailure::tooLarge)
        error = "The downloaded audio is larger than 64 MB.";
    else if (reply.failure == HttpFailure::fileFailed && reply.detail.isNotEmpty())
        error = reply.detail;
    else
        error = "Audio download was empty or interrupted.";
    return false;
}

void KorrinEngineHttpClient::cancel()
{
    std::shared_ptr<OMBRIX::Platform::HttpExchange> exchange;
    {
        std::lock_guard<std::mutex> guard (exchangeLock);
        cancelled = true;
        exchange = activeExchange;
    }
    // Called after the lock is released, so perform can take it to clear activeExchange. The
    // shared copy keeps the exchange alive even if perform has dropped its own by then.
    if (exchange != nullptr)
        exchange->cancel();
}

void KorrinEngineHttpClient::interrupt()
{
    std::shared_ptr<OMBRIX::Platform::HttpExchange> exchange;
    {
        std::lock_guard<std::mutex> guard (exchangeLock);
        if (finishing)
            return; // the worker's last calls are already under way, each with its own short time-out
        interrupted = true;
        exchange = activeExchange;
    }
    if (exchange != nullptr)
        exchange->cancel();
}

void KorrinEngineHttpClient::resumeForShutdown()
{
    std::lock_guard<std::mutex> guard (exchangeLock);
    // Both flags change under one lock: an interrupt that came earlier is lifted here, and one
    // that comes later returns at the finishing test, so neither blocks the closing calls.
    finishing = true;
    interrupted = false;
}

juce::String readKorrinEngineUrlOverride()
{
    // An unset variable and one holding only spaces both give an empty text.
    return juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_URL", {}).trim();
}

bool isSafeKorrinId (const juce::String& id)
{
    // With no slash, backslash or ".." allowed, an id cannot add a folder level or step up to a
    // parent when it is put into a path. "take_1.wav" passes, while "a..b" and an empty id do not.
    return id.length() >= 1 && id.length() <= 128 && ! id.contains ("..")
           && id.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-");
}
} // namespace ombrix::korrin
