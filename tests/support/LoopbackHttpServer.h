/*
    A small HTTP/1.1 server on 127.0.0.1 for tests of the online clients:
    it listens on a free port, answers each connection on a thread of its
    own through the test's handler and records every request. A response
    can hang (never answer until the server stops), which stands in for a
    server that accepts a connection and then says nothing.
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
        juce::String method, target; ///< target: the path with its query
        juce::StringPairArray headers;
        juce::MemoryBlock body;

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
        int delayMs = 0; ///< waits this long before answering

        static Response json (const juce::String& text, int status = 200);
    };

    using Handler = std::function<Response (const Request&)>;

    explicit LoopbackHttpServer (Handler handler);
    ~LoopbackHttpServer();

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
