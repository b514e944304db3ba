/*
    A small HTTP/1.1 server on 127.0.0.1 for tests of the network clients:
    it listens on a free port, answers each connection on a thread of its
    own through the test's handler and records every request. A response
    can stand in for a hostile or broken server: it can hang (never answer
    until the server stops: a server that accepts a connection and then
    says nothing), drip (send the whole reply, or only its body, a few
    bytes a second), be cut off mid-body (the full length declared, the
    connection closed early),
    leave out its Content-Length, or redirect. A request whose declared
    body is over the server's cap is answered 413 without being read, so a
    client's runaway upload never fills the test's memory.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace OMBRIX::Testing
{
class LoopbackHttpServer
{
public:
    struct Request
    {
        juce::String method, target;   ///< target: the path with its query
        juce::StringPairArray headers; ///< names in lower case
        juce::StringArray headerLines; ///< the header lines as sent, in order
        juce::MemoryBlock body;        ///< empty when the body was over the cap

        juce::String path() const { return target.upToFirstOccurrenceOf ("?", false, false); }
        /** A query parameter, still escaped. */
        juce::String parameter (const juce::String& key) const;
        bool hasParameter (const juce::String& key) const;
    };

    struct Response
    {
        int status = 200;
        juce::String contentType { "application/json" };
        juce::MemoryBlock body;
        juce::StringPairArray headers;
        bool hang = false;
        int delayMs = 0;                ///< waits this long before answering
        int dripBytesPerSecond = 0;     ///< sends the whole reply, head and body, at this rate; 0: at once
        bool headAtOnce = false;        ///< with a drip, sends the status line and headers at once: only the body drips
        juce::int64 cutAfterBytes = -1; ///< closes the connection after this many bytes of the body; -1: all
        bool declareLength = true;      ///< false: no Content-Length, the body ends when the connection closes

        static Response json (const juce::String& text, int status = 200);
        /** A redirect (301, 302, 307, 308) to the location, with an empty body. */
        static Response redirect (int status, const juce::String& location);
    };

    using Handler = std::function<Response (const Request&)>;

    explicit LoopbackHttpServer (Handler handler);
    ~LoopbackHttpServer();

    /** Largest request body kept; a request that declares more is recorded without its body and answered 413
        with {"error": "payload_too_large"}, without the handler. 64 MiB until set. */
    void setMaxRequestBodyBytes (juce::int64 bytes);

    /** "http://127.0.0.1:<port>"; empty when the server could not listen. */
    juce::String baseUrl() const;

    std::vector<Request> requests() const;
    /** Requests whose path starts with the prefix. */
    int countRequests (const juce::String& pathPrefix) const;
    /** Waits until that many requests with the prefix arrived. */
    bool waitForRequests (const juce::String& pathPrefix, int count, int timeoutMs = 5000) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace OMBRIX::Testing
